// Dragging files from the active pane's File View lists and dropping them on the other pane or
// on a folder row.
#include "browser/fileicons.h"
#include "browser/panedrag.h"
#include "browser/panes.h"

#include "program/appstate.h"

#include <QDrag>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>

namespace quorvane {

namespace {

QList<QAbstractItemView*> fileViewLists(Pane* pn) {
    return {pn->ListView1->details(), pn->ListView1->icons(), pn->File1, pn->Dir1};
}

} // namespace

void Panes::wireDrag(int p) {
    Pane* pn = pane(p);
    for (QAbstractItemView* v : fileViewLists(pn)) {
        v->setAcceptDrops(true);
        v->viewport()->setAcceptDrops(true);
        v->setAutoScroll(true);
    }
    if (!startDrag) {
        startDrag = [this](int source, QMimeData* data) {
            auto* drag = new QDrag(pane(source)->ListView1);
            drag->setMimeData(data);
            drag->setPixmap(rowIcon(IconFile).pixmap(32));
            drag->exec(Qt::MoveAction);
            // The drag is over, wherever it ended: plug-in lines are no longer on their way.
            links.catalogue->setPluginDragActive(false);
        };
    }
}

bool Panes::dropAt(QAbstractItemView* list, const QPoint& pos, const QMimeData* data) {
    if (!paneDragSource(data)) return false; // only drags from our own panes
    const int p = paneOf(list);
    if (p < 0) return false;
    Pane* pn = pane(p);
    const bool detailed = list == pn->ListView1->details() || list == pn->ListView1->icons();
    const bool classic = list == pn->File1 || list == pn->Dir1;
    const QModelIndex at = detailed ? list->indexAt(pos) : QModelIndex();
    const bool folderRow = at.isValid() && pn->model()->kind(at.row()) == RowKind::Folder;
    const int active = state_.Switchy;
    // The folder comes from the model, so a name that begins with blanks stays whole.
    const QString target = folderRow ? pn->folderPath() + pn->model()->name(at.row()) + QLatin1Char('/') : QString();
    const DropKind kind = resolveDrop(state_.ViewMode.at(static_cast<size_t>(active)), p == active, folderRow, classic);
    // The command runs after the platform's drag has ended: it may ask questions.
    switch (kind) {
    case DropKind::MoveToFolder:
    case DropKind::MoveToPassive:
        links.catalogue->setPluginDragActive(false);
        QMetaObject::invokeMethod(this, [this, target] { links.commands->cmd_MoveFiles(target); }, Qt::QueuedConnection);
        break;
    case DropKind::Extract:
        QMetaObject::invokeMethod(this, [this] { links.window->extractFilters(); }, Qt::QueuedConnection);
        break;
    case DropKind::Nothing:
        break;
    }
    return true;
}

bool Panes::dragEvent(QObject* watched, QEvent* event) {
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* list = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!list) return false;
    const int p = paneOf(list);
    if (p < 0) return false;
    Pane* pn = pane(p);
    if (!fileViewLists(pn).contains(list)) return false;
    const bool detailed = list == pn->ListView1->details() || list == pn->ListView1->icons();

    switch (event->type()) {
    case QEvent::MouseMove: {
        if (list == pn->Dir1) return false;
        auto* m = static_cast<QMouseEvent*>(event);
        const int x = qRound(m->position().x());
        bool start = false;
        if (detailed) {
            if (m->buttons() == Qt::LeftButton && !dragArmed_) {
                dragStartX_ = x;
                dragArmed_ = true;
            } else if (m->buttons() == Qt::NoButton) {
                dragStartX_ = x;
                dragArmed_ = false;
            }
            // Only sideways movement counts: up and down is the selection's business.
            start = dragArmed_ && std::abs(x - dragStartX_) > 10;
        } else {
            start = m->buttons() == Qt::LeftButton && (x < 0 || x > viewport->width());
        }
        if (!start || p != state_.Switchy || pn->GetSelectedItems().isEmpty()) return false;
        dragArmed_ = false;
        if (startDrag) startDrag(p, makePaneDrag(p));
        return true;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && detailed) {
            dragStartX_ = qRound(static_cast<QMouseEvent*>(event)->position().x());
            dragArmed_ = true;
        }
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(event);
        if (!acceptPaneDrag(d)) return true;
        if (detailed && event->type() == QEvent::DragMove && p != state_.Switchy) {
            // Over the other pane's list the folder under the pointer is highlighted.
            const QModelIndex at = list->indexAt(d->position().toPoint());
            if (at.isValid() && pn->model()->kind(at.row()) == RowKind::Folder) pn->selectRow(at.row());
            else if (at.isValid()) pn->selectRow(-1);
        }
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(event);
        if (dropAt(list, d->position().toPoint(), d->mimeData())) {
            d->setDropAction(Qt::MoveAction);
            d->accept();
        } else {
            d->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace quorvane
