// The Plugin View's two lists: the selected categories fill the plug-in list with marked lines,
// and the current plug-in line shows its path and size in the pane's status line.
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "core/cp1252.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "scan/plugin_lines.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace quorvane {

namespace {

QString fromText(const std::string& cp1252) { return QString::fromStdString(cp1252::toUtf8(cp1252)); }
std::string toText(const QString& s) { return cp1252::fromUtf8(s.toStdString()); }

} // namespace

void PluginCatalogue::List2_Click(int pane) {
    if (pane < 0 || pane > 1 || PluginDragActive) return;
    Pane* pn = links_.panes->pane(pane);
    const QStringList selected = pn->selectedCategories();
    if (selected.isEmpty()) return;
    pn->setPluginStatus(pn->folderPath());
    std::vector<std::string> chosen, all;
    for (const QString& s : selected) chosen.push_back(toText(s));
    for (const QString& s : pn->categoryLines()) all.push_back(toText(s));
    const std::vector<plugins::UserPluginType> types =
        links_.settings ? links_.settings().types : std::vector<plugins::UserPluginType>{};
    scan::PluginListRequest q;
    q.rows = panes_[size_t(pane)].rows;
    q.selected = chosen;
    q.categories = all;
    q.photoshopMode = (pn->photoshopBox() | pn->photoshopUpperBox()) != 0;
    q.types = types;
    QList<QPair<QString, int>> lines;
    for (const scan::PluginLine& l : scan::pluginLines(q)) {
        if (l.fileName.empty()) {
            lines.append({fromText(l.text), l.row});
            continue;
        }
        // Named by its file: the name as the File View shows it, not its nearest Windows-1252
        // spelling ("?" for what that cannot hold, which reads as a real "?" in a name).
        const std::string& name = q.rows[size_t(l.row - 1)].PluginName;
        lines.append({fromText(l.text.substr(0, l.text.size() - name.size())) + shownName(fsDecode(l.fileName)), l.row});
    }
    pn->setPluginLines(lines);
}

void PluginCatalogue::removeSelectedCategory(int pane) {
    if (pane < 0 || pane > 1) return;
    Pane* pn = links_.panes->pane(pane);
    const QStringList gone = pn->selectedCategories();
    if (gone.isEmpty()) return;
    PaneCatalogue& c = panes_[size_t(pane)];
    for (const QString& category : gone) c.categories.removeAll(category);
    pn->setCategoryLines(c.categories);
}

void PluginCatalogue::List3_Click(int pane) {
    if (pane < 0 || pane > 1) return;
    Pane* pn = links_.panes->pane(pane);
    if (!pn->hasCurrentPlugin()) return;
    const QString path = PluginPath(pane, pn->currentPluginRow());
    if (path.isEmpty()) {
        // A filter built into Photoshop has no file.
        if (pn->photoshopBox() == 1) pn->setPluginStatus(QStringLiteral(">>> This filter is built into Photoshop.exe"));
        return;
    }
    // By the file's own bytes: the toolkit would look up another name for a name not in UTF-8.
    struct stat st {};
    const bool there = ::stat(fsBytes(path).c_str(), &st) == 0;
    const QString size = there ? QStringLiteral(" (%1 K)").arg(static_cast<qint64>(st.st_size) / 1024) : QString();
    const QString shown = shownName(path);
    const QString whole = shown + size;
    pn->setPluginStatus(pn->pluginStatusFits(whole) ? whole : QStringLiteral(" ../") + shown.section(QLatin1Char('/'), -1) + size);
}

} // namespace quorvane
