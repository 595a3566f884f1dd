#pragma once
// .ffx files (one filter as length-prefixed texts) and Filter Factory libraries (.ffl: many
// filters as 29 lines each), and the converter that turns a library into single files. ReadFFX
// and ReadFFLEntryII are declared in readers.h.
#include "ffformats/byte_io.h"
#include "ffformats/convert.h"
#include "ffformats/filter_record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane::ff {

ReadResult ReadFFXBytes(std::string_view file, const std::string& fname, FilterRecord& rec);

// One library entry at the stream's position: 29 lines (a line ends at CR LF, CR or LF). The
// record is not cleared first; every field an entry has is overwritten. pFlag is false for an
// entry whose file name ends in ".prm". A line missing at the end of the library, or a value
// outside 0 to 255, fails with the classic error number in `errorNumber` (62, 6).
ReadResult ReadFFLEntry(ByteStream& library, FilterRecord& rec, int* errorNumber = nullptr);

// The library headers this program reads.
bool isLibraryHeader(std::string_view line);

// What the library converter asks of the command that runs it.
struct LibraryConvertHooks {
    std::function<bool()> escPressed;                  // polled before each entry
    // The overwrite question for a target that exists: 0 write, 1 skip, 4 cancel the command.
    std::function<int(const std::string& library, const std::string& target)> overwriteCheck;
    std::function<void(long long n, long long m)> progress; // after each entry: n of m
    // A write failed: true goes on with the next entry, false ends the command.
    std::function<bool(const WriteResult& failure)> writeFailed;
};

struct LibraryConvertSettings {
    bool useFilterName = false; // "Use Filter Name as File Name"
    ConvertWriters writers{};
};

enum class LibraryOutcome {
    Done,          // every entry taken (or Esc pressed: `stoppedByEsc`)
    NotALibrary,   // the header is not a library's; nothing written
    Failed,        // an error ended this library: `reason`, `errorNumber`; entries written stay
    Cancelled,     // the user ended the command (overwrite "Cancel" or "No" after a failed write)
    NotSupported,  // the target format has no writer
};

struct LibraryConvertResult {
    LibraryOutcome outcome = LibraryOutcome::Done;
    std::string reason;
    int errorNumber = 0;
    bool stoppedByEsc = false;
    long long entries = 0; // entries taken, deleted ones included (the status line counts them)
    long long written = 0;
    long long count = 0;   // the entries the library's count line names (0 before it is read)
};

// Converts every entry of the library `ffly` into `destdir` (made when missing) with the writer
// of `destType`. Deleted entries (file name beginning "//") are skipped. Target names go through
// the plain-name rule, so no entry is written outside `destdir`; an existing target is asked
// about like any single file. A library that ends before the count its second line states fails
// with 62 wherever it ends (inside an entry, between two, right after the count line). Folders
// made for `destdir` that are empty when it returns are removed again; none that was there before.
LibraryConvertResult Convertffl(const std::string& ffly, const std::string& destdir, int destType, FilterRecord& rec,
                                const LibraryConvertSettings& settings, const LibraryConvertHooks& hooks);

} // namespace quorvane::ff
