#include "browser/gridlines.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace quorvane {
namespace {

class GridLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

} // namespace

void setGridLines(QTreeView* view, bool on) {
    if (!view || on == hasGridLines(view)) return;
    QAbstractItemDelegate* old = view->itemDelegate();
    view->setItemDelegate(on ? new GridLineDelegate(view) : new QStyledItemDelegate(view));
    if (old && old->parent() == view) old->deleteLater();
}

bool hasGridLines(const QTreeView* view) {
    return view && dynamic_cast<const GridLineDelegate*>(view->itemDelegate()) != nullptr;
}

} // namespace quorvane
