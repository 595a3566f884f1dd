// The Plugin View's lists as the panes wire them: their clicks go to the catalogue, the plug-in
// list's keys, double click and right click act on its current plug-in.
#include "browser/panes.h"
#include "program/appstate.h"

#include "browser/panedrag.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>

namespace quorvane {

void Panes::wirePluginLists(int p) {
    Pane* pn = pane(p);
    connect(pn, &Pane::categoriesClicked, this, [this, p] { links.catalogue->List2_Click(p); });
    connect(pn, &Pane::pluginClicked, this, [this, p] { links.catalogue->List3_Click(p); });
    connect(pn->List3, &QAbstractItemView::doubleClicked, this, [this, p](const QModelIndex&) {
        links.pictures->stopPreviewTimer();
        const QString path = pane(p)->GetSingleItem();
        if (!path.isEmpty()) openPlugin(path);
    });
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(pn->List2), static_cast<QAbstractItemView*>(pn->List3)})
    {
        v->setAcceptDrops(true);
        v->viewport()->setAcceptDrops(true);
    }
    pn->List3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pn->List3, &QWidget::customContextMenuRequested, this, [this, p, pn](const QPoint& pos) {
        if (p != state_.Switchy) Switchit(p);
        showListMenu(p, pn->List3->viewport()->mapToGlobal(pos), false);
    });
}

void Panes::List3_KeyDown(int p, QKeyEvent* key) {
    Pane* pn = pane(p);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers() == Qt::NoModifier) {
        links.pictures->stopPreviewTimer();
        const QString path = pn->GetSingleItem();
        if (!path.isEmpty()) openPlugin(path);
    } else if (enter && key->modifiers() == Qt::AltModifier) {
        const QString path = pn->GetSingleItem();
        if (!path.isEmpty()) links.commands->showProperties(path);
    } else if (key->key() == Qt::Key_Backspace) {
        if (pn->currentCategory() > 0) pn->selectCategory(pn->currentCategory() - 1);
    }
}

bool Panes::pluginDragEvent(QObject* watched, QEvent* event) {
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* list = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    const int p = list ? paneOf(list) : -1;
    if (p < 0) return false;
    Pane* pn = pane(p);
    if (list != pn->List2 && list != pn->List3) return false;
    const int active = state_.Switchy;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (list == pn->List3) links.catalogue->setPluginDragActive(false);
        return false;

    case QEvent::MouseMove: {
        if (list != pn->List3) return false;
        auto* m = static_cast<QMouseEvent*>(event);
        const int x = qRound(m->position().x());
        // Only a pointer that leaves the list sideways drags: up and down selects lines.
        if (m->buttons() != Qt::LeftButton || p != active || (x >= 0 && x <= viewport->width())) return false;
        if (pn->GetSelectedItems().isEmpty()) return false;
        links.catalogue->setPluginDragActive(true);
        if (startDrag) startDrag(p, makePaneDrag(p));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(event);
        if (!acceptPaneDrag(d)) return true;
        // Over the own category list the category under the pointer is highlighted; the
        // plug-in list keeps its lines while the drag is on.
        if (event->type() == QEvent::DragMove && list == pn->List2 && p == active && links.catalogue->pluginDragActive()) {
            const QModelIndex at = list->indexAt(d->position().toPoint());
            if (at.isValid()) pn->selectCategory(at.row());
        }
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(event);
        if (!paneDragSource(d->mimeData())) {
            d->ignore();
            return true;
        }
        d->setDropAction(Qt::MoveAction);
        d->accept();
        // The commands run after the platform's drag has ended: they may ask questions.
        if (p == active) {
            if (list == pn->List2 && links.catalogue->pluginDragActive()) {
                // The drop names the highlighted category: the change asks nothing, however the
                // platform's drag has ended meanwhile.
                QMetaObject::invokeMethod(this, [this] {
                    links.catalogue->setPluginDragActive(true);
                    links.catalogue->cmd_ChangeCategory();
                    links.catalogue->setPluginDragActive(false);
                }, Qt::QueuedConnection);
            }
        } else if (state_.ViewMode.at(static_cast<size_t>(active)) < 2) {
            links.catalogue->setPluginDragActive(false);
            QMetaObject::invokeMethod(this, [this] { links.commands->cmd_MoveFiles(QString()); }, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(this, [this] { links.window->extractFilters(); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace quorvane
