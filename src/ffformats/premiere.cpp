// Reading Premiere Filter Factory and Transition Factory plug-ins. Both hold Photoshop Filter
// Factory's parameter block in another place: the fields follow each other as in the block, only
// their base differs by variant. Every read is bounds-checked; a byte beyond the end reads as 0.
#include "ffformats/premiere.h"

#include "ffformats/byte_io.h"
#include "ffformats/expressions.h"
#include "ffformats/ff_layout.h"
#include "ffformats/file_io.h"
#include "ffformats/readers.h"

#include <algorithm>

namespace quorvane::ff {
namespace {

// Transition Factory plug-ins have no size of their own; nothing we read lies beyond this.
constexpr std::uint64_t kMaxTransitionSize = 4ull * 1024 * 1024;

FilePos at(long long pos) { return pos < 1 ? 0 : static_cast<FilePos>(pos); }

// Where the fields of one variant stand.
struct PremiereFields {
    long long copyright, values, mapFlags, sliderFlags, mapLabels, sliderLabels, codeB;
};

// The fields after the title, read as both formats share them.
void readFields(ByteView v, const PremiereFields& f, FilterRecord& rec, const ReaderOptions& options) {
    rec.Copyright = options.keepCopyrightLines ? bytes2stringLines(v, at(f.copyright), kParmTextRoom)
                                               : bytes2string2(v, at(f.copyright), kParmTextRoom);
    for (int i = 0; i < 4; ++i)
        if (v.byte(at(f.mapFlags + 4 * i)) == 1) rec.MapLabel[i] = bytes2string2(v, at(f.mapLabels + 256 * i), kParmTextRoom);
    for (int k = 0; k < 8; ++k) {
        rec.CtlValue[k] = v.byte(at(f.values + 4 * k));
        if (v.byte(at(f.sliderFlags + 4 * k)) == 1)
            rec.CtlLabel[k] = bytes2string2(v, at(f.sliderLabels + 256 * k), kParmTextRoom);
    }
    // Premiere keeps the expressions blue first.
    rec.CodeB = bytes2string(v, at(f.codeB), kCodeRoom);
    rec.CodeG = bytes2string(v, at(f.codeB + 1024), kCodeRoom);
    rec.CodeR = bytes2string(v, at(f.codeB + 2048), kCodeRoom);
    rec.CodeA = bytes2string(v, at(f.codeB + 3072), kCodeRoom);
}

// A file of a size none of the Premiere Filter Factory layouts has.
ReadResult unknownSize(std::uint64_t size) {
    std::string known;
    const auto sizes = sizesFor(SizeUser::PremiereReader);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        known += (i == 0 ? "" : i + 1 == sizes.size() ? " or " : ", ") + std::to_string(sizes[i]);
    return ReadResult::failure(ReadStatus::NotRecognised, "its size, " + std::to_string(size) +
                                                              " bytes, is not one of the sizes the readers know (" +
                                                              known + " bytes)");
}

ReadResult readWhole(const std::string& path, std::uint64_t maxSize, std::string& bytes) {
    ReadResult r = readInputFile(path, maxSize, bytes, "not a Premiere plug-in");
    if (r.status == ReadStatus::Unreadable) r.reason = "Unexpected Error! The file cannot be read.";
    return r;
}

} // namespace

bool premiereFFShift(std::string_view file, int& d) {
    const ByteView v(file);
    switch (v.at(29021)) {
    case '5': d = 0; return true;
    case 'e': d = 504; return true;
    case 'D': {
        const int b = v.at(28877);
        d = b == 'v' ? -4 : (b == 'r' ? -8 : 0);
        return true;
    }
    case 202: {
        const int b = v.at(32031);
        d = b == 'r' ? 3064 : (b == 'c' ? 3072 : 0);
        return true;
    }
    default: return false;
    }
}

bool transitionVariant(std::string_view file, TFVariant& variant) {
    const ByteView v(file);
    FilePos signature = 0;
    switch (v.at(29081)) {
    case 'n': {
        const int b = v.at(22033);
        if (b == 'P') {
            variant = {9904, 9912};
            signature = 22033;
        } else if (b == 139) {
            variant = {520, 524};
        } else {
            variant = {0, 0};
            signature = 21521;
        }
        break;
    }
    case 'o':
        variant = {3076, 3076};
        signature = 25105;
        break;
    case '2':
        variant = {0, 0};
        signature = 21521;
        break;
    default: return false;
    }
    if (signature == 0) return true;
    // The signature must stand there byte for byte and end with its 0.
    const std::size_t from = signature - 1;
    return file.size() > from + kTransitionSignature.size() &&
           file.substr(from, kTransitionSignature.size()) == kTransitionSignature &&
           file[from + kTransitionSignature.size()] == '\0';
}

void splitPremiereTitle(const std::string& stored, std::string& category, std::string& title) {
    const std::size_t colon = stored.find(':');
    if (colon == std::string::npos) {
        title = stored;
        return;
    }
    category = stored.substr(0, colon);
    std::size_t rest = colon + 1;
    // Filter Factory writes "Category: Title"; only that blank belongs to the separator.
    if (rest < stored.size() && stored[rest] == ' ') ++rest;
    title = stored.substr(rest);
}

ReadResult ReadprmBytes(std::string_view file, const std::string& fname, bool silent, bool optimize,
                        FilterRecord& rec, const ReaderOptions& options) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    int d = 0;
    if (!sizeRecognised(SizeUser::PremiereReader, file.size())) return unknownSize(file.size());
    if (!premiereFFShift(file, d))
        return ReadResult::failure(ReadStatus::NotRecognised, "not a Premiere plug-in of a kind Filter Factory made");
    const ByteView v(file);
    // The variant with d = -4 keeps its title four bytes further up than the shift says.
    const long long titlePos = d == -4 ? 29099 : 29107 + d;
    splitPremiereTitle(bytes2string2(v, at(titlePos), kParmTextRoom), rec.Category, rec.Title);
    if (!silent) {
        readFields(v, PremiereFields{29725 + d, 29373 + d, 29421 + d, 29437 + d, 30493 + d, 31517 + d, 33565 + d}, rec, options);
    }
    if (rec.Category.empty()) rec.Category = "[Premiere FF]";
    if (optimize) OptimizeCode(rec, options.noFFOptimize);
    rec.pFlag = false;
    return ReadResult::success();
}

ReadResult ReadTFBytes(std::string_view file, const std::string& fname, bool silent, FilterRecord& rec,
                       const ReaderOptions& options) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    TFVariant t;
    if (!transitionVariant(file, t))
        return ReadResult::failure(ReadStatus::NotRecognised, "not a Premiere Transition Factory plug-in");
    const ByteView v(file);
    rec.Title = bytes2string2(v, at(29171 + t.d), kParmTextRoom);
    if (!silent) {
        rec.TFExtra = bytes2string2(v, at(29427 + t.d), kParmTextRoom);
        const long long e = t.dPrime;
        readFields(v, PremiereFields{30057 + e, 29705 + e, 29753 + e, 29769 + e, 30825 + e, 31849 + e, 33897 + e}, rec, options);
    }
    rec.Category = "[Premiere TF]";
    OptimizeCode(rec, options.noFFOptimize);
    rec.pFlag = false;
    return ReadResult::success();
}

ReadResult Readprm(const std::string& diry, const std::string& fname, bool silent, bool optimize, FilterRecord& rec,
                   const ReaderOptions& options) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    const std::string path = joinPath(diry, fname);
    const auto size = regularFileSize(path);
    if (!size) return ReadResult::failure(ReadStatus::Missing, "the file does not exist");
    // Only the three sizes are read at all.
    if (!sizeRecognised(SizeUser::PremiereReader, *size)) return unknownSize(*size);
    const auto sizes = sizesFor(SizeUser::PremiereReader);
    std::string bytes;
    if (ReadResult r = readWhole(path, *std::max_element(sizes.begin(), sizes.end()), bytes); !r) return r;
    return ReadprmBytes(bytes, fname, silent, optimize, rec, options);
}

ReadResult ReadTF(const std::string& diry, const std::string& fname, bool silent, FilterRecord& rec,
                  const ReaderOptions& options) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    std::string bytes;
    if (ReadResult r = readWhole(joinPath(diry, fname), kMaxTransitionSize, bytes); !r) return r;
    return ReadTFBytes(bytes, fname, silent, rec, options);
}

} // namespace quorvane::ff
