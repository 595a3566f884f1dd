#pragma once
// What the entries of the favourite-folder and application menus do. (The placeholder entry of an
// empty list opens the Preferences instead; the window handles that.)
#include <QString>
#include <QStringList>

namespace quorvane {

class IDesktop;
class IMessageBox;
class Preferences;

// Opens the folder of entry `index` in the active pane; for a folder that no longer exists the
// user is asked whether it leaves the list and its menu.
void mnuDirectorys_Click(Preferences& prefs, IMessageBox& messages, int index);

// A program and its arguments, never a command line for a shell: an item "program %1" gets the
// file as one argument whatever blanks or quotes its name holds.
struct AppLaunch {
    QString program;
    QStringList arguments;
    bool takesFile = false; // the entry hands the current file over ("%1")
};
AppLaunch appLaunchFor(const QString& item, const QString& currentFile);

// Starts the program of entry `index` of the applications list; a program that cannot be started
// is reported.
void mnuApps_Click(Preferences& prefs, IDesktop& desktop, IMessageBox& messages, int index);

} // namespace quorvane
