// A pane's File View list: listing a folder, the view modes, sorting, the path label.
#include "browser/filelistview.h"
#include "browser/pane.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "program/appstate.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QStorageInfo>
#include <QToolButton>
#include <QTreeView>
#include <QtMath>

#include <algorithm>
#include <array>
#include <memory>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace quorvane {

namespace {

// The wait pointer for the time of a refill, taken back on every way out.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// ---- folder -------------------------------------------------------------------------------------

QString Pane::folderPath() const {
    return folder_.endsWith(QLatin1Char('/')) ? folder_ : folder_ + QLatin1Char('/');
}

QString Pane::resolve(const QString& path) const {
    // ".." and relative names are taken from the pane's own folder, never from the process's
    // current folder, which belongs to whichever pane was active last.
    if (path.isEmpty()) return {}; // an empty path names no folder: never the root, never the current one
    const QString trimmed = path.endsWith(QLatin1Char('/')) && path.size() > 1 ? path.chopped(1) : path;
    if (QDir::isAbsolutePath(trimmed)) return QDir::cleanPath(trimmed);
    return QDir::cleanPath(folderPath() + trimmed);
}

int Pane::rememberedRow() const {
    QItemSelectionModel* sel = ListView1->selectionModel();
    if (!sel) return 0;
    const QModelIndex current = sel->currentIndex();
    if (current.isValid() && sel->isRowSelected(current.row(), {})) return current.row() + 1;
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? 0 : rows.front() + 1;
}

bool Pane::setFolder(const QString& path, bool keepRow) {
    const QString folder = resolve(path);
    if (hasRawBytes(folder)) {
        // The pane's lists, its folder box and every command work with the folder as text.
        if (links_.services && links_.services->messages)
            links_.services->messages->show(QStringLiteral("Open Folder"), notUtf8Refusal(folder, QStringLiteral("opened")),
                                            Icon::Exclamation);
        return false;
    }
    const WaitCursor wait;
    std::optional<DirSnapshot> read = readSnapshot(folder);
    if (!read) return false; // no folder, or one that cannot be listed: the pane stays as it is
    showSnapshot(std::move(*read), keepRow);
    return true;
}

void Pane::showSnapshot(DirSnapshot snapshot, bool keepRow) {
    const int remembered = keepRow ? rememberedRow() : 0;
    const bool changed = snapshot.folder != folder_;
    folder_ = snapshot.folder;
    snap_ = std::make_shared<const DirSnapshot>(std::move(snapshot));
    rebuildLists(remembered);
    if (!changed) return;
    const int drive = [&] {
        const int i = Drive1->findData(QStorageInfo(folder_).rootPath());
        return i >= 0 ? i : Drive1->findData(QStringLiteral("/"));
    }();
    {
        const QSignalBlocker block(Drive1);
        Drive1->setCurrentIndex(drive);
    }
    DrawDirLabel();
    links_.settings->folderVisited(folder_);
    Q_EMIT folderChanged(folder_);
}

void Pane::FillDirList(const QString& path, bool focusItem) { setFolder(path, focusItem); }

void Pane::Dir1_Change() {
    // Run directly (start-up), the handling of a folder change for the folder already listed.
    if (!setFolder(folder_)) return;
    DrawDirLabel();
    links_.settings->folderVisited(folder_);
}

void Pane::rebuildLists(int remembered) {
    model_->setListing({snap_, pattern_, !folderBox_, sortKey_, sortAscending(sortKey_)});
    fileNames_->setListing(snap_, pattern_);
    dirNames_->setSnapshot(snap_);
    markSorted(sortKey_, sortAscending(sortKey_)); // the listing came sorted
    ListView1->fitCells(model_->longestName());
    // The remembered position is taken in the list as it is shown, so a refresh that changes
    // nothing keeps the same row selected.
    if (remembered > 0 && remembered <= model_->rowCount()) selectRow(remembered - 1);
    if (links_.settings->autoColumnWidth() && ListView1->mode() == FileListView::Details)
        LV_OptimalWidth(ListView1->details());
}

int Pane::rowCount() const { return model_->rowCount(); }

void Pane::setFolderBoxShown(bool shown) {
    folderBox_ = shown;
    Dir1->setVisible(shown || classic_);
}

void Pane::DrawDirLabel() {
    const QString path = folder_;
    const bool root = path == QLatin1String("/");
    const QString closed = root ? path : path + QLatin1Char('/');
    if (Label6->fontMetrics().horizontalAdvance(closed) <= Label6->width()) {
        Label6->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        Label6->setToolTip(QStringLiteral("Right click to display Folders context menu"));
    } else {
        // Too long: right-aligned, so the end of the path stays in view; the tip has it whole.
        Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label6->setToolTip(closed);
    }
    Label6->setText(closed);
}

// ---- view modes ---------------------------------------------------------------------------------

void Pane::mnuFileViewMode_Click(int mode) {
    File1->hide();
    Dir1->setVisible(folderBox_);
    ListView1->show();
    Image5->show();
    classic_ = false;
    DrawDirLabel();
    ListView1->setFocus();
    if (mode == 4) {
        classic_ = true;
        File1->show();
        Dir1->show();
        ListView1->hide();
        Image5->hide();
        Label6->clear();
        File1->setFocus();
    } else if (ListView1->setMode(mode)) {
        listMode_ = mode;
    }
    // A mode outside 0..4 leaves the list's own view as it was.
    if (windowVisible && mode != 4) FillDirList(folder_, true);
}

int Pane::DetermineFileViewMode() const { return classic_ ? 4 : ListView1->mode(); }

namespace {

bool isPlainLatin(const QString& text) {
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x0250) return false;
    }
    return true;
}

// The width a view's cell gives a one-line plain text: the advance, plus the overhang of a last
// glyph that reaches past it (an italic-like "f"), rounded up.
int plainTextWidth(const QFontMetricsF& metrics, const QString& text) {
    qreal width = metrics.horizontalAdvance(text);
    if (!text.isEmpty()) width += std::max<qreal>(0, -metrics.rightBearing(text.back()));
    return qCeil(width);
}

// One font's advances of the plain Latin characters, taken as they are first needed: an
// estimate of a text's width without shaping it (kerning and ligatures left out).
class AdvanceTable {
public:
    explicit AdvanceTable(const QFont& font) : metrics_(font) { advance_.fill(-1); }
    const QFontMetricsF& metrics() const { return metrics_; }
    qreal estimate(const QString& text) {
        qreal sum = 0;
        for (QChar ch : text) {
            qreal& a = advance_[ch.unicode()];
            if (a < 0) a = metrics_.horizontalAdvance(ch);
            sum += a;
        }
        return sum;
    }

private:
    QFontMetricsF metrics_;
    std::array<qreal, 0x250> advance_;
};

} // namespace

// Each column as wide as its widest cell, as the view itself measures it. The view lays every
// text out in full for that, which is slow for a long list. Here a plain text's width is first
// estimated from its characters' advances; only the texts that may be the widest are measured
// (by their shaped advance, which is what the view's layout comes to for a one-line plain text),
// and the margins and picture of a cell are taken once per kind of cell (font, picture, check
// box) from the view's own size of one cell. Other texts are measured by the view. Like the
// view, a long list is measured over its first rows (the header's resize precision) and the rows
// in view.
void Pane::LV_OptimalWidth(QTreeView* lv) {
    if (!lv || !lv->model()) return;
    const QAbstractItemModel* m = lv->model();
    const QModelIndex root = lv->rootIndex();
    QHeaderView* h = lv->header();
    const int rowCount = m->rowCount(root);
    const int precision = h->resizeContentsPrecision();
    const int measured = precision < 0 ? rowCount : std::min(rowCount, precision);
    std::vector<int> rows(static_cast<size_t>(measured));
    std::iota(rows.begin(), rows.end(), 0);
    const QModelIndex firstShown = lv->indexAt(QPoint(0, 0));
    if (firstShown.isValid() && firstShown.row() >= measured) {
        const int shown = lv->viewport()->height() / std::max(1, lv->sizeHintForRow(firstShown.row())) + 1;
        for (int r = firstShown.row(); r < std::min(rowCount, firstShown.row() + shown); ++r) rows.push_back(r);
    }
    struct Kind {
        QString fontKey;
        bool picture;
        bool check;
        bool operator<(const Kind& o) const {
            return std::tie(fontKey, picture, check) < std::tie(o.fontKey, o.picture, o.check);
        }
    };
    struct KindInfo {
        std::unique_ptr<AdvanceTable> advances;
        std::optional<int> overhead; // the cell's width beyond its text
    };
    struct Cell {
        QString text;
        KindInfo* kind;
        qreal estimate;
    };
    const QFont viewFont = lv->font();
    const QString viewFontKey = viewFont.key();
    const int treeColumn = lv->treePosition() < 0 ? 0 : lv->treePosition();
    for (int c = 0; c < h->count(); ++c) {
        std::map<Kind, KindInfo> kinds;
        KindInfo* lastKind = nullptr;
        bool lastFontRole = false, lastPicture = false, lastCheck = false;
        std::vector<Cell> cells;
        cells.reserve(rows.size());
        int widest = 0;
        for (int r : rows) {
            const QModelIndex i = m->index(r, c, root);
            const QVariant display = i.data(Qt::DisplayRole);
            const bool text = display.metaType().id() == QMetaType::QString || !display.isValid();
            QString shown = display.toString();
            if (!text || !isPlainLatin(shown)) {
                widest = std::max(widest, lv->sizeHintForIndex(i).width());
                continue;
            }
            const QVariant fontData = i.data(Qt::FontRole);
            const bool picture = !i.data(Qt::DecorationRole).isNull();
            const bool check = i.data(Qt::CheckStateRole).isValid();
            // Most cells are of the kind of the one before: the view's font, the same picture.
            if (!lastKind || fontData.isValid() || lastFontRole || picture != lastPicture || check != lastCheck) {
                const QFont font = fontData.isValid() ? qvariant_cast<QFont>(fontData).resolve(viewFont) : viewFont;
                lastKind = &kinds[Kind{fontData.isValid() ? font.key() : viewFontKey, picture, check}];
                if (!lastKind->advances) lastKind->advances = std::make_unique<AdvanceTable>(font);
                lastFontRole = fontData.isValid();
                lastPicture = picture;
                lastCheck = check;
            }
            KindInfo& kind = *lastKind;
            if (!kind.overhead)
                kind.overhead = lv->sizeHintForIndex(i).width() - plainTextWidth(kind.advances->metrics(), shown);
            const qreal estimate = *kind.overhead + kind.advances->estimate(shown);
            cells.push_back({std::move(shown), &kind, estimate});
        }
        qreal widestEstimate = 0;
        for (const Cell& cell : cells) widestEstimate = std::max(widestEstimate, cell.estimate);
        // Kerning and ligatures move a text's width by far less than this from its estimate
        // (twice the most a text can move: the widest text may be estimated low, another high).
        const qreal slack = 2 * (0.05 * widestEstimate + 3);
        QSet<std::pair<const KindInfo*, QString>> done; // equal texts (dates, sizes) measured once
        for (const Cell& cell : cells) {
            if (cell.estimate < widestEstimate - slack) continue;
            if (!done.contains({cell.kind, cell.text})) {
                done.insert({cell.kind, cell.text});
                widest = std::max(widest, *cell.kind->overhead + plainTextWidth(cell.kind->advances->metrics(), cell.text));
            }
        }
        if (c == treeColumn && lv->rootIsDecorated()) widest += lv->indentation();
        h->resizeSection(c, std::max(widest, h->sectionSizeHint(c)));
    }
}

// ---- sorting ------------------------------------------------------------------------------------

void Pane::setSortKey(int column) { sortKey_ = column; }

bool Pane::sortAscending(int column) const {
    return column >= 0 && column <= 2 ? sortAscending_[static_cast<size_t>(column)] : true;
}

void Pane::setSortAscending(int column, bool ascending) {
    if (column >= 0 && column <= 2) sortAscending_[static_cast<size_t>(column)] = ascending;
}

void Pane::SortListView(int column, bool ascending) {
    if (column < 0 || column > 2) return;
    const WaitCursor wait;
    model_->sortRows(column, ascending);
    markSorted(column, ascending);
}

void Pane::markSorted(int column, bool ascending) {
    QHeaderView* header = ListView1->details()->header();
    if (column < 0 || column > 2) {
        header->setSortIndicator(-1, Qt::AscendingOrder); // no arrow: the list is not sorted
        return;
    }
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    for (int c = 0; c < 3; ++c)
        if (c != column) sortAscending_[static_cast<size_t>(c)] = false;
}

void Pane::ListView1_ColumnClick(int column) {
    if (column < 0 || column > 2) return;
    const bool ascending = !sortAscending_[static_cast<size_t>(column)];
    sortAscending_[static_cast<size_t>(column)] = ascending;
    sortKey_ = column;
    SortListView(column, ascending);
    // The selection moved with its rows; bring it back into view.
    const int remembered = rememberedRow();
    if (remembered > 0) ListView1->current()->scrollTo(model_->index(remembered - 1, 0));
}

// ---- rows ---------------------------------------------------------------------------------------

std::vector<int> Pane::selectedRows() const {
    std::vector<int> rows;
    QItemSelectionModel* sel = ListView1->selectionModel();
    if (!sel) return rows;
    for (const QItemSelectionRange& r : sel->selection())
        for (int row = r.top(); row <= r.bottom(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void Pane::selectRow(int row) {
    QItemSelectionModel* sel = ListView1->selectionModel();
    if (!sel) return;
    if (row < 0 || row >= model_->rowCount()) {
        sel->clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->current()->scrollTo(index);
}

QStringList Pane::fileNames() const {
    QStringList names;
    for (int r = 0; r < fileNames_->rowCount(); ++r) names << fileNames_->name(r);
    return names;
}

QStringList Pane::selectByName(const QString& name) {
    QItemSelectionModel* sel = ListView1->selectionModel();
    sel->clearSelection();
    QItemSelection wanted;
    auto pick = [&](Qt::CaseSensitivity cs) {
        for (int r = 0; r < model_->rowCount(); ++r)
            if (model_->kind(r) == RowKind::File && model_->name(r).compare(name, cs) == 0)
                wanted.select(model_->index(r, 0), model_->index(r, 2));
    };
    pick(Qt::CaseSensitive);
    if (wanted.isEmpty()) pick(Qt::CaseInsensitive);
    sel->select(wanted, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The classic file list selects the same names.
    QItemSelection files;
    for (int r = 0; r < fileNames_->rowCount(); ++r)
        for (const QItemSelectionRange& range : wanted)
            if (fileNames_->name(r) == model_->name(range.top())) files.select(fileNames_->index(r), fileNames_->index(r));
    File1->selectionModel()->select(files, QItemSelectionModel::ClearAndSelect);
    if (!files.isEmpty()) File1->selectionModel()->setCurrentIndex(files.first().topLeft(), QItemSelectionModel::NoUpdate);
    return selectedNames();
}

QStringList Pane::selectedNames() const {
    QStringList names;
    for (int r : selectedRows())
        if (model_->kind(r) == RowKind::File) names << model_->name(r);
    return names;
}

void Pane::File1_DblClick() {
    // Opens exactly one chosen file; a name that matched several files opens none.
    const QStringList names = selectedNames();
    if (names.size() != 1) return;
    Q_EMIT fileOpened(folderPath() + names.front());
}

} // namespace quorvane
