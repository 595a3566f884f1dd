#pragma once
// The plug-in list output: one line per filter of the chosen files, as readable text or as
// semicolon-separated fields, sorted. Pure: the command only asks for the options and writes
// the text to a file or the clipboard.
#include "scan/scan_dispatch.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvane::scan {

struct ListOptions {
    bool category = true;
    bool filterName = true;
    bool fileName = true;
    bool author = false;
    bool copyright = false;
    bool csv = false;
};

// One filter's fields, Windows-1252 as read.
struct ListRecord {
    std::string category, title, fileName, author, copyright;
};

// The line of one filter, ending with CR LF. In the semicolon layout a field holding ";" or a
// double quote is put in double quotes (a quote doubled), so the columns stay in place.
std::string listLine(const ListRecord& r, const ListOptions& options);

// The readers the list uses; the default set is the real one.
struct ListReaders {
    // A Filter Factory-made plug-in (Photoshop or Premiere); namesOnly skips author and copyright.
    std::function<std::optional<ListRecord>(const std::string& folder, const std::string& name, bool namesOnly)> filterFactory;
    std::function<std::optional<ListRecord>(const std::string& folder, const std::string& name, bool namesOnly)> premiereFactory;
    ScanReaders resources; // com8bf and comprm
};
const ListReaders& defaultListReaders();

// The records of one file by its ending; none for sources, ".bin" files and other kinds.
std::vector<ListRecord> listRecordsOf(const std::string& path, bool namesOnly, const ListReaders& readers);

// The whole list: each path once however often it is given, every line sorted (letter case
// ignored first, then the exact bytes, so the order never depends on the selection).
std::vector<std::string> pluginListLines(std::span<const std::string> paths, const ListOptions& options,
                                         const ListReaders& readers);

} // namespace quorvane::scan
