// Delete (to the trash), kill (for good) and kill folders.
#include "commands/filecommands.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "fileops/fileops.h"
#include "platform/busyscope.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/statusline.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

namespace {

// Each path once, in the order of its first place (linear: the list keeps a hash of those seen).
QStringList unique(QStringList paths) {
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths;
}

QString withoutSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString parentOf(const QString& path) { return QFileInfo(withoutSlash(path)).absolutePath(); }

} // namespace

int FileCommands::removeForGood(const QString& path, BusyScope& busy, bool onlyItem) {
    const std::string p = path.toStdString();
    const long long count = fileops::countTree(p);
    if (count == 0) return fileops::removeTree(p);
    bool shown = false;
    return fileops::removeTree(p, [&](long long handled) {
        if (statusDue(!shown)) {
            shown = true;
            showItemProgress(static_cast<int>(handled * 100 / count), onlyItem);
        }
        busy.poll();
    });
}

bool FileCommands::permanentDelete(const QStringList& paths, QStringList& failures, BusyScope& busy) {
    const std::int64_t start = c_.services.clock->monotonicMs();
    const int total = static_cast<int>(paths.size());
    for (int i = 0; i < total; ++i) {
        if (stepProgress(busy, i, total, start)) return false;
        const QString& path = paths.at(i);
        if (removeForGood(path, busy, total == 1) != 0) failures << path;
    }
    return true;
}

void FileCommands::cmd_DeleteFiles() {
    const int a = active();
    const int view = viewOf(a);
    if (view == 3) {
        // The library view lists no entries of a file it could mark; the question is all there is.
        c_.services.messages->show(QStringLiteral("Delete FFL Item"), QStringLiteral("Do you want to delete these/this FFL item(s)?"),
                                   Icon::Question, Buttons::YesNo);
        return;
    }
    if (view == 2 && c_.panes->pane(a)->pluginLines().isEmpty()) {
        // A category that lists nothing (in Photoshop mode, or one typed for a change that
        // failed) is taken out of the category list.
        c_.catalogue->removeSelectedCategory(a);
        return;
    }
    const QStringList items = unique(c_.panes->GetSelectedItems(a));
    if (items.isEmpty()) {
        if (view == 1 && c_.panes->GetSingleFolder(a)) cmd_KillDir();
        return;
    }
    const int answer = c_.services.messages->show(
        QStringLiteral("Delete"),
        QStringLiteral("Move %1 file(s) to the trash?").arg(items.size()), Icon::Question, Buttons::YesNo);
    if (answer != AnsYes) return;

    QStringList notTrashed;
    QStringList changed;
    {
        BusyScope busy;
        const std::int64_t start = c_.services.clock->monotonicMs();
        const int total = static_cast<int>(items.size());
        for (int i = 0; i < total; ++i) {
            if (stepProgress(busy, i, total, start)) break;
            const QString& path = items.at(i);
            if (c_.services.desktop->moveToTrash(path)) {
                if (!changed.contains(parentOf(path))) changed << parentOf(path);
            } else {
                notTrashed << path;
            }
        }
        c_.status->StatusDisplayClear();
    }
    QStringList failures;
    if (!notTrashed.isEmpty()) {
        // Never a silent permanent delete: the user decides, and a No keeps every file.
        QString text = QStringLiteral("%1 file(s) could not be moved to the trash:").arg(notTrashed.size());
        for (int i = 0; i < std::min<int>(static_cast<int>(notTrashed.size()), 10); ++i) text += QStringLiteral("\r\n") + notTrashed.at(i);
        text += QStringLiteral("\r\n\r\nDelete them permanently?");
        if (c_.services.messages->show(QStringLiteral("Delete"), text, Icon::Exclamation, Buttons::YesNo) == AnsYes) {
            BusyScope busy;
            permanentDelete(notTrashed, failures, busy);
            c_.status->StatusDisplayClear();
            for (const QString& p : notTrashed)
                if (!failures.contains(p) && !changed.contains(parentOf(p))) changed << parentOf(p);
        }
    }
    for (const QString& f : changed) c_.catalogue->invalidateFolder(f);
    if (!changed.isEmpty()) c_.panes->RefreshFile1(a);
    reportFailures(QStringLiteral("deleted"), failures, 0);
}

void FileCommands::cmd_Kill() {
    const int a = active();
    const int view = viewOf(a);
    if (view == 3) return;
    const QStringList items = unique(c_.panes->GetSelectedItems(a));
    if (items.isEmpty()) {
        if (c_.panes->GetSingleFolder(a) || view != 1) cmd_KillDir();
        return;
    }
    if (c_.services.messages->show(QStringLiteral("Kill"),
                                   QStringLiteral("The file(s) will be erased and won't be put in the trash can.\r"
                                                  "Proceed anyway?"),
                                   Icon::Critical, Buttons::YesNo) != AnsYes)
        return;
    QStringList failures;
    {
        BusyScope busy;
        permanentDelete(items, failures, busy);
        c_.status->StatusDisplayClear();
    }
    QStringList changed;
    for (const QString& p : items)
        if (!QFileInfo(p).exists() && !QFileInfo(p).isSymLink() && !changed.contains(parentOf(p))) changed << parentOf(p);
    for (const QString& f : changed) c_.catalogue->invalidateFolder(f);
    if (!changed.isEmpty()) c_.panes->RefreshFile1(a);
    reportFailures(QStringLiteral("deleted"), failures, 0);
}

void FileCommands::cmd_KillDir() {
    const int a = active();
    if (viewOf(a) != 1) {
        notice(QStringLiteral("Kill Folder only works in File View."));
        return;
    }
    QStringList folders;
    for (const QString& f : c_.panes->GetSelectedFolders(a)) folders << withoutSlash(f);
    folders = unique(folders);
    if (folders.isEmpty()) return;
    if (c_.services.messages->show(QStringLiteral("Kill Folders"),
                                   QStringLiteral("Kill the selected folder(s) and the files they contain?"),
                                   Icon::Critical, Buttons::YesNo) != AnsYes)
        return;
    int failures = 0;
    {
        BusyScope busy;
        const std::int64_t start = c_.services.clock->monotonicMs();
        const int total = static_cast<int>(folders.size());
        for (int i = 0; i < total; ++i) {
            if (stepProgress(busy, i, total, start)) break;
            const QString& folder = folders.at(i);
            // Refuse the root and a folder the home folder lies in: no selection can mean those.
            if (folder == QLatin1String("/") || QDir::homePath().startsWith(folder + QLatin1Char('/')) ||
                QDir::homePath() == folder) {
                ++failures;
                continue;
            }
            // A pane must not stay on a folder that is about to go.
            leaveFolder(folder, parentOf(folder));
            failures += removeForGood(folder, busy, total == 1);
            c_.catalogue->invalidateFolder(parentOf(folder));
        }
        c_.status->StatusDisplayClear();
    }
    c_.panes->RefreshFile1(a);
    if (failures > 0)
        notice(QStringLiteral(" %1 files or folders couldn't be deleted.\rThey are probably used by running applications.")
                   .arg(failures));
}

} // namespace quorvane
