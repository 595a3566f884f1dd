#pragma once
// Fixtures of the Filter Factory sources and of the Premiere plug-ins, built by code. Positions
// of the Premiere plug-ins are written out here from the published field tables (1-based), not
// taken from the program, so a wrong position in the reader shows up as a failing test.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::fixtures {

enum class LineEnd { CR, CRLF, LF };
inline constexpr LineEnd kAllLineEnds[] = {LineEnd::CR, LineEnd::CRLF, LineEnd::LF};
const char* lineEndName(LineEnd e);
// The text with every "\n" turned into the line end.
std::string withLineEnds(std::string_view textWithLF, LineEnd e);

// ---- Premiere plug-ins ------------------------------------------------------------------------

// What goes into the fields of a Premiere Filter Factory or Transition Factory plug-in.
struct PremiereContent {
    std::string title = "Blur: Soft"; // the stored title field ("Category: Title" for FF)
    std::string extra = "Second name"; // Transition Factory's second name field
    std::string copyright = "(c) Me";
    std::array<std::uint8_t, 8> value{10, 20, 30, 40, 50, 60, 70, 80};
    std::array<std::uint8_t, 4> mapFlag{1, 0, 0, 0};
    std::array<std::string, 4> mapLabel{"Radius", "Unused map text", "", ""};
    std::array<std::uint8_t, 8> ctlFlag{0, 0, 1, 1, 0, 0, 0, 1};
    // Slider 2's third character is neither "r" nor "c": the 202 marker test looks at that byte.
    std::array<std::string, 8> ctlLabel{"", "", "Angle", "Depth", "Hidden", "", "", "Max"};
    std::string codeR = "mix(r,g,p,P)+M", codeG = "g", codeB = "b", codeA = "a";
};

// Premiere Filter Factory variants by their marker bytes.
enum class PrmVariant { Five, SmallE, DV, DR, DOther, X202R, X202C, X202Other };
inline constexpr PrmVariant kAllPrmVariants[] = {PrmVariant::Five, PrmVariant::SmallE, PrmVariant::DV,
                                                 PrmVariant::DR,   PrmVariant::DOther, PrmVariant::X202R,
                                                 PrmVariant::X202C, PrmVariant::X202Other};
const char* prmVariantName(PrmVariant v);
int prmShift(PrmVariant v);
// `size`: 50176, 50688 or 53248 (any other size to test the refusal).
std::string makePremiereFF(PrmVariant v, const PremiereContent& c, std::uint32_t size = 50176);

// Transition Factory variants: marker byte at 29081 and the byte at 22033.
enum class TfVariant { NP, N139, NOther, O, Two };
inline constexpr TfVariant kAllTfVariants[] = {TfVariant::NP, TfVariant::N139, TfVariant::NOther, TfVariant::O,
                                               TfVariant::Two};
const char* tfVariantName(TfVariant v);
int tfShift(TfVariant v);      // d
int tfShiftAfter(TfVariant v); // d'
std::uint32_t tfSignaturePos(TfVariant v); // 0: none
std::string makeTransitionFactory(TfVariant v, const PremiereContent& c, std::uint32_t size = 49152);

// ---- .afs, .pff ------------------------------------------------------------------------------

struct SourceContent {
    std::array<std::string, 8> valueLines{"10", "0", "3", "0", "0", "0", "0", "255"};
    std::string codeR = "r", codeG = "g", codeB = "b", codeA = "a";
    bool titleBlock = true;
    std::string category = "Cat", title = "Title", author = "Me", copyright = "(c) Me";
    std::array<std::string, 8> labels{"Amount", "", "Angle", "", "", "", "", "Max"};
};
// The .afs rows: tag, eight value lines, four expression paragraphs, the title block.
std::string afsSource(const SourceContent& c, LineEnd e = LineEnd::CR);
// The .pff rows: tag and values 1-7 as paragraphs, value 8 as a line, expressions B, G, R, A.
std::string pffSource(const SourceContent& c, LineEnd e = LineEnd::CR);

// Files given a source's ending that are no source at all: the start of a PNG picture (signature,
// header chunk, a scrap of data), and `size` bytes of noise from a fixed seed.
std::string pngStart();
std::string noiseBytes(std::size_t size, unsigned seed);

// ---- .ffx ------------------------------------------------------------------------------------

struct FfxContent {
    std::string tag = "FFX1";
    std::string title = "Title", category = "Cat", author = "Me", copyright = "(c) Me", unused;
    std::string codeR = "r", codeG = "g", codeB = "b", codeA = "a";
    std::array<std::string, 8> labels{"Label 1", "Label 2", "Label 3", "Label 4",
                                      "Label 5", "Label 6", "Label 7", "Label 8"};
    std::array<std::uint8_t, 8> values{1, 2, 3, 4, 5, 6, 7, 8};
};
// A 4-byte little-endian length and the bytes of one field.
std::string ffxField(std::string_view text);
std::string makeFfx(const FfxContent& c);

// ---- .ffl ------------------------------------------------------------------------------------

struct FflEntry {
    std::string fileName = "Soft.8bf";
    std::string category = "Cat", title = "Soft", author = "Me", copyright = "(c) Me";
    std::array<std::string, 4> mapLabels{};
    std::array<std::string, 8> ctlLabels{};
    std::array<std::string, 8> values{"0", "0", "0", "0", "0", "0", "0", "0"};
    std::string codeR = "r", codeG = "g", codeB = "b", codeA = "a";
    // The entry's 29 lines in file order.
    std::vector<std::string> lines() const;
};
// Header, count line, then each entry's lines; every line ended by the line end.
std::string makeFfl(const std::vector<FflEntry>& entries, std::string_view header = "FFL1.1",
                    std::string_view countLine = {}, LineEnd e = LineEnd::CRLF);

} // namespace quorvane::fixtures
