#pragma once
// A window's menus and menu items, made with their object names and kept by them, so that the
// window's handlers, the application's wiring and the tests reach each item by its name.
#include <QHash>
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace quorvane {

class MenuRegistry {
public:
    QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption);
    // A sub menu; its entry in the parent is kept under the same name.
    QMenu* addSubMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = {});
    QAction* addSeparator(QMenu* menu, const QString& name);

    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};

} // namespace quorvane
