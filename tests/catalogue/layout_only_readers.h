#pragma once
// The generated Filter Factory plug-ins hold the layout only, not a library around it: readers
// that read a 57,344-byte plug-in as the Filter Factory reader does, and every other file as
// the real readers do.
#include "scan/scan_dispatch.h"

#include <QFileInfo>
#include <QString>

#include <string>

namespace quorvane::test {

inline scan::ScanReaders layoutOnlyFFReaders() {
    scan::ScanReaders readers = scan::defaultScanReaders();
    readers.com8bf = [](const std::string& folder, const std::string& name) {
        const scan::ScanReaders& real = scan::defaultScanReaders();
        if (QFileInfo(QString::fromStdString(folder + name)).size() != 57344) return real.com8bf(folder, name);
        plugins::PluginEntriesResult r;
        if (auto names = real.filterFactory(folder, name)) {
            r.status = plugins::PluginReadStatus::Ok;
            // The room the resource reader gives a Filter Factory-made plug-in's category: its
            // 36-byte property less the length byte.
            r.list.entries.push_back({names->category, names->title, 31064, 35});
        }
        return r;
    };
    return readers;
}

} // namespace quorvane::test
