// Commands > "Plugin Information": what kind of plug-in a file is, what it holds and whether the
// Filter Factory editor can load it, in one box.
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "ffformats/file_io.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "program/appstate.h"
#include "scan/plugin_info.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace quorvane {

bool PluginCatalogue::cmd_PlugInInformation(const QString& path) {
    if (!links_.messages) return false;
    // The file by its own bytes, also where its name is not valid UTF-8.
    const QFileInfo file(path); // taken apart as text only, never looked up
    const std::string fsFolder = fsBytes(file.path()) + "/";
    const std::string fsName = fsBytes(file.fileName());
    const std::string fsWhole = fsBytes(path);
    switch (ff::openForReading(fsWhole)) {
    case ff::FileReadStatus::Ok:
    case ff::FileReadStatus::TooBig: break;
    case ff::FileReadStatus::Missing:
        // Deleted from outside (or no ordinary file any more) since a list showed it: said as
        // Change Category says it, and no list keeps its line.
        links_.messages->show(QString(), shownName(file.fileName()) + QStringLiteral(": ") + QString::fromLatin1(ff::kFileGoneText) + u'.',
                              Icon::Exclamation);
        dropLinesOf(fsWhole);
        return true;
    case ff::FileReadStatus::Unreadable:
        // There, but not for this user to read: said as Change Category says it.
        links_.messages->show(QString(),
                              shownName(file.fileName()) + QStringLiteral(": ") + QString::fromLatin1(ff::kFileUnreadableText) + u'.',
                              Icon::Exclamation);
        return true;
    }
    const scan::PluginInfo info = scan::pluginInfo(fsFolder, fsName, ff::regularFileSize(fsWhole).value_or(0),
                                                   pluginTypes(), readers_);
    if (info.typeLabel.empty()) {
        links_.messages->show(QString(), shownName(file.fileName()) + QStringLiteral(" is an unknown file type or maybe damaged."),
                              Icon::Exclamation);
        return true;
    }
    const QFontMetrics metrics(links_.messageFont ? links_.messageFont() : QApplication::font());
    const std::string text = scan::pluginInfoText(
        info, [&metrics](const std::string& s) { return metrics.horizontalAdvance(QString::fromStdString(s)); });
    links_.messages->show(QStringLiteral("Plugin Information"), QString::fromStdString(text), Icon::Information);
    return true;
}

void PluginCatalogue::dropLinesOf(const std::string& path) {
    for (int p = 0; p < 2; ++p) {
        std::vector<scan::CatalogueRow>& rows = panes_[size_t(p)].rows;
        if (std::none_of(rows.begin(), rows.end(), [&path](const scan::CatalogueRow& r) { return r.PluginPath == path; }))
            continue;
        // The place is taken by file and name before the rows move up, and brought back after.
        const Place place = placeOf(p);
        std::erase_if(rows, [&path](const scan::CatalogueRow& r) { return r.PluginPath == path; });
        if (!restorePlace(p, place)) List2_Click(p);
    }
}

void PluginCatalogue::mnuPlugInfo_Click() {
    if (!links_.panes || !links_.state || !links_.messages) return;
    const int p = links_.state->Switchy;
    if (links_.state->ViewMode.at(size_t(p)) == 3) {
        links_.messages->show(QString(), QStringLiteral("Plugin Information only works in File and Plugin View."),
                              Icon::Exclamation);
        return;
    }
    const QString path = links_.panes->pane(p)->GetSingleItem();
    if (path.isEmpty()) {
        links_.messages->show(QString(), QStringLiteral("Please select a plugin or other supported file."),
                              Icon::Exclamation);
        return;
    }
    cmd_PlugInInformation(path);
}

} // namespace quorvane
