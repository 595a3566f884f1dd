// Reading the filter text: the free layout of keys and expression blocks, and the information
// layout of headed sections. Positions in the key rules are 1-based character positions of the
// line ("ctl[0]: x": position 5 is the index, the label follows position 7).
#include "core/cp1252.h"
#include "core/paths.h"
#include "core/vb.h"
#include "ffformats/expressions.h"
#include "ffformats/file_io.h"
#include "ffformats/filter_text.h"
#include "ffformats/readers.h"
#include "ffformats/source_text.h"

#include <tuple>
#include <vector>

namespace quorvane::ff {
namespace {

constexpr int kErrOverflow = 6;
constexpr int kErrSubscript = 9;
constexpr int kErrPastEnd = 62;
constexpr std::string_view kNoName = "-NoName.8bf";

using Lines = std::vector<std::string_view>;

ReadResult reported(TextReadInfo& info, int number, std::string why) {
    info.errorNumber = number;
    return ReadResult::failure(ReadStatus::Unreadable, std::move(why));
}

bool startsNoCase(std::string_view line, std::string_view key) {
    return line.size() >= key.size() && cp1252::lower(line.substr(0, key.size())) == key;
}

// The characters from 1-based position `start` on ("" past the end).
std::string_view from(std::string_view s, std::size_t start) { return start - 1 < s.size() ? s.substr(start - 1) : ""; }

// The index character at position 5: a digit counts as itself, anything else (or none) as 0.
int indexAt5(std::string_view line) {
    return line.size() >= 5 && line[4] >= '0' && line[4] <= '9' ? line[4] - '0' : 0;
}

std::string cutComment(std::string_view line) {
    const auto c = line.find("//");
    return std::string(c == std::string_view::npos ? line : line.substr(0, c));
}

// A name from inside the text becomes a plain file name: no folder, no drive, no "..".
std::string safeFileName(std::string_view value) {
    const std::string plain = paths::plainName(value);
    return plain.empty() ? std::string(kNoName) : plain;
}

// ---- free layout ---------------------------------------------------------------------------

int channelKey(std::string_view line) {
    if (line.size() < 2 || (line[1] != ':' && line[1] != '=')) return -1;
    switch (line[0]) {
    case 'R': return 0;
    case 'G': return 1;
    case 'B': return 2;
    case 'A': return 3;
    default: return -1;
    }
}

// A line that ends the block of `channel`: an empty line, another channel's key in its colon
// form, and for alpha also a slider label line ("ctl[" or "ctl" and a digit: an expression line
// such as "ctl(0)*2" stays inside the block).
bool stopsBlock(int channel, std::string_view line) {
    if (line.empty()) return true;
    if (line.size() >= 2 && line[1] == ':') {
        const int key = channelKey(line);
        if (key >= 0 && key != channel) return true;
    }
    if (channel == 3 && startsNoCase(line, "ctl") && line.size() >= 4 &&
        (line[3] == '[' || (line[3] >= '0' && line[3] <= '9')))
        return true;
    return false;
}

// The block of `channel` that starts at line i; returns the index of its stop line (the number
// of lines when the text ended it).
std::size_t expressionBlock(const Lines& lines, std::size_t i, int channel, FilterRecord& rec) {
    std::string expr;
    if (lines[i].size() > 2) expr = cutComment(lines[i]).substr(2);
    else expr = rec.code(channel); // a bare key keeps what an earlier block gave
    std::size_t j = i + 1;
    for (; j < lines.size() && !stopsBlock(channel, lines[j]); ++j) expr += cutComment(lines[j]);
    rec.code(channel) = trimBlanks(expr);
    return j;
}

// What one key line sets; an error is returned for a value that does not fit its field.
ReadResult keyLine(std::string_view line, bool preset, FilterRecord& rec, TextReadInfo& info) {
    const auto rest = [&](std::size_t keyLength) { return trimBlanks(line.substr(keyLength)); };
    if (startsNoCase(line, "category:")) {
        rec.Category = rest(9);
        if (rec.Category.empty()) rec.Category = "Photoshop";
    } else if (startsNoCase(line, "name:")) {
        rec.Title = rest(5);
    } else if (startsNoCase(line, "title:")) {
        rec.Title = rest(6);
    } else if (startsNoCase(line, "copyright:")) {
        rec.Copyright = rest(10);
    } else if (startsNoCase(line, "author:")) {
        rec.Author = rest(7);
    } else if (startsNoCase(line, "filename:")) {
        rec.FileName = rest(9);
    } else if (startsNoCase(line, "file:")) {
        rec.FileName = rest(5);
    } else if (startsNoCase(line, "ctl")) {
        const int k = indexAt5(line);
        if (k < 8) rec.CtlLabel[k] = trimBlanks(from(line, 8));
    } else if (startsNoCase(line, "map")) {
        const int k = indexAt5(line);
        if (k < 4) rec.MapLabel[k] = trimBlanks(from(line, 8));
    } else if (startsNoCase(line, "val")) {
        const int k = indexAt5(line);
        if (k < 8) {
            long long v = 0;
            if (!leadingWholeNumber(from(line, 8), 0, 255, v))
                return reported(info, kErrOverflow, "Overflow: a slider value lies outside 0 to 255");
            rec.CtlValue[k] = static_cast<std::uint8_t>(v);
        }
    } else if (preset && startsNoCase(line, "set")) {
        const int n = indexAt5(line);
        if (n < 10) {
            std::string_view values = from(line, 8);
            for (int k = 0; k < 8; ++k) {
                std::string_view piece = values;
                if (k < 7) {
                    const auto comma = values.find(',');
                    if (comma == std::string_view::npos)
                        return reported(info, kErrSubscript, "Subscript out of range: a preset line holds fewer than eight values");
                    piece = values.substr(0, comma);
                    values.remove_prefix(comma + 1);
                }
                long long v = 0;
                if (!leadingWholeNumber(piece, -32768, 32767, v))
                    return reported(info, kErrOverflow, "Overflow: a preset value does not fit");
                rec.Presets[FilterRecord::presetIndex(n, k)] = static_cast<std::int16_t>(v);
            }
            info.presets[n] = true;
        }
    }
    return ReadResult::success();
}

ReadResult freeLayout(const Lines& lines, bool preset, FilterRecord& rec, TextReadInfo& info) {
    rec.CodeA = "a"; // the alpha channel of a text that gives none
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string_view line = lines[i];
        if (const int channel = channelKey(line); channel >= 0) {
            // The stop line is read again from the first key test, whatever channel stopped.
            i = expressionBlock(lines, i, channel, rec);
            continue;
        }
        if (ReadResult r = keyLine(line, preset, rec, info); !r) return r;
        ++i;
    }
    rec.FileName = rec.FileName.empty() ? std::string(kNoName) : safeFileName(rec.FileName);
    static constexpr const char* kNames[] = {"red", "green", "blue", "alpha"};
    for (int c = 0; c < 4; ++c)
        if (rec.code(c).empty())
            return ReadResult::failure(ReadStatus::NotRecognised, std::string("the text holds no ") + kNames[c] + " expression");
    return ReadResult::success();
}

// ---- information layout ---------------------------------------------------------------------

class InfoReader {
public:
    InfoReader(const Lines& lines, TextReadInfo& info) : lines_(lines), info_(info) {}

    // Moves to the next line that begins with `key`; false at the end of the text.
    bool seek(std::string_view key) {
        while (at_ < lines_.size()) {
            if (lines_[at_++].starts_with(key)) return true;
        }
        return false;
    }
    bool next(std::string_view& line) {
        if (at_ >= lines_.size()) return false;
        line = lines_[at_++];
        return true;
    }
    std::string_view current() const { return lines_[at_ - 1]; }
    ReadResult pastEnd(std::string_view what) {
        return reported(info_, kErrPastEnd, "Input past end of file: " + std::string(what) + " is missing");
    }

private:
    const Lines& lines_;
    std::size_t at_ = 1; // after the heading
    TextReadInfo& info_;
};

// A "Map k: [label]" or "Control k: [label]" section. Returns false for a line out of order.
enum class Section { Ok, PastEnd, Violation };
Section labelSection(InfoReader& in, std::string_view word, int count, std::size_t labelPos,
                     std::string* labels) {
    for (int k = 0; k < count; ++k) {
        if (!in.seek(word)) return Section::PastEnd;
        const std::string_view line = in.current();
        const std::string key = std::string(word) + " " + std::to_string(k) + ":";
        if (!line.starts_with(key)) return Section::Violation;
        if (line.ends_with("[]")) {
            labels[k].clear();
            return Section::Ok; // an empty label ends the section
        }
        // The window shows an unlabelled entry by its key ("Map 1: [Map 1:]").
        if (from(line, labelPos).substr(0, key.size()) == key) {
            labels[k].clear();
            continue;
        }
        const std::size_t length = line.size() > labelPos ? line.size() - labelPos : 0;
        labels[k] = std::string(from(line, labelPos).substr(0, length));
    }
    return Section::Ok;
}

// The slider values of the companion .afs: fields separated by commas or line ends; the first
// (the tag) is skipped.
ReadResult companionValues(std::string_view afs, FilterRecord& rec, TextReadInfo& info) {
    std::vector<std::string_view> fields;
    for (std::string_view line : splitLines(afs)) {
        if (line.empty()) continue;
        while (true) {
            const auto comma = line.find(',');
            fields.push_back(line.substr(0, comma));
            if (comma == std::string_view::npos) break;
            line.remove_prefix(comma + 1);
        }
        if (fields.size() >= 9) break;
    }
    if (fields.size() < 9) return reported(info, kErrPastEnd, "Input past end of file: the .afs holds fewer than eight values");
    for (int k = 0; k < 8; ++k) {
        long long v = 0;
        if (!leadingWholeNumber(fields[k + 1], 0, 255, v))
            return reported(info, kErrOverflow, "Overflow: a slider value of the .afs lies outside 0 to 255");
        rec.CtlValue[k] = static_cast<std::uint8_t>(v);
    }
    return ReadResult::success();
}

ReadResult infoLayout(const Lines& lines, FilterRecord& rec, TextReadInfo& info,
                      const std::optional<std::string>& companionAfs) {
    InfoReader in(lines, info);
    if (!in.seek("FILENAME:")) return in.pastEnd("the FILENAME: line");
    // The name after the heading, without the folder it was compiled in.
    rec.FileName = safeFileName(trimBlanks(in.current().substr(9)));
    struct Heading { std::string_view key; std::string* field; };
    for (const Heading& h : {Heading{"CATEGORY:", &rec.Category}, Heading{"TITLE:", &rec.Title},
                             Heading{"COPYRIGHT:", &rec.Copyright}, Heading{"AUTHOR:", &rec.Author}}) {
        std::string_view value;
        if (!in.seek(h.key) || !in.next(value)) return in.pastEnd(h.key);
        *h.field = std::string(value);
    }
    for (const auto& [word, count, pos, labels] :
         {std::tuple<std::string_view, int, std::size_t, std::string*>{"Map", 4, 9, rec.MapLabel.data()},
          std::tuple<std::string_view, int, std::size_t, std::string*>{"Control", 8, 13, rec.CtlLabel.data()}}) {
        switch (labelSection(in, word, count, pos, labels)) {
        case Section::Ok: break;
        case Section::PastEnd: return in.pastEnd(std::string(word) + " lines");
        case Section::Violation:
            info.formatViolation = true;
            return ReadResult::failure(ReadStatus::Unreadable, "Format Violation");
        }
    }
    std::string_view line;
    do {
        if (!in.next(line)) return in.pastEnd("the R= line");
    } while (line != "R=");
    // Each block runs to the next channel's heading; alpha to an empty line or the end.
    struct Block { int channel; std::string_view until; bool prefix; };
    for (const Block& b : {Block{0, "G=", false}, Block{1, "B=", true}, Block{2, "A=", false}, Block{3, "", false}}) {
        std::string code;
        while (true) {
            if (!in.next(line)) {
                if (b.channel == 3) break;
                return in.pastEnd(std::string(b.until) + " line");
            }
            if (b.channel == 3 ? line.empty() : (b.prefix ? line.starts_with(b.until) : line == b.until)) break;
            code += line;
        }
        rec.code(b.channel) = code;
    }
    if (companionAfs) {
        if (ReadResult r = companionValues(*companionAfs, rec, info); !r) return r;
    }
    return ReadResult::success();
}

} // namespace

ReadResult readFilterText(std::string_view text, bool preset, FilterRecord& rec, const ReaderOptions& options,
                          TextReadInfo& info, const std::optional<std::string>& companionAfs) {
    IniVars(rec);
    info = TextReadInfo{};
    const Lines lines = splitLines(text);
    const bool infoLayoutText = !lines.empty() && lines[0].starts_with(kInfoLayoutHeading);
    ReadResult r = infoLayoutText ? infoLayout(lines, rec, info, companionAfs) : freeLayout(lines, preset, rec, info);
    if (!r) return r;
    OptimizeCode(rec, options.noFFOptimize);
    rec.pFlag = true;
    return r;
}

ReadResult ReadTXTFile(const std::string& diry, const std::string& fname, bool preset, FilterRecord& rec,
                       const ReaderOptions& options, TextReadInfo& info) {
    IniVars(rec);
    info = TextReadInfo{};
    std::string text;
    if (ReadResult r = readInputFile(joinPath(diry, fname), kMaxSourceSize, text, "the file is too big for a filter text"); !r)
        return r.status == ReadStatus::Unreadable ? reported(info, 75, "Path/File access error: the file cannot be read") : r;
    std::optional<std::string> companion;
    if (std::string_view(text).starts_with(kInfoLayoutHeading)) {
        // The values stand in the .afs of the same name: Info.txt has Info.afs.
        const std::string afsName = fname.substr(0, fname.size() >= 3 ? fname.size() - 3 : 0) + "afs";
        std::string afs;
        if (readWholeFile(joinPath(diry, afsName), kMaxSourceSize, afs) == FileReadStatus::Ok) companion = std::move(afs);
    }
    return readFilterText(text, preset, rec, options, info, companion);
}

ReadResult ReadTXT(const std::string& diry, const std::string& fname, bool /*silent*/, bool preset, FilterRecord& rec,
                   const ReaderOptions& options) {
    TextReadInfo info;
    return ReadTXTFile(diry, fname, preset, rec, options, info);
}

} // namespace quorvane::ff
