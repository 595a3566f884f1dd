// .afs and .pff sources. The readers take CR, CR LF and LF line ends alike: the bytes are brought
// to CR line ends first, so the line and paragraph readers see the form Filter Factory wrote.
#include "ffformats/afs.h"

#include "core/cp1252.h"
#include "core/vb.h"
#include "ffformats/byte_io.h"
#include "ffformats/expressions.h"
#include "ffformats/file_io.h"
#include "ffformats/listed_names.h"
#include "ffformats/readers.h"
#include "ffformats/source_text.h"
#include "ffformats/text_helpers.h"

namespace quorvane::ff {
namespace {

// A 0 byte is in no text: a file that holds one is certainly no source (a picture or another
// binary file given the ending). It is read all the same, as any file is; the conversion's title
// test then refuses it as no source at all, with this remark as the reason.
const char* const kNotASource = "not a Filter Factory source: the file holds binary data, not text";

// True when anything but line ends is left: only then does a title block follow.
bool titleBlockFollows(const ByteStream& in) {
    for (std::uint64_t p = in.next; p <= in.file.size(); ++p)
        if (in.file.byte(static_cast<FilePos>(p)) != '\r') return true;
    return false;
}

// An expression's paragraph (ReadtoDD) whose lines may carry comments: a "//" drops the rest of
// its line, so a comment never swallows the lines joined after it.
std::string readCodeParagraph(ByteStream& in) {
    std::string out;
    bool comment = false;
    while (!in.atEnd()) {
        const std::uint8_t b = in.file.byte(in.next++);
        if (b != 13) {
            if (!comment && b == '/' && in.file.at(in.next) == '/') comment = true;
            if (!comment) out.push_back(static_cast<char>(b));
            continue;
        }
        comment = false;
        if (in.atEnd()) break;
        const std::uint8_t after = in.file.byte(in.next++);
        if (after <= 13) break; // an empty line ends the paragraph
        --in.next;              // the next line starts with this byte
    }
    return out;
}

ReadResult readSource(std::string_view raw, const std::string& fname, FilterRecord& rec,
                      const ReaderOptions& options, bool premiere) {
    IniVars(rec);
    const bool binary = raw.find('\0') != std::string_view::npos;
    const std::string name = pathToFileName(fname);
    // Blur.afs gives Blur.8bf: the name of the plug-in the source stands for.
    rec.FileName = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "8bf";

    const std::string bytes = normalizeLineEnds(raw);
    ByteStream in{ByteView(bytes), 1};
    if (premiere) ReadtoDD(in);
    else ReadtoD(in);
    for (int k = 0; k < 8; ++k) {
        // Premiere's source keeps an empty line after each value but the last.
        const std::string line = premiere && k < 7 ? ReadtoDD(in) : ReadtoD(in);
        long long value = 0;
        if (!leadingWholeNumber(line, 0, 255, value))
            return ReadResult::failure(ReadStatus::NotRecognised,
                                       binary ? std::string(kNotASource)
                                              : "the value of slider " + std::to_string(k + 1) + " lies outside 0 to 255");
        rec.CtlValue[k] = static_cast<std::uint8_t>(value);
        if (value != 0) rec.CtlLabel[k] = "Slider" + vb::str(static_cast<long long>(k + 1));
    }
    if (premiere) {
        rec.CodeB = readCodeParagraph(in);
        rec.CodeG = readCodeParagraph(in);
        rec.CodeR = readCodeParagraph(in);
        rec.CodeA = readCodeParagraph(in);
    } else {
        for (int c = 0; c < 4; ++c) rec.code(c) = readCodeParagraph(in);
    }
    rec.Title = rec.FileName;
    rec.Category = "Synthetic";
    ReadResult result = ReadResult::success();
    if (!titleBlockFollows(in)) {
        // Without its title block a source is named only by its file (Filter Factory saves it so).
        if (binary) result.reason = kNotASource;
    } else {
        rec.Category = ReadtoDD(in);
        rec.Title = ReadtoDD(in);
        rec.Author = ReadtoDD(in);
        rec.Copyright = ReadtoDD(in);
        for (int k = 0; k < 8; ++k) {
            // "3: Angle": the label follows the number, the colon and the blank.
            const std::string p = ReadtoDD(in);
            if (p.size() > 3) rec.CtlLabel[k] = p.substr(3);
        }
    }
    OptimizeCode(rec, options.noFFOptimize);
    rec.pFlag = !premiere;
    return result;
}

ReadResult readSourceFile(const std::string& diry, const std::string& fname, FilterRecord& rec,
                          const ReaderOptions& options, bool premiere) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    std::string bytes;
    if (ReadResult r = readInputFile(joinPath(diry, fname), kMaxSourceSize, bytes, "the file is too big for a source"); !r)
        return r;
    return readSource(bytes, fname, rec, options, premiere);
}

// One expression as its paragraph: a code typed over several lines is kept as several lines of
// the paragraph (the readers join them again), with comments cut, since a comment would swallow
// the lines joined after it, and without empty lines, which would end the paragraph early.
std::string expressionParagraph(const std::string& code) {
    if (code.find_first_of("\r\n") == std::string::npos) return code;
    std::string out;
    for (std::string line : expressionLines(code)) {
        if (const auto comment = line.find("//"); comment != std::string::npos) line.resize(comment);
        // A line that starts with a control character would also end the paragraph.
        std::size_t first = 0;
        while (first < line.size() && static_cast<unsigned char>(line[first]) <= 13) ++first;
        line.erase(0, first);
        if (line.empty()) continue;
        if (!out.empty()) out.push_back('\r');
        out += line;
    }
    return out;
}

} // namespace

ReadResult ReadAFSBytes(std::string_view file, const std::string& fname, FilterRecord& rec,
                        const ReaderOptions& options) {
    return readSource(file, fname, rec, options, false);
}

ReadResult ReadPFFBytes(std::string_view file, const std::string& fname, FilterRecord& rec,
                        const ReaderOptions& options) {
    return readSource(file, fname, rec, options, true);
}

ReadResult ReadAFS(const std::string& diry, const std::string& fname, FilterRecord& rec, const ReaderOptions& options) {
    return readSourceFile(diry, fname, rec, options, false);
}

ReadResult ReadPFF(const std::string& diry, const std::string& fname, FilterRecord& rec, const ReaderOptions& options) {
    return readSourceFile(diry, fname, rec, options, true);
}

std::string afsBytes(const FilterRecord& rec) {
    std::string out;
    Writecode(out, "%RGB-1.0");
    for (int k = 0; k < 8; ++k) {
        // A hidden slider's value means nothing and is written as 0; a used map's sliders carry
        // the map's settings although their own labels are empty.
        const bool shown = !rec.CtlLabel[k].empty() || !rec.MapLabel[k / 2].empty();
        Writecode(out, std::to_string(shown ? rec.CtlValue[k] : 0));
    }
    for (int c = 0; c < 4; ++c) {
        Writecode(out, expressionParagraph(rec.code(c)));
        out.push_back('\r');
    }
    for (const std::string* field : {&rec.Category, &rec.Title, &rec.Author, &rec.Copyright}) {
        Writecode(out, oneLine(*field));
        out.push_back('\r');
    }
    for (int k = 0; k < 8; ++k) {
        Writecode(out, std::to_string(k + 1) + ": " + oneLine(rec.CtlLabel[k]));
        out.push_back('\r');
    }
    return out;
}

WriteResult Writeafspff(FilterRecord& rec, const std::string& diry, int desicion) {
    if (desicion != 0) {
        WriteResult r;
        r.status = WriteStatus::Skipped;
        r.message = "PFF files cannot be written.";
        return r;
    }
    return writePrepared(prepareAfs(rec, diry, TargetCheck::AtWrite), rec);
}

PreparedWrite prepareAfs(const FilterRecord& rec, const std::string& diry, TargetCheck check) {
    PreparedWrite refused;
    if (diry.empty()) {
        refused.result = WriteResult::failed(WriteError::PathAccess, "No target folder was given.");
        return refused;
    }
    FilterRecord r = rec; // the shared record changes only when the file is written
    if (r.FileName.find('.') == std::string::npos) r.FileName += ".afs";
    const std::string name = GetFilname(DestAFS, r.FileName);
    if (name.empty()) {
        refused.result =
            WriteResult::failed(WriteError::BadFileName, "\"" + cp1252::toUtf8(r.FileName) + "\" is no usable file name.");
        return refused;
    }
    correctRecordCode(r);
    if (const std::optional<std::string> why = unlistedNamesReason(r, false)) {
        refused.result = WriteResult::failed(WriteError::InvalidValue, *why);
        return refused;
    }
    std::string bytes = afsBytes(r);
    return preparedFile(joinPath(diry, fileNameToPath(name)), std::move(bytes), std::move(r), check);
}

} // namespace quorvane::ff
