#pragma once
// Interface files (".des"): the editor window's skin. A text of fields separated by commas or
// line ends, read one field at a time in a fixed order: the title, the background picture, the
// window size, the window outline as rectangles, ellipses and rounded rectangles combined one
// after the other, then three optional sections (slider style, the designer's mail spot, the code
// boxes' rectangle).
//
// A skin is outside input: every number is range-checked, a truncated or damaged file ends the
// reading where it broke and the rest takes its defaults, nothing is allocated from a count the
// file states, and the picture and mail address are only accepted in their plain forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ffeditor {

// Reads the fields of an interface file as the classic "Input #" did: blanks before a field are
// skipped; a field in double quotes is taken without them and may hold commas (anything after
// the closing quote up to the delimiter is dropped); another field runs to the next comma or line
// end and loses its trailing blanks.
class DesFields {
public:
    explicit DesFields(std::string_view bytes);
    // True when nothing but blanks and line ends is left.
    bool atEnd() const;
    // The next field; none at the end.
    std::optional<std::string> text();
    // The next field as a 16-bit number: the leading decimal number of the field (blanks ignored,
    // 0 when there is none) rounded half to even. None at the end or when it does not fit.
    std::optional<std::int16_t> number();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t contentEnd_ = 0; // just after the last byte that is neither blank nor line end
};

enum class ShapeKind { Invalid, Rect, Ellipse, RoundRect };
enum class CombineMode { Invalid = 0, And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

ShapeKind shapeKindOf(std::string_view field);   // "Rect", "Ellipse", "RoundRect" (case counts)
CombineMode combineModeOf(std::string_view field); // "RGN_AND" .. "RGN_COPY" (case counts)

struct Shape {
    ShapeKind kind = ShapeKind::Invalid;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // pixels from the window's top-left corner
    int ew = 0, eh = 0;                 // corner ellipse of a rounded rectangle
};

// One step of building the outline, already resolved: combine the region built so far with
// `shape` by `mode`, or, when the step cannot be made (no valid shape or no mode yet), start
// again from the whole window rectangle.
struct OutlineStep {
    Shape shape;
    CombineMode mode = CombineMode::Invalid;
    bool wholeWindow = false;
};

struct MailSpot {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string address; // checked as local@domain; "" when the file's text was refused
    std::string toolTip;
};

struct CodeBoxRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Largest window a skin may ask for, in pixels: the size in twips must stay a 16-bit number.
inline constexpr int kMaxSkinSide = 2184;
// The file is read no further than this: a skin is a few hundred bytes.
inline constexpr std::size_t kMaxDesBytes = 256 * 1024;

struct SkinDescription {
    std::string title;
    std::string picture;          // plain file name inside the interface folder; "" when none or refused
    bool pictureRefused = false;  // the file named a path, not a plain name
    int width = 0, height = 0;    // pixels, 1 .. kMaxSkinSide; 0 when the file ended before them
    Shape first;                  // record 1: the region built so far starts as its shape
    std::vector<OutlineStep> steps; // records 2 .. N, each with its combine mode
    int sliderSet = -1;           // -1 scroll bars; 0, 1, 2 a built-in graphic slider set
    std::optional<MailSpot> mail; // none: the spot is left as it was (another field) ...
    bool mailAtEnd = false;       // ... or hidden, when the file ended before the section
    std::optional<CodeBoxRect> codeBoxes; // none: the default rectangle (at the end) or unchanged
    bool codeBoxesAtEnd = false;
    bool truncated = false;       // the file ended (or broke) before the outline was complete
};

// Reads a whole interface file (at most kMaxDesBytes of it are looked at).
SkinDescription readDes(std::string_view bytes);

// The designer's address in the only form the mail spot accepts: one "@" between a non-empty
// local part and a domain of letters, digits, "-" and inner dots; printable ASCII, no blanks.
bool isMailAddress(std::string_view address);

} // namespace quorvane::ffeditor
