#include "browser/filelistview.h"

#include "browser/panecolours.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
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
    // The list's own slow click is not used: its timer is stopped only by a double click that
    // reaches the list with the same row still there, so a double click whose opening changed the
    // rows (a folder entered, the parent listed) or ran a question longer than the double-click
    // time left the editor to open afterwards. The slow click below is this control's own.
    details_->setEditTriggers(QAbstractItemView::EditKeyPressed);

    icons_ = new QListView(this);
    icons_->setObjectName(name + QStringLiteral("_icons"));
    icons_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    icons_->setUniformItemSizes(true);
    icons_->setLayoutMode(QListView::Batched);
    icons_->setBatchSize(2000);
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    icons_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cells_ = new CellDelegate(icons_);
    icons_->setItemDelegate(cells_);

    addWidget(details_);
    addWidget(icons_);
    setCurrentWidget(details_);
    setFocusProxy(details_);

    slowClick_.setSingleShot(true);
    connect(&slowClick_, &QTimer::timeout, this, &FileListView::slowClickDue);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        v->viewport()->installEventFilter(this);
        v->installEventFilter(this);
    }
}

QAbstractItemView* FileListView::viewOf(const QObject* watched) const {
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)})
        if (watched == v || watched == v->viewport()) return v;
    return nullptr;
}

bool FileListView::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* view = viewOf(watched);
    if (!view) return QStackedWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Any press ends a slow click that was waiting: it is the second click of a double
        // click, or another click altogether. Seen before the list acts on it, so the row's
        // state is the one the user clicked on.
        slowClick_.stop();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pressed_ = QPersistentModelIndex();
        pressedWasSelected_ = false;
        if (watched != view->viewport() || mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) break;
        pressedAt_ = mouse->position().toPoint();
        const QModelIndex at = view->indexAt(pressedAt_);
        if (!at.isValid()) break;
        pressed_ = at.siblingAtColumn(0);
        const QItemSelectionModel* sel = view->selectionModel();
        pressedWasSelected_ = sel && sel->isSelected(at);
        break;
    }
    case QEvent::MouseButtonDblClick:
        slowClick_.stop();
        pressed_ = QPersistentModelIndex();
        break;
    case QEvent::MouseMove: {
        // A press that moves is a drag or a sweep, not a click.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (pressed_.isValid() && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
            pressed_ = QPersistentModelIndex();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPersistentModelIndex clicked = pressed_;
        const bool wasSelected = pressedWasSelected_;
        pressed_ = QPersistentModelIndex();
        if (watched != view->viewport() || mouse->button() != Qt::LeftButton || !clicked.isValid() || !wasSelected) break;
        const QModelIndex at = view->indexAt(mouse->position().toPoint());
        if (!at.isValid() || at.row() != clicked.row()) break;
        // The editor waits for the double-click time: a press before then was a double click.
        renameRow_ = clicked;
        renameView_ = view;
        slowClick_.start(QApplication::doubleClickInterval());
        break;
    }
    case QEvent::KeyPress:
    case QEvent::FocusOut:
    case QEvent::Hide:
        slowClick_.stop();
        break;
    default:
        break;
    }
    return QStackedWidget::eventFilter(watched, event);
}

void FileListView::slowClickDue() {
    QAbstractItemView* view = renameView_;
    const QPersistentModelIndex row = renameRow_;
    renameRow_ = QPersistentModelIndex();
    renameView_ = nullptr;
    // The row must still be listed (a refill drops it), still the one selected and current, and
    // its way of showing still the one in front.
    if (!view || !row.isValid() || view != current() || !view->isVisible()) return;
    const QItemSelectionModel* sel = view->selectionModel();
    if (!sel || !sel->isSelected(row) || view->currentIndex().row() != row.row()) return;
    view->edit(row);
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

void FileListView::changeEvent(QEvent* event) {
    QStackedWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && mode_ != Details) applyCells();
}

void FileListView::setBackColour(const QColor& colour) {
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)})
        v->setPalette(paneListPalette(v->palette(), colour, v->style()));
}

} // namespace quorvane
