// The catalogue's commands that change plug-in files: enable and disable by renaming the ending,
// and the category change inside Filter Factory-made plug-ins. Every file is written atomically
// or renamed without replacing anything, and the rows follow only what really happened on disk.
#include "browser/browserlinks.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "core/cp1252.h"
#include "core/wording.h"
#include "fileops/fileops.h"
#include "platform/errors.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "program/appstate.h"
#include "scan/category_patch.h"
#include "scan/enable_rule.h"
#include "scan/source_category.h"

#include <QFile>
#include <QFileInfo>
#include <QListView>

#include <algorithm>

namespace quorvane {

namespace {

std::string fsPath(const QString& p) { return fsBytes(p); }
QString fromFs(const std::string& p) { return fsDecode(p); }
QString fromText(const std::string& cp1252) { return QString::fromStdString(cp1252::toUtf8(cp1252)); }

void warn(IMessageBox* box, const QString& text) {
    if (box) box->show(QString(), text, Icon::Exclamation);
}

QString folderOf(const QString& path) { return QFileInfo(path).path(); }

AppError renameError(const fileops::Result& r, const QString& from, const QString& to) {
    const int number = r.status == fileops::Status::Exists     ? ErrFileExists
                       : r.status == fileops::Status::NotFound ? ErrFileNotFound
                       : r.status == fileops::Status::Denied   ? ErrPermissionDenied
                                                                : ErrPathAccess;
    return appError(number, QStringLiteral("%1 -> %2: %3")
                                .arg(shownName(QFileInfo(from).fileName()), shownName(QFileInfo(to).fileName()),
                                     QString::fromStdString(fileops::describe(r))));
}

} // namespace

std::vector<plugins::UserPluginType> PluginCatalogue::pluginTypes() const {
    return links_.settings ? links_.settings().types : std::vector<plugins::UserPluginType>{};
}

void PluginCatalogue::cmd_EnableDisable() {
    if (!links_.panes || !links_.state) return;
    const int p = links_.state->Switchy;
    const int view = links_.state->ViewMode.at(size_t(p));
    if (view == 3) {
        warn(links_.messages, QStringLiteral("En/Disable doesn't work in the FFL View."));
        return;
    }
    Pane* pn = links_.panes->pane(p);
    const std::vector<plugins::UserPluginType> types = pluginTypes();
    // The Plugin View hands each file once however many of its filters' lines are selected.
    const QStringList paths = pn->GetSelectedItems();
    QSet<QString> changedFolders;
    int renamed = 0;
    for (const QString& path : paths) {
        const std::string from = fsPath(path);
        const std::optional<scan::EnableRename> rule = scan::enableDisablePath(from, types);
        if (!rule) continue;
        const fileops::Result r = fileops::renameNoReplace(from, rule->newName);
        if (!r.ok()) {
            // The rows keep the old path: they show what is on disk.
            if (!links_.messages || ErrorMessage2(*links_.messages, renameError(r, path, fromFs(rule->newName))) != AnsYes)
                break;
            continue;
        }
        ++renamed;
        changedFolders.insert(folderOf(path));
        if (view == 2)
            for (scan::CatalogueRow& row : panes_[size_t(p)].rows)
                if (row.PluginPath == from) row.PluginPath = rule->newName;
    }
    if (view == 2) {
        // The rows carry the new names at once; the lines' marks follow from them, and the
        // same plug-ins stay selected, also after the rescan.
        if (renamed > 0) {
            const Place place = placeOf(p);
            restorePlace(p, place);
            panes_[size_t(p)].place = place;
        }
    } else if (renamed == 0) {
        warn(links_.messages, QStringLiteral("Enabling and disabling of this file type is not possible."));
    }
    if (renamed > 0) afterFilesChanged(p, changedFolders);
}

bool PluginCatalogue::changeCategoryOf(int pane, int row, const QString& category, QString& why) {
    std::vector<scan::CatalogueRow>& rows = panes_[size_t(pane)].rows;
    if (row < 1 || row > int(rows.size())) {
        why = QStringLiteral("the plugin is no longer in the list");
        return false;
    }
    scan::CatalogueRow& r = rows[size_t(row - 1)];
    // The file's filters: its rows share the path.
    const auto filters = static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [&r](const scan::CatalogueRow& o) { return o.PluginPath == r.PluginPath; }));
    std::string error;
    const QString ending = QFileInfo(fromFs(r.PluginPath)).suffix().toLower();
    // A .pff keeps its category: it counts as not changed.
    if (ending == QLatin1String("pff")) {
        why = QStringLiteral("Quorvane does not write .pff sources, so the file keeps its category");
        return false;
    }
    const scan::CategoryPatchStatus s = ending == QLatin1String("txt") || ending == QLatin1String("afs")
                                            ? scan::changeTextCategory(r.PluginPath, category.toStdString(), error)
                                            : scan::changeFFCategory(r, filters, category.toStdString(), error);
    if (s != scan::CategoryPatchStatus::Ok) {
        why = QString::fromStdString(error);
        return false;
    }
    r.PluginCategory = cp1252::fromUtf8(category.toStdString());
    return true;
}

void PluginCatalogue::cmd_ChangeCategory() {
    if (!links_.panes || !links_.state) return;
    const int p = links_.state->Switchy;
    Pane* pn = links_.panes->pane(p);
    const bool dropped = PluginDragActive;
    PluginDragActive = false;
    if (links_.state->ViewMode.at(size_t(p)) != 2) {
        warn(links_.messages, QStringLiteral("Change Category only works in Plugin View."));
        return;
    }
    const std::vector<int> rows = pn->selectedPluginRows();
    if (rows.empty()) {
        warn(links_.messages, QStringLiteral("Please select a plugin."));
        return;
    }
    // Where the user is: a category added to the list, and a change every file refuses, leave
    // the plug-ins' own category highlighted with its plug-ins and their selection.
    const Place before = placeOf(p);
    QString category;
    if (dropped) {
        const int current = pn->currentCategory();
        const QStringList lines = pn->categoryLines();
        // A drop beside every category names none: nothing changes.
        if (current < 0 || current >= lines.size()) return;
        category = lines.at(current);
    } else {
        QStringList choices;
        for (const QString& line : pn->categoryLines())
            if (!line.startsWith(QLatin1Char('['))) choices << line;
        while (category.isEmpty()) {
            if (!links_.chooseCategory) return;
            const std::optional<QString> chosen = links_.chooseCategory(choices);
            if (!chosen) return;
            category = *chosen;
            if (category.isEmpty()) {
                // An empty category would take the plug-ins out of the list: the user is asked
                // again, and told why.
                warn(links_.messages, QStringLiteral("The new category is empty.\n"
                                                     "Please choose or enter a category."));
                continue;
            }
            if (scan::blankCategory(category.toStdString())) {
                // Blanks name no category either, and join no list.
                warn(links_.messages, QStringLiteral("The new category is blank.\n"
                                                     "Please choose or enter a category."));
                category.clear();
                continue;
            }
            if (category.startsWith(QStringLiteral("[Premiere"))) {
                // The Premiere categories are the list's own: the user is asked again, and told why.
                warn(links_.messages, QStringLiteral("Categories beginning with \"[Premiere\" are Quorvane's own.\n"
                                                     "Please choose or enter another category."));
                category.clear();
            }
            // A typed category joins the list at once, whatever the files then allow.
            if (!category.isEmpty() && !choices.contains(category) && !pn->categoryLines().contains(category)) {
                panes_[size_t(p)].categories.append(category);
                pn->setCategoryLines(panes_[size_t(p)].categories);
                restorePlace(p, before);
            }
        }
    }
    if (category.startsWith(QLatin1Char('[')) && category.endsWith(QLatin1Char(']'))) {
        if (links_.messages)
            links_.messages->show(QString(),
                                  category + QStringLiteral(" is only a virtual category!\r\n"
                                                            "Moving plugins to this category isn't possible."),
                                  Icon::Question);
        return;
    }

    // Each file that kept its category, with the reason.
    QStringList failures;
    QSet<QString> folders;
    // The plug-ins moved: the new category shows them selected.
    Place moved;
    moved.categories = {category};
    const int currentRow = pn->currentPluginRow();
    for (int row : rows) {
        QString why;
        if (changeCategoryOf(p, row, category, why)) {
            folders.insert(folderOf(PluginPath(p, row)));
            const scan::CatalogueRow& r = panes_[size_t(p)].rows[size_t(row - 1)];
            moved.selected.emplace_back(r.PluginPath, r.PluginName);
            if (row == currentRow || !moved.current) moved.current = moved.selected.back();
        } else {
            failures << shownName(QFileInfo(PluginPath(p, row)).fileName()) + QStringLiteral(": ") + why;
        }
    }
    PaneCatalogue& c = panes_[size_t(p)];
    if (!folders.isEmpty()) {
        const std::string text = cp1252::fromUtf8(category.toStdString());
        if (!c.categories.contains(fromText(text))) {
            c.categories.append(fromText(text));
            pn->setCategoryLines(c.categories);
        }
        restorePlace(p, moved);
        // The rescan the other panes (and this one) get shows the files as they are now.
        c.place = moved;
        afterFilesChanged(p, folders);
    }
    if (!failures.isEmpty()) {
        constexpr int kMaxLines = 10;
        QString text = QStringLiteral("Changing the category didn't work for %1.\n")
                           .arg(QString::fromStdString(wording::counted(failures.size(), "plugin", "plugins")));
        for (int i = 0; i < failures.size() && i < kMaxLines; ++i) text += u'\n' + failures.at(i) + u'.';
        if (failures.size() > kMaxLines) text += QStringLiteral("\n... and %1 more.").arg(failures.size() - kMaxLines);
        warn(links_.messages, text);
    }
}

void PluginCatalogue::afterFilesChanged(int pane, const QSet<QString>& folders) {
    // Every pane whose catalogue holds one of these folders reads it again, so no list keeps a
    // name or category that is no longer on disk; a pane showing its Plugin View rescans now.
    for (const QString& folder : folders) invalidateFolder(folder);
    if (links_.state->ViewMode.at(size_t(pane)) != 2) markStale(pane);
    links_.panes->RefreshFile1(pane);
}

} // namespace quorvane
