// The Plugin View's lists as the panes wire them: their clicks go to the catalogue, the plug-in
// list's keys, double click and right click act on its current plug-in.
#include "browser/panes.h"
#include "program/appstate.h"

#include <QKeyEvent>
#include <QListView>

namespace quorvane {

void Panes::wirePluginLists(int p) {
    Pane* pn = pane(p);
    connect(pn, &Pane::categoriesClicked, this, [this, p] { links.catalogue->List2_Click(p); });
    connect(pn, &Pane::pluginClicked, this, [this, p] { links.catalogue->List3_Click(p); });
    connect(pn->List3, &QAbstractItemView::doubleClicked, this, [this, p](const QModelIndex&) {
        links.pictures->stopPreviewTimer();
        const QString path = pane(p)->GetSingleItem();
        if (!path.isEmpty()) openFile(p, path);
    });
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
        if (!path.isEmpty()) openFile(p, path);
    } else if (enter && key->modifiers() == Qt::AltModifier) {
        const QString path = pn->GetSingleItem();
        if (!path.isEmpty()) links.commands->showProperties(path);
    } else if (key->key() == Qt::Key_Backspace) {
        if (pn->currentCategory() > 0) pn->selectCategory(pn->currentCategory() - 1);
    }
}

} // namespace quorvane
