#pragma once
// The readers of the Filter Factory formats. Each is pure: it clears and fills the record passed
// to it and returns success or failure with a reason; it never shows anything and never touches a
// pane (a Missing result tells the caller to refresh the pane that showed the file).
//
// `diry` is a folder (a "/" is added when it lacks one) and `fname` a file name, as the path
// helpers split them; both are file-system text (UTF-8). FileName in the record is Windows-1252.
#include "ffformats/byte_io.h"
#include "ffformats/filter_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ff {

// A Filter Factory-made plug-in, Windows or Macintosh (MacBinary), recognised by size and
// signature. `silent` reads only FileName, Title and Category; `optimize` runs OptimizeCode
// (also when silent). Success sets pFlag.
ReadResult Read8bf(const std::string& diry, const std::string& fname, bool silent, bool optimize,
                   FilterRecord& rec, const ReaderOptions& options);
// The same on bytes already in memory; `fname` becomes FileName.
ReadResult Read8bfBytes(std::string_view file, const std::string& fname, bool silent, bool optimize,
                        FilterRecord& rec, const ReaderOptions& options);

// What the catalogue lists a Filter Factory-made plug-in by, read by Read8bf's rules from a file
// that `user` recognises by size and signature: its title and category, where the category's
// text lies and how many characters its field takes (the room the writer measures in a template,
// so a category change may write what the writer would). Nothing for any other file.
struct FFListing {
    std::string title;
    std::string category;
    FilePos categoryPos = 0;          // 0: the layout has no category field of its own
    std::size_t categoryMaxChars = 0; // 0: the field's room is not known
};
std::optional<FFListing> ReadFFListing(std::string_view file, SizeUser user);

// Premiere Filter Factory and Transition Factory plug-ins; success leaves pFlag false.
ReadResult Readprm(const std::string& diry, const std::string& fname, bool silent, bool optimize,
                   FilterRecord& rec, const ReaderOptions& options);
ReadResult ReadTF(const std::string& diry, const std::string& fname, bool silent, FilterRecord& rec,
                  const ReaderOptions& options);
// .afs (pFlag true) and .pff (pFlag false) sources.
ReadResult ReadAFS(const std::string& diry, const std::string& fname, FilterRecord& rec,
                   const ReaderOptions& options);
ReadResult ReadPFF(const std::string& diry, const std::string& fname, FilterRecord& rec,
                   const ReaderOptions& options);
// Filter text; `preset` also reads the stored presets.
ReadResult ReadTXT(const std::string& diry, const std::string& fname, bool silent, bool preset,
                   FilterRecord& rec, const ReaderOptions& options);
// .ffx files.
ReadResult ReadFFX(const std::string& diry, const std::string& fname, FilterRecord& rec,
                   const ReaderOptions& options);
// One entry of an .ffl library, read from the library's bytes at the stream's position.
ReadResult ReadFFLEntryII(ByteStream& library, FilterRecord& rec, const ReaderOptions& options);

} // namespace quorvane::ff
