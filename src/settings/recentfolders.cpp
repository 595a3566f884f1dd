#include "settings/recentfolders.h"

#include "settings/preferences.h"

namespace quorvane {

namespace {

QString withoutClosingSlash(const QString& path) {
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

} // namespace

QString folderListEntry(const QString& folder) {
    const QString bare = withoutClosingSlash(folder);
    if (bare.isEmpty() || bare == QLatin1String("/")) return bare;
    return bare + QLatin1Char('/');
}

QStringList folderListEntries(const QStringList& stored) {
    QStringList out;
    for (const QString& entry : stored) out << folderListEntry(entry);
    return out;
}

int effectiveFolderLimit(int limitFromText) { return limitFromText > 0 ? limitFromText : 20; }

bool updateRecentFolders(QStringList& list, const QString& folder, bool autoAdd, bool autoTop, int limit) {
    const QString wanted = withoutClosingSlash(folder);
    qsizetype found = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (withoutClosingSlash(list[i]) == wanted) {
            found = i;
            break;
        }
    bool changed = false;
    if (autoAdd || found >= 0) {
        if (autoTop) {
            if (found != 0) {
                if (found > 0) list.removeAt(found);
                list.prepend(folder);
                changed = true;
            }
        } else if (found < 0) {
            list.append(folder);
            changed = true;
        }
    }
    if (list.size() > effectiveFolderLimit(limit)) {
        if (autoTop) list.removeLast();
        else list.removeFirst();
        changed = true;
    }
    return changed;
}

void recordRecentFolder(Preferences& prefs, const QString& folder) {
    QStringList list = prefs.folderList();
    if (!updateRecentFolders(list, folderListEntry(folder), prefs.autoAdd(FolderList), prefs.autoTop(), prefs.folderItemLimit()))
        return;
    std::vector<int> all;
    for (int i = 0; i < prefs.folderList().size(); ++i) all.push_back(i);
    prefs.removeListItems(FolderList, all);
    for (const QString& item : list) prefs.appendListItem(FolderList, item);
    prefs.ListToMenu(FolderList);
}

} // namespace quorvane
