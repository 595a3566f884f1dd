#include "platform/menuregistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quorvane {

QMenu* MenuRegistry::addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    menus_.insert(name, m);
    return m;
}

QMenu* MenuRegistry::addSubMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    menus_.insert(name, m);
    actions_.insert(name, m->menuAction());
    return m;
}

QAction* MenuRegistry::addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    actions_.insert(name, a);
    return a;
}

QAction* MenuRegistry::addSeparator(QMenu* menu, const QString& name) {
    QAction* s = menu->addSeparator();
    s->setObjectName(name);
    actions_.insert(name, s);
    return s;
}

} // namespace quorvane
