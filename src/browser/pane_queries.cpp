// What the user has selected in a pane, as full paths: the one way every command learns its
// files and folders. Names come from the models, never from the texts shown.
#include "browser/filelistview.h"
#include "browser/pane.h"
#include "program/appstate.h"

#include <QListView>

#include <algorithm>

namespace quorvane {

namespace {

std::vector<int> selectedRowsOf(const QAbstractItemView* list) {
    std::vector<int> rows;
    if (!list || !list->selectionModel()) return rows;
    for (const QItemSelectionRange& r : list->selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString withSlash(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

} // namespace

int Listview_SelCount(const QAbstractItemView* list) { return static_cast<int>(selectedRowsOf(list).size()); }

int Pane::viewMode() const { return state_.ViewMode.at(static_cast<size_t>(p)); }

QStringList Pane::GetSelectedItems() const {
    QStringList out;
    switch (viewMode()) {
    case 1:
        if (listShown()) {
            const QString stem = folderPath();
            for (int r : selectedRows())
                if (model_->kind(r) == RowKind::File) out << stem + model_->name(r);
        } else {
            const QString stem = folderPath();
            for (int r : selectedRowsOf(File1)) out << stem + File1->model()->index(r, 0).data(NameRole).toString();
        }
        break;
    case 2:
        if (!List3->model()) break;
        for (int r : selectedRowsOf(List3)) {
            const int row = List3->model()->index(r, 0).data(CatalogueRowRole).toInt();
            // A line without a file (a built-in filter name) gives no path.
            const QString path = row > 0 ? links_.catalogue->PluginPath(p, row) : QString();
            // A file with several filters has a line per filter: commands act on it once.
            if (!path.isEmpty() && !out.contains(path)) out << path;
        }
        break;
    default:
        break;
    }
    return out;
}

QString Pane::GetSingleItem() const {
    switch (viewMode()) {
    case 1:
        if (listShown()) {
            for (int r : selectedRows())
                if (model_->kind(r) == RowKind::File) return folderPath() + model_->name(r);
            return {};
        } else {
            const QModelIndex current = File1->currentIndex();
            return current.isValid() ? folderPath() + current.data(NameRole).toString() : QString();
        }
    case 2: {
        if (!List3->model()) return {};
        const QModelIndex current = List3->currentIndex();
        const int row = current.isValid() ? current.data(CatalogueRowRole).toInt() : 0;
        return row > 0 ? links_.catalogue->PluginPath(p, row) : QString();
    }
    default:
        return {};
    }
}

std::optional<QString> Pane::GetSingleFolder(bool upperPath) const {
    if (viewMode() != 1) return std::nullopt;
    if (!listShown()) {
        // The classic folder list: its highlighted entry, or the pane's own folder.
        const QModelIndex current = Dir1->currentIndex();
        return withSlash(current.isValid() ? current.data(PathRole).toString() : folder_);
    }
    for (int r : selectedRows()) {
        switch (model_->kind(r)) {
        case RowKind::Folder: return folderPath() + model_->name(r) + QLatin1Char('/');
        case RowKind::Parent:
            if (upperPath) return QStringLiteral("..");
            break;
        case RowKind::File: break;
        }
    }
    if (upperPath) return std::nullopt;
    return folderPath();
}

QStringList Pane::GetSelectedFolders() const {
    QStringList out;
    if (viewMode() != 1) return out;
    if (!listShown()) {
        // Only a folder the user has highlighted in this folder's list: with nothing chosen no
        // command may take the pane's own folder for the selection.
        const QItemSelectionModel* sel = Dir1->selectionModel();
        const QModelIndex current = Dir1->currentIndex();
        if (sel && current.isValid() && sel->isSelected(current)) out << withSlash(current.data(PathRole).toString());
        return out;
    }
    const QString stem = folderPath();
    for (int r : selectedRows())
        if (model_->kind(r) == RowKind::Folder) out << stem + model_->name(r) + QLatin1Char('/');
    return out;
}

} // namespace quorvane
