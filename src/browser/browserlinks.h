#pragma once
// What the panes need of the rest of the program, one interface per neighbour: the live settings
// they read, the main window's windows and menus, and the four subsystems the panes hand their
// files and commands to. The application sets every link (and checks at start-up that it did);
// until then each points at a stand-in that reads as "nothing" and does nothing, so a pane can
// also live on its own in a test.
#include "program/catalogue.h"
#include "program/ffeditor.h"
#include "program/filecommands.h"
#include "program/pictures.h"

#include <QString>
#include <QStringList>
#include <Qt>

class QMenu;

namespace quorvane {

struct Services;

// The item data of each line of a Plugin View's plug-in list (List3): the number of its
// catalogue row, counted from 1; 0 for a line that names no file (a built-in filter name).
inline constexpr int CatalogueRowRole = Qt::UserRole;

// The live settings and user lists the panes read and keep.
class IBrowserSettings {
public:
    virtual ~IBrowserSettings() = default;
    // The endings (without the dot) of the checked user plug-in types, in list order; the row
    // of an unchecked type may be an empty text.
    virtual QStringList plugTypeEndings() const = 0;
    // The file-pattern suffix of the checked user plug-in types ("Defined Plugins" filter).
    virtual QString plugTypePattern() const = 0;
    // "Auto Column Width".
    virtual bool autoColumnWidth() const = 0;
    // The user's folders list, offered by the folder chooser after the panes' folders.
    virtual QStringList userFolders() const = 0;
    // A pane now lists `folder`: the recent-folders list follows.
    virtual void folderVisited(const QString& folder) = 0;
    // Programs double-clicked while the Apps list's "Auto Add" is on join that list.
    virtual bool appsAutoAdd() const = 0;
    virtual void addApp(const QString& path) = 0;
};

// What the panes need of the main window and its other windows.
class IBrowserWindow {
public:
    virtual ~IBrowserWindow() = default;
    // Opens a page of the help folder (the small dialogs' F1).
    virtual void showHelp(const QString& page) = 0;
    // The Folders menu, popped up on folder lists and the path label.
    virtual QMenu* foldersMenu() = 0;
    // The Convert window, not modal.
    virtual void showConvertWindow() = 0;
    // A drop in the FFL View: extracts the dragged filters.
    virtual void extractFilters() = 0;
};

struct BrowserLinks {
    // The platform services: the desktop's opener and program starter, the file and folder
    // dialogs, message boxes. Without them nothing is opened and no question is asked.
    const Services* services = nullptr;
    IBrowserSettings* settings;
    IBrowserWindow* window;
    IPluginCatalogue* catalogue;
    IFileCommands* commands;
    IFFEditor* editor;
    IPictures* pictures;

    // Every link at its stand-in.
    BrowserLinks();
    // The names of the links still at their stand-ins (or unset); empty once all are wired.
    QStringList unwired() const;
};

} // namespace quorvane
