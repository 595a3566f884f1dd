#include "ffformats/dispatch.h"

#include "core/cp1252.h"
#include "core/paths.h"
#include "ffformats/expressions.h"
#include "ffformats/file_io.h"

namespace quorvane::ff {
namespace {

// Libraries are text; anything larger than this is not one we would have to open.
constexpr std::uint64_t kMaxLibrarySize = 64ull * 1024 * 1024;

// Replaces the last four characters of FileName (its ending) after a successful read.
void setEnding(std::string& fileName, std::string_view ending) {
    fileName.resize(fileName.size() >= 4 ? fileName.size() - 4 : 0);
    fileName += ending;
}

// Premiere syntax rewritten in place; pFlag then says so, otherwise the preview's writer would
// rewrite a second time (the rewrite is not idempotent).
void rewritePremiereCode(FilterRecord& rec) {
    for (int c = 0; c < 4; ++c) Correctprmcode(rec.code(c));
    rec.pFlag = true;
}

// Why an .afs or .pff source has no title of its own: Filter Factory saves them without one.
const char* const kSourceWithoutTitle =
    "this source has no filter title (Filter Factory does not save one in its .afs and .pff files)";

// The title test of the conversion: a source that carried no title has its FileName as title and
// is refused with `untitled` as the reason. A reader's remark on such a read says the file is no
// source at all (binary data under a source's ending): refused as not recognised, for that reason.
ReadResult titleTest(ReadResult r, const FilterRecord& rec, const char* untitled) {
    if (!r.ok() || rec.FileName != rec.Title) return r;
    if (!r.reason.empty()) return ReadResult::failure(ReadStatus::NotRecognised, r.reason);
    return ReadResult::failure(ReadStatus::NoOwnTitle, untitled);
}

// A Premiere plug-in: a Filter Factory one, else a Transition Factory one. When neither reader
// takes the file, the first one's reason says why (the size or the marks of the kinds Filter
// Factory made); the second's would name only the last kind tried.
ReadResult readPremiere(const FFReaders& readers, const std::string& diry, const std::string& fname, FilterRecord& rec,
                        const ReaderOptions& options) {
    const ReadResult ff = readers.readprm(diry, fname, false, true, rec, options);
    if (ff) return ff;
    ReadResult tf = readers.readTF(diry, fname, false, rec, options);
    if (!tf && tf.status == ReadStatus::NotRecognised && ff.status == ReadStatus::NotRecognised) return ff;
    return tf;
}

} // namespace

const FFReaders& defaultReaders() {
    static const FFReaders readers{Read8bf, Readprm, ReadTF, ReadTXT, ReadAFS, ReadPFF, ReadFFX, ReadFFLEntryII};
    return readers;
}

ReadResult LoadIt(const std::string& itemPath, FilterRecord& rec, const ReaderOptions& options,
                  const FFReaders& readers) {
    if (itemPath.empty()) return ReadResult::failure(ReadStatus::NotRecognised, "no file is selected");
    const std::string diry = paths::GetFilePath(itemPath);
    const std::string fname = paths::GetFileName(itemPath);
    switch (ffEnding(fname)) {
    case FFEnding::Plugin: return readers.read8bf(diry, fname, false, true, rec, options);
    case FFEnding::FFX: return readers.readFFX(diry, fname, rec, options);
    case FFEnding::Premiere: {
        ReadResult r = readPremiere(readers, diry, fname, rec, options);
        if (r) rewritePremiereCode(rec);
        return r;
    }
    case FFEnding::Text: {
        ReadResult r = readers.readTXT(diry, fname, false, true, rec, options);
        if (r) setEnding(rec.FileName, ".txt");
        return r;
    }
    case FFEnding::AFS: {
        ReadResult r = readers.readAFS(diry, fname, rec, options);
        if (r) setEnding(rec.FileName, ".afs");
        return r;
    }
    case FFEnding::PFF: {
        ReadResult r = readers.readPFF(diry, fname, rec, options);
        if (r) {
            rewritePremiereCode(rec);
            setEnding(rec.FileName, ".pff");
        }
        return r;
    }
    case FFEnding::Library:
    case FFEnding::AfterEffects:
    case FFEnding::Other: break;
    }
    return ReadResult::failure(ReadStatus::NotRecognised, "no Filter Factory reader knows this file");
}

ReadResult LoadItLibraryEntry(const std::string& libraryPath, FilePos entryPos, FilterRecord& rec,
                              const ReaderOptions& options, const FFReaders& readers) {
    std::string bytes;
    if (ReadResult r = readInputFile(libraryPath, kMaxLibrarySize, bytes, "the library is too big", "the library"); !r)
        return r;
    ByteStream in{ByteView(bytes), entryPos};
    if (in.atEnd()) return ReadResult::failure(ReadStatus::NotRecognised, "the entry lies beyond the library's end");
    return readers.readFFLEntry(in, rec, options);
}

ReadResult ReadFFfile(const std::string& pathFily, FilterRecord& rec, const ReaderOptions& options,
                      const FFReaders& readers) {
    const std::string diry = paths::GetFilePath(pathFily);
    const std::string fname = paths::GetFileName(pathFily);
    switch (ffEnding(fname)) {
    case FFEnding::Text: return readers.readTXT(diry, fname, false, false, rec, options);
    case FFEnding::Plugin: return readers.read8bf(diry, fname, false, true, rec, options);
    case FFEnding::Premiere: return readPremiere(readers, diry, fname, rec, options);
    case FFEnding::AFS: return titleTest(readers.readAFS(diry, fname, rec, options), rec, kSourceWithoutTitle);
    case FFEnding::PFF: return titleTest(readers.readPFF(diry, fname, rec, options), rec, kSourceWithoutTitle);
    case FFEnding::FFX:
        return titleTest(readers.readFFX(diry, fname, rec, options), rec, "the filter has no title but its file name");
    case FFEnding::Library:
    case FFEnding::AfterEffects:
    case FFEnding::Other: break;
    }
    return ReadResult::failure(ReadStatus::NotRecognised, "no Filter Factory reader knows this file");
}

} // namespace quorvane::ff
