#pragma once
// The user's recent-folders list, kept up to date each time a pane lists another folder.
#include <QString>
#include <QStringList>

namespace quorvane {

class Preferences;

// A folder as the user's folder list holds it: the path with one closing "/" (the root is "/"),
// the form the Preferences' "Add" and the folder chooser give. Visits, which come without it,
// are stored in it too, and a stored list is read in it, so the list never names one folder in
// two ways (with and without its "/").
QString folderListEntry(const QString& folder);
QStringList folderListEntries(const QStringList& stored);

// The limit box's number in force: a text that gives no number above 0 counts as 20, so a
// mistyped box never makes every folder change drop one of the user's folders.
int effectiveFolderLimit(int limitFromText);

// Brings the list up to date for a folder the pane now shows. Folders are compared as this
// system names them (case matters), one closing "/" ignored. With autoTop the folder moves to
// (or enters at) the top; without it a new folder is appended. At most one entry is removed
// to keep to the limit: the last with autoTop, the first without. Returns whether the list
// changed.
bool updateRecentFolders(QStringList& list, const QString& folder, bool autoAdd, bool autoTop, int limit);

// The same on the live settings, rebuilding the Folders menu when the list changed.
void recordRecentFolder(Preferences& prefs, const QString& folder);

} // namespace quorvane
