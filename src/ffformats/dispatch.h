#pragma once
// Routing a file to its reader by the ending of its name. Two dispatchers with their own tables:
// LoadIt for the item the user opens (the editor, the plug-in list output), ReadFFfile for each
// path the conversion command converts.
#include "ffformats/endings.h"
#include "ffformats/readers.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorvane::ff {

// The readers a dispatcher calls; the default set is the real one, tests put in their own.
struct FFReaders {
    using PluginReader = std::function<ReadResult(const std::string&, const std::string&, bool silent,
                                                  bool optimize, FilterRecord&, const ReaderOptions&)>;
    using TFReader = std::function<ReadResult(const std::string&, const std::string&, bool silent, FilterRecord&,
                                              const ReaderOptions&)>;
    using TextReader = std::function<ReadResult(const std::string&, const std::string&, bool silent, bool preset,
                                                FilterRecord&, const ReaderOptions&)>;
    using SourceReader =
        std::function<ReadResult(const std::string&, const std::string&, FilterRecord&, const ReaderOptions&)>;
    using EntryReader = std::function<ReadResult(ByteStream&, FilterRecord&, const ReaderOptions&)>;

    PluginReader read8bf;
    PluginReader readprm;
    TFReader readTF;
    TextReader readTXT;
    SourceReader readAFS;
    SourceReader readPFF;
    SourceReader readFFX;
    EntryReader readFFLEntry;
};
const FFReaders& defaultReaders();

// Reads the item at `itemPath` (the active pane's current file in the File or Plugin View).
// Premiere sources (.prm, .pff) are rewritten into Photoshop syntax and pFlag is set, so that no
// writer rewrites them a second time. Text, .afs and .pff sources get their own ending in FileName.
ReadResult LoadIt(const std::string& itemPath, FilterRecord& rec, const ReaderOptions& options,
                  const FFReaders& readers = defaultReaders());

// LoadIt for an entry of the library shown in the FFL View: the entry that starts at the 1-based
// position `entryPos` of the library file.
ReadResult LoadItLibraryEntry(const std::string& libraryPath, FilePos entryPos, FilterRecord& rec,
                              const ReaderOptions& options, const FFReaders& readers = defaultReaders());

// Reads a path for the conversion command: no Premiere rewrite (the writer does it, guided by
// pFlag); an .afs, .pff or .ffx source whose title equals its FileName has no title of its own
// and is refused (NoOwnTitle, the reason saying only what the source lacks: what that means
// depends on the target, which the caller knows), or, where the reader remarked that the file is
// no source at all, refused as not recognised with that remark.
ReadResult ReadFFfile(const std::string& pathFily, FilterRecord& rec, const ReaderOptions& options,
                      const FFReaders& readers = defaultReaders());

} // namespace quorvane::ff
