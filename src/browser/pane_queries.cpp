// What the user has selected in a pane, as full paths: the one way every command learns its
// files and folders. Names come from the models, never from the texts shown.
#include "browser/filelistview.h"
#include "browser/pane.h"
#include "program/appstate.h"

#include <QListView>

#include <algorithm>
#include <functional>
#include <unordered_map>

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

struct PathHash {
    std::size_t operator()(QStringView s) const { return qHash(s); }
};

// The files of the selected plug-in lines, each once, in the order of its first selected line (a
// file with several filters has a line per filter). Lines without a file (a filter built into the
// image editor has catalogue row 0) give none. The catalogue is read in the order of its rows,
// where a file's filters lie together and the reads stay close in memory: for 100,000 lines that
// takes about half the time of reading it in the list's order (bench/pluginview).
QStringList pluginFilesOf(const QAbstractItemView* list, const std::function<QString(int)>& pathOfRow) {
    // (catalogue row, place among the selected lines)
    const std::vector<int> rows = selectedRowsOf(list);
    std::vector<std::pair<int, int>> lines;
    lines.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = list->model()->index(rows[i], 0).data(CatalogueRowRole).toInt();
        if (row > 0) lines.emplace_back(row, static_cast<int>(i));
    }
    std::sort(lines.begin(), lines.end());

    struct File {
        int place; // of its first selected line
        QString path;
    };
    std::vector<File> files;
    files.reserve(lines.size()); // never moves: `seen` points into it
    std::unordered_map<QStringView, std::size_t, PathHash> seen;
    int lastRow = 0;
    for (const auto& [row, place] : lines) {
        if (row == lastRow) continue; // sorted by place within a row: the first is the earliest
        lastRow = row;
        QString path = pathOfRow(row);
        if (path.isEmpty()) continue;
        std::size_t at = files.size();
        if (!files.empty() && files.back().path == path) at = files.size() - 1;
        else if (const auto it = seen.find(QStringView(path)); it != seen.end()) at = it->second;
        if (at < files.size()) {
            files[at].place = std::min(files[at].place, place);
            continue;
        }
        files.push_back({place, std::move(path)});
        seen.emplace(QStringView(files.back().path), at);
    }
    // Back into the list's order: each file by the place of its first line.
    std::vector<File*> byPlace(rows.size(), nullptr);
    for (File& f : files) byPlace[static_cast<std::size_t>(f.place)] = &f;
    QStringList out;
    out.reserve(static_cast<qsizetype>(files.size()));
    for (File* f : byPlace)
        if (f) out << std::move(f->path);
    return out;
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
        if (List3->model()) out = pluginFilesOf(List3, [this](int row) { return links_.catalogue->PluginPath(p, row); });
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
