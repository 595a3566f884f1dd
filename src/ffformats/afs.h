#pragma once
// Filter Factory sources: .afs (Photoshop) and .pff (Premiere, read only). Lines of text; an
// expression or a title-block field is a paragraph ended by an empty line. The file readers
// (ReadAFS, ReadPFF) are declared in readers.h; these work on bytes in memory.
#include "ffformats/filter_record.h"
#include "ffformats/write8bf.h"

#include <string>
#include <string_view>

namespace quorvane::ff {

ReadResult ReadAFSBytes(std::string_view file, const std::string& fname, FilterRecord& rec,
                        const ReaderOptions& options);
ReadResult ReadPFFBytes(std::string_view file, const std::string& fname, FilterRecord& rec,
                        const ReaderOptions& options);

// The .afs bytes of a record (expressions as they stand: the caller rewrites Premiere syntax
// first). A slider without a label is written as 0, except the two sliders of a used map, whose
// labels are empty by design and whose values are the map's settings.
std::string afsBytes(const FilterRecord& rec);

// Writes the record as an .afs source into `diry` (Desicion 0), atomically. Desicion 1 (.pff)
// writes nothing and says so (NotSupported is not a failure of the file system: status Skipped).
// On success the record keeps what the file shows: ".afs" after a FileName without ending and
// Premiere expressions rewritten with pFlag set. Slider values in the record are never changed.
WriteResult Writeafspff(FilterRecord& rec, const std::string& diry, int desicion);
// The .afs source Writeafspff(rec, diry, 0) would write, made but not written.
PreparedWrite prepareAfs(const FilterRecord& rec, const std::string& diry, TargetCheck check = TargetCheck::Now);

} // namespace quorvane::ff
