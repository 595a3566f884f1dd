#include "browser/filelistview.h"

#include "browser/panecolours.h"

#include <QHeaderView>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace quorvane {

// Every cell of the icon and list ways of showing has one size, set by the view for its mode.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return size; }
    QSize size{80, 20};
};

FileListView::FileListView(const QString& name, QWidget* parent) : QStackedWidget(parent) {
    setObjectName(name);
    details_ = new QTreeView(this);
    details_->setObjectName(name + QStringLiteral("_details"));
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setUniformRowHeights(true);
    details_->setAllColumnsShowFocus(true);
    details_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    details_->setSortingEnabled(false); // the pane sorts: its own rules, its own keys
    details_->header()->setSectionsClickable(true);
    details_->header()->setSortIndicatorShown(true);
    details_->header()->setStretchLastSection(false);
    details_->header()->setSectionsMovable(false);
    // "Auto Column Width" measures at most this many rows, so it stays quick on big folders.
    details_->header()->setResizeContentsPrecision(500);
    details_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    icons_ = new QListView(this);
    icons_->setObjectName(name + QStringLiteral("_icons"));
    icons_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    icons_->setUniformItemSizes(true);
    icons_->setLayoutMode(QListView::Batched);
    icons_->setBatchSize(2000);
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    icons_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cells_ = new CellDelegate(icons_);
    icons_->setItemDelegate(cells_);

    addWidget(details_);
    addWidget(icons_);
    setCurrentWidget(details_);
    setFocusProxy(details_);
}

void FileListView::setModel(QAbstractItemModel* model) {
    details_->setModel(model);
    icons_->setModel(model);
    icons_->setModelColumn(0);
    // One selection for both ways of showing.
    QItemSelectionModel* own = icons_->selectionModel();
    icons_->setSelectionModel(details_->selectionModel());
    if (own && own != details_->selectionModel()) own->deleteLater();
}

QAbstractItemView* FileListView::current() const {
    return mode_ == Details ? static_cast<QAbstractItemView*>(details_) : icons_;
}

QItemSelectionModel* FileListView::selectionModel() const { return details_->selectionModel(); }

bool FileListView::setMode(int mode) {
    if (mode < LargeIcons || mode > Details) return false;
    mode_ = mode;
    if (mode == Details) {
        setCurrentWidget(details_);
        setFocusProxy(details_);
        return true;
    }
    icons_->setWrapping(true);
    icons_->setWordWrap(mode == LargeIcons);
    icons_->setViewMode(mode == LargeIcons ? QListView::IconMode : QListView::ListMode);
    // Small icons run in rows from left to right, the list in columns from top to bottom.
    icons_->setFlow(mode == List ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setIconSize(mode == LargeIcons ? QSize(32, 32) : QSize(16, 16));
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
    applyCells();
    setCurrentWidget(icons_);
    setFocusProxy(icons_);
    return true;
}

void FileListView::fitCells(const QString& longestName) {
    longest_ = longestName;
    if (mode_ != Details) applyCells();
}

void FileListView::applyCells() {
    const QFontMetrics fm = icons_->fontMetrics();
    if (mode_ == LargeIcons) {
        // A 32-pixel picture over two lines of text.
        cells_->size = QSize(std::max(84, fm.averageCharWidth() * 12), 32 + 8 + 2 * fm.height());
    } else {
        const int text = std::min(fm.horizontalAdvance(longest_), 24 * fm.averageCharWidth());
        // The longest name by characters need not be the widest: some room to spare.
        cells_->size = QSize(std::max(16 + 24 + text + text / 8, 60), std::max(18, fm.height() + 4));
    }
    icons_->setGridSize(mode_ == LargeIcons ? cells_->size + QSize(6, 6) : QSize());
    icons_->setSpacing(mode_ == LargeIcons ? 0 : 2);
    // The view keeps the first cell's size for all; make it ask again.
    icons_->setUniformItemSizes(false);
    icons_->setUniformItemSizes(true);
    icons_->doItemsLayout();
}

void FileListView::setBackColour(const QColor& colour) {
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)})
        v->setPalette(paneListPalette(v->palette(), colour, v->style()));
}

} // namespace quorvane
