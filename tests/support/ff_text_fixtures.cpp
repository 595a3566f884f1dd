#include "support/ff_text_fixtures.h"

#include "support/ff_fixtures.h"

#include <cassert>
#include <random>

namespace quorvane::fixtures {

const char* lineEndName(LineEnd e) {
    switch (e) {
    case LineEnd::CR: return "CR";
    case LineEnd::CRLF: return "CRLF";
    case LineEnd::LF: return "LF";
    }
    return "?";
}

std::string withLineEnds(std::string_view text, LineEnd e) {
    const char* end = e == LineEnd::CR ? "\r" : (e == LineEnd::CRLF ? "\r\n" : "\n");
    std::string out;
    for (char c : text) {
        if (c == '\n') out += end;
        else out.push_back(c);
    }
    return out;
}

// ---- Premiere plug-ins ------------------------------------------------------------------------

const char* prmVariantName(PrmVariant v) {
    static constexpr const char* kNames[] = {"5", "e", "D/v", "D/r", "D/other", "202/r", "202/c", "202/other"};
    return kNames[static_cast<int>(v)];
}

int prmShift(PrmVariant v) {
    switch (v) {
    case PrmVariant::Five: return 0;
    case PrmVariant::SmallE: return 504;
    case PrmVariant::DV: return -4;
    case PrmVariant::DR: return -8;
    case PrmVariant::DOther: return 0;
    case PrmVariant::X202R: return 3064;
    case PrmVariant::X202C: return 3072;
    case PrmVariant::X202Other: return 0;
    }
    return 0;
}

std::string makePremiereFF(PrmVariant v, const PremiereContent& c, std::uint32_t size) {
    std::string f(size, '\0');
    // The marker at 29021 and, for two of them, the second marker that picks the shift.
    switch (v) {
    case PrmVariant::Five: putByte(f, 29021, '5'); break;
    case PrmVariant::SmallE: putByte(f, 29021, 'e'); break;
    case PrmVariant::DV: putByte(f, 29021, 'D'); putByte(f, 28877, 'v'); break;
    case PrmVariant::DR: putByte(f, 29021, 'D'); putByte(f, 28877, 'r'); break;
    case PrmVariant::DOther: putByte(f, 29021, 'D'); putByte(f, 28877, 'q'); break;
    case PrmVariant::X202R: putByte(f, 29021, 202); putByte(f, 32031, 'r'); break;
    case PrmVariant::X202C: putByte(f, 29021, 202); putByte(f, 32031, 'c'); break;
    case PrmVariant::X202Other: putByte(f, 29021, 202); break; // 32031 is slider label 2's third byte
    }
    const int d = prmShift(v);
    const auto at = [d](int pos) { return static_cast<std::uint32_t>(pos + d); };
    // The variant with the shift -4 keeps its title at 29099, not 29103.
    putText(f, d == -4 ? 29099 : at(29107), c.title);
    putText(f, at(29725), c.copyright);
    for (int k = 0; k < 8; ++k) {
        putLE32(f, at(29373 + 4 * k), c.value[k]);
        putLE32(f, at(29437 + 4 * k), c.ctlFlag[k]);
        putText(f, at(31517 + 256 * k), c.ctlLabel[k]);
    }
    for (int i = 0; i < 4; ++i) {
        putLE32(f, at(29421 + 4 * i), c.mapFlag[i]);
        putText(f, at(30493 + 256 * i), c.mapLabel[i]);
    }
    putText(f, at(33565), c.codeB);
    putText(f, at(34589), c.codeG);
    putText(f, at(35613), c.codeR);
    putText(f, at(36637), c.codeA);
    return f;
}

const char* tfVariantName(TfVariant v) {
    static constexpr const char* kNames[] = {"n/P", "n/139", "n/other", "o", "2"};
    return kNames[static_cast<int>(v)];
}

int tfShift(TfVariant v) {
    switch (v) {
    case TfVariant::NP: return 9904;
    case TfVariant::N139: return 520;
    case TfVariant::O: return 3076;
    default: return 0;
    }
}

int tfShiftAfter(TfVariant v) {
    switch (v) {
    case TfVariant::NP: return 9912;
    case TfVariant::N139: return 524;
    default: return tfShift(v);
    }
}

std::uint32_t tfSignaturePos(TfVariant v) {
    switch (v) {
    case TfVariant::NP: return 22033;
    case TfVariant::N139: return 0;
    case TfVariant::O: return 25105;
    default: return 21521;
    }
}

std::string makeTransitionFactory(TfVariant v, const PremiereContent& c, std::uint32_t size) {
    std::string f(size, '\0');
    switch (v) {
    case TfVariant::NP: putByte(f, 29081, 'n'); break; // 22033 holds the signature's "P"
    case TfVariant::N139: putByte(f, 29081, 'n'); putByte(f, 22033, 139); break;
    case TfVariant::NOther: putByte(f, 29081, 'n'); putByte(f, 22033, 'x'); break;
    case TfVariant::O: putByte(f, 29081, 'o'); break;
    case TfVariant::Two: putByte(f, 29081, '2'); break;
    }
    if (const std::uint32_t sig = tfSignaturePos(v)) putText(f, sig, "Premiere Transition Factory");
    const int d = tfShift(v);
    const int e = tfShiftAfter(v);
    const auto at = [](int pos, int shift) { return static_cast<std::uint32_t>(pos + shift); };
    putText(f, at(29171, d), c.title);
    putText(f, at(29427, d), c.extra);
    putText(f, at(30057, e), c.copyright);
    for (int k = 0; k < 8; ++k) {
        putLE32(f, at(29705 + 4 * k, e), c.value[k]);
        putLE32(f, at(29769 + 4 * k, e), c.ctlFlag[k]);
        putText(f, at(31849 + 256 * k, e), c.ctlLabel[k]);
    }
    for (int i = 0; i < 4; ++i) {
        putLE32(f, at(29753 + 4 * i, e), c.mapFlag[i]);
        putText(f, at(30825 + 256 * i, e), c.mapLabel[i]);
    }
    putText(f, at(33897, e), c.codeB);
    putText(f, at(34921, e), c.codeG);
    putText(f, at(35945, e), c.codeR);
    putText(f, at(36969, e), c.codeA);
    return f;
}

// ---- .afs, .pff ------------------------------------------------------------------------------

namespace {

// Lines of a source: a "line" row ends with one line end, a "paragraph" row with two.
void row(std::string& out, std::string_view text, bool paragraph) {
    out += text;
    out += paragraph ? "\n\n" : "\n";
}

void titleBlock(std::string& out, const SourceContent& c) {
    if (!c.titleBlock) return;
    for (const std::string* s : {&c.category, &c.title, &c.author, &c.copyright}) row(out, *s, true);
    for (int k = 0; k < 8; ++k) row(out, std::to_string(k + 1) + ": " + c.labels[k], true);
}

} // namespace

std::string afsSource(const SourceContent& c, LineEnd e) {
    std::string out;
    row(out, "%RGB-1.0", false);
    for (const std::string& v : c.valueLines) row(out, v, false);
    for (const std::string* code : {&c.codeR, &c.codeG, &c.codeB, &c.codeA}) row(out, *code, true);
    titleBlock(out, c);
    return withLineEnds(out, e);
}

std::string pffSource(const SourceContent& c, LineEnd e) {
    std::string out;
    row(out, "%RGB-1.0", true);
    for (int k = 0; k < 8; ++k) row(out, c.valueLines[k], k < 7);
    for (const std::string* code : {&c.codeB, &c.codeG, &c.codeR, &c.codeA}) row(out, *code, true);
    titleBlock(out, c);
    return withLineEnds(out, e);
}

// ---- .ffx ------------------------------------------------------------------------------------

std::string ffxField(std::string_view text) {
    std::string out(4, '\0');
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    out += text;
    return out;
}

std::string makeFfx(const FfxContent& c) {
    std::string out;
    for (const std::string* s : {&c.tag, &c.title, &c.category, &c.author, &c.copyright, &c.unused, &c.codeR,
                                 &c.codeG, &c.codeB, &c.codeA})
        out += ffxField(*s);
    for (int k = 0; k < 8; ++k) {
        out += ffxField(c.labels[k]);
        out.push_back('\0'); // the byte of no use
        out.push_back(static_cast<char>(c.values[k]));
        out.append(3, '\0'); // the value's other three bytes
    }
    return out;
}

// ---- .ffl ------------------------------------------------------------------------------------

std::vector<std::string> FflEntry::lines() const {
    std::vector<std::string> l{fileName, category, title, author, copyright};
    l.insert(l.end(), mapLabels.begin(), mapLabels.end());
    l.insert(l.end(), ctlLabels.begin(), ctlLabels.end());
    l.insert(l.end(), values.begin(), values.end());
    l.insert(l.end(), {codeR, codeG, codeB, codeA});
    assert(l.size() == 29);
    return l;
}

std::string makeFfl(const std::vector<FflEntry>& entries, std::string_view header, std::string_view countLine, LineEnd e) {
    std::string out;
    out += header;
    out += '\n';
    out += countLine.empty() ? "  " + std::to_string(entries.size()) : std::string(countLine);
    out += '\n';
    for (const FflEntry& entry : entries) {
        for (const std::string& l : entry.lines()) {
            out += l;
            out += '\n';
        }
    }
    return withLineEnds(out, e);
}

std::string pngStart() {
    using namespace std::string_literals;
    // Signature, then the header chunk of a 16 x 16 picture of 8-bit RGBA, then a data chunk.
    return "\x89PNG\r\n\x1a\n"s + "\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff\x61"s +
           "\0\0\0\x04IDAT\x78\x9c\x63\x60\x1d\x1c\x2a\x10"s;
}

std::string noiseBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(random() & 0xFF);
    return out;
}

} // namespace quorvane::fixtures
