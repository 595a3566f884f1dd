// .ffx files, library entries and the library converter.
#include "ffformats/library.h"

#include "core/cp1252.h"
#include "core/vb.h"
#include "core/wording.h"
#include "ffformats/file_io.h"
#include "ffformats/overwrite.h"
#include "ffformats/readers.h"
#include "ffformats/source_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace quorvane::ff {
namespace {

constexpr int kErrFileNotFound = 53;
constexpr int kErrOverflow = 6;
constexpr int kErrPastEnd = 62;
constexpr int kErrPathAccess = 75;
// Libraries are text; anything larger than this is not one.
constexpr std::uint64_t kMaxLibrarySize = 64ull * 1024 * 1024;
constexpr std::size_t kEntryLines = 29;

// The chain of an .ffx file: each field a little-endian 32-bit length and that many bytes. A
// length beyond the end of the file is refused, so no number in the file sizes anything.
class FieldChain {
public:
    explicit FieldChain(std::string_view file) : file_(file) {}
    bool text(std::string& out) {
        std::uint32_t length = 0;
        if (!number(length) || length > file_.size() - at_) return false;
        out.assign(file_.substr(at_, length));
        at_ += length;
        return true;
    }
    bool number(std::uint32_t& out) {
        if (file_.size() - at_ < 4) return false;
        out = 0;
        for (int i = 3; i >= 0; --i) out = (out << 8) | static_cast<unsigned char>(file_[at_ + i]);
        at_ += 4;
        return true;
    }
    bool skip(std::size_t n) {
        if (file_.size() - at_ < n) return false;
        at_ += n;
        return true;
    }

private:
    std::string_view file_;
    std::size_t at_ = 0;
};

bool endsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && vb::equalsNoCase(s.substr(s.size() - tail.size()), tail);
}

// The folders a library's conversion made for its target folder, deepest first: whichever of
// them nothing was written into goes again when the conversion ends, however it ends. A folder
// that was there before is never touched, and one that holds anything stays (rmdir removes only
// an empty folder, and never a file).
class MadeFolders {
public:
    // Makes `folder` with any missing folder above it; false when it is not a folder afterwards.
    // Only a folder this call's own mkdir made counts as made, not one that came meanwhile.
    bool make(const std::string& folder) {
        std::error_code ec;
        std::string name = folder;
        while (name.size() > 1 && name.back() == '/') name.pop_back();
        std::vector<std::filesystem::path> missing; // deepest first
        for (std::filesystem::path p = name; !p.empty() && !exists(std::filesystem::symlink_status(p, ec));
             p = p.parent_path()) {
            missing.push_back(p);
            if (p == p.parent_path()) break;
        }
        for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
            if (::mkdir(p->c_str(), 0777) == 0) made_.insert(made_.begin(), *p);
            else if (errno != EEXIST) break;
        }
        return std::filesystem::is_directory(name, ec);
    }
    ~MadeFolders() {
        for (const std::filesystem::path& p : made_)
            if (::rmdir(p.c_str()) != 0) break; // a folder that stays keeps those above it
    }

private:
    std::vector<std::filesystem::path> made_; // deepest first
};

LibraryConvertResult failed(LibraryConvertResult r, int number, std::string why) {
    r.outcome = LibraryOutcome::Failed;
    r.errorNumber = number;
    r.reason = std::move(why);
    return r;
}

} // namespace

ReadResult ReadFFXBytes(std::string_view file, const std::string& fname, FilterRecord& rec) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    const auto broken = [] { return ReadResult::failure(ReadStatus::NotRecognised, "not a complete .ffx file"); };
    FieldChain chain(file);
    std::string tag, unused;
    if (!chain.text(tag)) return broken();
    if (!tag.starts_with("FFX")) return ReadResult::failure(ReadStatus::NotRecognised, "not an .ffx file");
    for (std::string* field : {&rec.Title, &rec.Category, &rec.Author, &rec.Copyright, &unused, &rec.CodeR,
                               &rec.CodeG, &rec.CodeB, &rec.CodeA})
        if (!chain.text(*field)) return broken();
    for (int k = 0; k < 8; ++k) {
        // The label, one byte of no use, then the value as the first byte of four.
        std::uint32_t value = 0;
        if (!chain.text(rec.CtlLabel[k]) || !chain.skip(1) || !chain.number(value)) return broken();
        rec.CtlValue[k] = static_cast<std::uint8_t>(value & 0xFF);
    }
    rec.pFlag = true;
    return ReadResult::success();
}

ReadResult ReadFFX(const std::string& diry, const std::string& fname, FilterRecord& rec, const ReaderOptions&) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    std::string bytes;
    if (ReadResult r = readInputFile(joinPath(diry, fname), kMaxSourceSize, bytes, "the file is too big for an .ffx file"); !r)
        return r;
    return ReadFFXBytes(bytes, fname, rec);
}

ReadResult ReadFFLEntry(ByteStream& in, FilterRecord& rec, int* errorNumber) {
    std::array<std::string, kEntryLines> line;
    for (std::size_t i = 0; i < kEntryLines; ++i) {
        if (in.atEnd()) {
            if (errorNumber) *errorNumber = kErrPastEnd;
            return ReadResult::failure(ReadStatus::Unreadable,
                                       "Input past end of file: the library ends inside an entry");
        }
        line[i] = readLineAny(in);
    }
    std::array<std::uint8_t, 8> values{};
    for (int k = 0; k < 8; ++k) {
        long long v = 0;
        if (!leadingWholeNumber(line[17 + k], 0, 255, v)) {
            if (errorNumber) *errorNumber = kErrOverflow;
            return ReadResult::failure(ReadStatus::Unreadable, "Overflow: a slider value of the library lies outside 0 to 255");
        }
        values[k] = static_cast<std::uint8_t>(v);
    }
    rec.FileName = line[0];
    rec.Category = line[1];
    rec.Title = line[2];
    rec.Author = line[3];
    rec.Copyright = line[4];
    if (!rec.Copyright.empty() && static_cast<unsigned char>(rec.Copyright[0]) == 169) rec.Copyright = "Copyright " + rec.Copyright;
    for (int i = 0; i < 4; ++i) rec.MapLabel[i] = line[5 + i];
    for (int k = 0; k < 8; ++k) rec.CtlLabel[k] = line[9 + k];
    rec.CtlValue = values;
    // A line holding only a double quote repeats the channel before it.
    rec.CodeR = line[25];
    rec.CodeG = line[26] == "\"" ? rec.CodeR : line[26];
    rec.CodeB = line[27] == "\"" ? rec.CodeG : line[27];
    rec.CodeA = line[28];
    rec.pFlag = !endsWithNoCase(rec.FileName, ".prm");
    return ReadResult::success();
}

ReadResult ReadFFLEntryII(ByteStream& library, FilterRecord& rec, const ReaderOptions&) {
    return ReadFFLEntry(library, rec);
}

bool isLibraryHeader(std::string_view line) { return line == "FFL1.0" || line == "FFL1.1"; }

LibraryConvertResult Convertffl(const std::string& ffly, const std::string& destdir, int destType, FilterRecord& rec,
                                const LibraryConvertSettings& settings, const LibraryConvertHooks& hooks) {
    LibraryConvertResult result;
    if (destType < DestPlugin || destType > DestText || targetWritesNothing(destType)) {
        result.outcome = LibraryOutcome::NotSupported;
        return result;
    }
    IniVars(rec);
    std::string bytes;
    switch (readWholeFile(ffly, kMaxLibrarySize, bytes)) {
    case FileReadStatus::Ok: break;
    case FileReadStatus::Missing: return failed(result, kErrFileNotFound, "File not found");
    case FileReadStatus::TooBig: result.outcome = LibraryOutcome::NotALibrary; return result;
    case FileReadStatus::Unreadable: return failed(result, kErrPathAccess, "Path/File access error");
    }
    ByteStream in{ByteView(bytes), 1};
    if (!isLibraryHeader(readLineAny(in))) {
        result.outcome = LibraryOutcome::NotALibrary;
        return result;
    }
    // The folder is made only for a real library, so a wrong file leaves no empty folder behind,
    // and one it made and wrote nothing into goes again.
    MadeFolders made;
    if (!made.make(destdir))
        return failed(result, kErrPathAccess, "Path/File access error: the folder \"" + destdir + "\" cannot be made");
    if (in.atEnd()) return failed(result, kErrPastEnd, "Input past end of file: the library has no count line");
    const double count = std::trunc(vb::val(readLineAny(in)));
    const long long m = std::isfinite(count) && std::fabs(count) < 1e15 ? static_cast<long long>(count) : 0;
    result.count = m;

    // Empty lines after the last entry end the library as its end does.
    while (!onlyBlankLinesRemain(in)) {
        if (hooks.escPressed && hooks.escPressed()) {
            result.stoppedByEsc = true;
            break;
        }
        int errorNumber = 0;
        if (ReadResult r = ReadFFLEntry(in, rec, &errorNumber); !r) return failed(result, errorNumber, r.reason);
        // A deleted entry stays deleted, whatever its title would name.
        if (!rec.FileName.starts_with("//")) {
            if (settings.useFilterName) rec.FileName = nameFromTitle(rec.Title, false);
            const std::string name = targetFileName(destType, rec.FileName, settings.writers);
            WriteResult w;
            int answer = OverwriteOne;
            if (name.empty()) {
                w = WriteResult::failed(WriteError::BadFileName,
                                        "\"" + cp1252::toUtf8(rec.FileName) + "\" is no usable file name.");
            } else {
                const std::string target = joinPath(destdir, fileNameToPath(name));
                if (hooks.overwriteCheck) answer = hooks.overwriteCheck(ffly, target);
                if (answer == OverwriteCancel) {
                    result.outcome = LibraryOutcome::Cancelled;
                    return result;
                }
                if (answer == OverwriteOne) w = writeRecord(destType, rec, destdir, settings.writers);
            }
            if (answer == OverwriteOne) {
                if (w.ok()) {
                    ++result.written;
                } else if (hooks.writeFailed && !hooks.writeFailed(w)) {
                    result.outcome = LibraryOutcome::Cancelled;
                    return result;
                }
            }
        }
        ++result.entries;
        if (hooks.progress) hooks.progress(result.entries, m);
    }
    // A library that ends before the count its second line states was cut short like one that
    // ends inside an entry, even where the cut falls between two entries.
    if (!result.stoppedByEsc && result.entries < m)
        return failed(result, kErrPastEnd,
                      result.entries == 0 ? "Input past end of file: the library ends after its count line"
                                          : "Input past end of file: the library ends after " +
                                                wording::counted(result.entries, "whole entry", "whole entries"));
    return result;
}

} // namespace quorvane::ff
