// Delete (to the trash), kill (for good) and kill folders.
#include "commands/filecommands.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "core/wording.h"
#include "fileops/fileops.h"
#include "platform/busyscope.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/statusline.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace quorvane {

namespace {

// Each path once, in the order of its first place (linear: the list keeps a hash of those seen).
QStringList unique(QStringList paths) {
    // An empty path goes first, so no command acts on one. Duplicates are compared as text: "/a/b"
    // and "/a/b/" would both stay, so callers with folder paths cut the slashes beforehand.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths;
}

// The size test keeps the root: "/a/b//" becomes "/a/b", but "/" stays "/".
QString withoutSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

// The slash has to go first: QFileInfo takes "/a/b/" as an empty name in "/a/b" and would return
// the folder itself, not "/a".
QString parentOf(const QString& path) { return QFileInfo(withoutSlash(path)).absolutePath(); }

} // namespace

// Counts the tree first, so that the callback can turn the number of entries handled into a
// percentage: 50 of 200 gives 25.
fileops::Removal FileCommands::removeForGood(const QString& path, BusyScope& busy, bool onlyItem) {
    const std::string p = fsBytes(path); // the entry's own bytes, also for a name not in UTF-8
    const long long count = fileops::countTree(p);
    // With nothing counted there is no percentage to show, and the division below would be by
    // zero.
    if (count == 0) return fileops::removeTree(p);
    bool shown = false;
    return fileops::removeTree(p, [&](long long handled) {
        // The first callback shows its figure at once, the later ones only when the status line is
        // due again.
        if (statusDue(!shown)) {
            shown = true;
            showItemProgress(static_cast<int>(handled * 100 / count), onlyItem);
        }
        // The result is not used, so a removal once begun is not broken off from here; runs stop
        // between entries, in stepProgress.
        busy.poll();
    });
}

// The description is made from the path's bytes and becomes displayable text only as the last
// step.
QString FileCommands::removalLine(const QString& path, const fileops::Removal& r) {
    return shownName(fsDecode(fileops::describe(fsBytes(path), r)));
}

// A failure does not end the run; the next path is still tried. Both lists are added to, never
// cleared, so a caller can pass lists that already hold entries from an earlier step. Stopped
// before index 2 of 5 paths, it returns 3: the current path counts as not reached.
int FileCommands::permanentDelete(const QStringList& paths, QStringList& removed, QStringList& failures, BusyScope& busy) {
    const std::int64_t start = c_.services.clock->monotonicMs();
    const int total = static_cast<int>(paths.size());
    for (int i = 0; i < total; ++i) {
        if (stepProgress(busy, i, total, start)) return total - i;
        const QString& path = paths.at(i);
        const fileops::Removal r = removeForGood(path, busy, total == 1);
        if (r.ok()) removed << path;
        else failures << removalLine(path, r);
    }
    return 0;
}

namespace {

QString files(qsizetype n) { return QString::fromStdString(wording::counted(n, "file", "files")); }

// What Esc left of a run: said after the failures, so no file is passed over in silence.
QString stoppedNote(int notReached) {
    // An empty note lets reportFailures stay silent when nothing else went wrong.
    if (notReached == 0) return {};
    return QStringLiteral("Esc stopped the run: %1 not reached %2.")
        .arg(QString::fromStdString(wording::counted(notReached, "entry", "entries")),
             notReached == 1 ? QStringLiteral("is as it was") : QStringLiteral("are as they were"));
}

} // namespace

// Works in two passes: each entry is offered to the trash, then those it refused are deleted for
// good if the user agrees. Both passes fill the same lists and the same count, so the folders are
// refreshed and the failures told once, at the end.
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
        // A single selected folder is handed to the kill command, which asks its own question and
        // does not use the trash.
        if (view == 1 && c_.panes->GetSingleFolder(a)) cmd_KillDir();
        return;
    }
    const int answer = c_.services.messages->show(QStringLiteral("Delete"),
                                                  QStringLiteral("Move %1 to the trash?").arg(files(items.size())),
                                                  Icon::Question, Buttons::YesNo);
    if (answer != AnsYes) return;

    QStringList notTrashed;     // paths the trash did not take
    QStringList notTrashedWhy;  // the same, as the question lists them
    QStringList removed;        // trashed, or deleted for good below
    QStringList failures;       // every selected entry that stayed, with its reason
    int notReached = 0;
    {
        // The block ends the busy scope before the question about the refused files is asked.
        BusyScope busy;
        const std::int64_t start = c_.services.clock->monotonicMs();
        const int total = static_cast<int>(items.size());
        for (int i = 0; i < total; ++i) {
            if (stepProgress(busy, i, total, start)) {
                notReached = total - i;
                break;
            }
            const QString& path = items.at(i);
            // Tested before the trash is tried, so an entry that has vanished since it was
            // selected goes straight to the failures and is not offered for permanent deletion.
            // The result is filled in by hand to give its line the same wording as a failed
            // removal.
            if (!fileops::entryExists(fsBytes(path))) {
                fileops::Removal gone;
                gone.left = 1;
                gone.first = {fileops::Status::NotFound, ENOENT, fileops::Where::Source};
                gone.firstAt = fsBytes(path);
                failures << removalLine(path, gone);
            } else if (QString why; c_.services.desktop->moveToTrash(path, &why)) {
                removed << path;
            } else {
                // The two lists grow together: one keeps the real paths for the second pass, the
                // other the text for the question.
                notTrashed << path;
                notTrashedWhy << (why.isEmpty() ? shownName(path) : QStringLiteral("%1: %2").arg(shownName(path), why));
            }
        }
        c_.status->StatusDisplayClear();
    }
    if (!notTrashed.isEmpty()) {
        // Never a silent permanent delete: the user decides, and a No keeps every file.
        QString text = QStringLiteral("%1 could not be moved to the trash:").arg(files(notTrashed.size()));
        // With 12 refused files the heading says 12, ten are listed and "..." stands for the other
        // two.
        for (int i = 0; i < std::min<int>(static_cast<int>(notTrashedWhy.size()), 10); ++i) text += QStringLiteral("\r\n") + notTrashedWhy.at(i);
        if (notTrashedWhy.size() > 10) text += QStringLiteral("\r\n...");
        text += notTrashed.size() == 1 ? QStringLiteral("\r\n\r\nDelete it permanently?")
                                       : QStringLiteral("\r\n\r\nDelete them permanently?");
        // A No adds nothing to the failures, as the question has already told of these files.
        if (c_.services.messages->show(QStringLiteral("Delete"), text, Icon::Exclamation, Buttons::YesNo) == AnsYes) {
            BusyScope busy;
            // Added, not assigned, because Esc may have stopped the first pass too: 4 entries left
            // there and 1 here are reported as 5.
            notReached += permanentDelete(notTrashed, removed, failures, busy);
            c_.status->StatusDisplayClear();
        }
    }
    // Each parent folder once, and only for entries that really went: "/a/x", "/a/y" and "/b/z"
    // give "/a" and "/b". If nothing was removed, no folder is invalidated and the pane is not
    // refreshed.
    QStringList changed;
    for (const QString& p : removed)
        if (!changed.contains(parentOf(p))) changed << parentOf(p);
    for (const QString& f : changed) c_.catalogue->invalidateFolder(f);
    if (!changed.isEmpty()) c_.panes->RefreshFile1(a);
    reportFailures(QStringLiteral("deleted"), failures, 0, stoppedNote(notReached));
}

// The same closing steps as the delete command, but with a single pass that goes past the trash,
// so its one question is the only chance to back out.
void FileCommands::cmd_Kill() {
    const int a = active();
    const int view = viewOf(a);
    if (view == 3) return;
    const QStringList items = unique(c_.panes->GetSelectedItems(a));
    if (items.isEmpty()) {
        // Outside the File View the call is made for its message, as cmd_KillDir refuses to work
        // there.
        if (c_.panes->GetSingleFolder(a) || view != 1) cmd_KillDir();
        return;
    }
    if (c_.services.messages->show(QStringLiteral("Kill"),
                                   QStringLiteral("The file(s) will be erased and won't be put in the trash can.\r"
                                                  "Proceed anyway?"),
                                   Icon::Critical, Buttons::YesNo) != AnsYes)
        return;
    QStringList removed;
    QStringList failures;
    int notReached = 0;
    {
        BusyScope busy;
        notReached = permanentDelete(items, removed, failures, busy);
        c_.status->StatusDisplayClear();
    }
    QStringList changed;
    for (const QString& p : removed)
        if (!changed.contains(parentOf(p))) changed << parentOf(p);
    for (const QString& f : changed) c_.catalogue->invalidateFolder(f);
    if (!changed.isEmpty()) c_.panes->RefreshFile1(a);
    reportFailures(QStringLiteral("deleted"), failures, 0, stoppedNote(notReached));
}

void FileCommands::cmd_KillDir() {
    const int a = active();
    if (viewOf(a) != 1) {
        notice(QStringLiteral("Kill Folder only works in File View."));
        return;
    }
    QStringList folders;
    // Slashes are cut before duplicates are dropped, so "/a/b/" and "/a/b" are one folder. The
    // home folder test below also relies on this, as it adds the slash itself.
    for (const QString& f : c_.panes->GetSelectedFolders(a)) folders << withoutSlash(f);
    folders = unique(folders);
    if (folders.isEmpty()) return;
    if (c_.services.messages->show(QStringLiteral("Kill Folders"),
                                   QStringLiteral("Kill the selected folder(s) and the files they contain?"),
                                   Icon::Critical, Buttons::YesNo) != AnsYes)
        return;
    QStringList failures;
    int notReached = 0;
    {
        BusyScope busy;
        const std::int64_t start = c_.services.clock->monotonicMs();
        const int total = static_cast<int>(folders.size());
        for (int i = 0; i < total; ++i) {
            if (stepProgress(busy, i, total, start)) {
                notReached = total - i;
                break;
            }
            const QString& folder = folders.at(i);
            // Refuse the root and a folder the home folder lies in: no selection can mean those.
            if (folder == QLatin1String("/") || QDir::homePath().startsWith(folder + QLatin1Char('/')) ||
                QDir::homePath() == folder) {
                // With the home folder "/home/u", "/home" is refused because "/home/u" starts with
                // "/home/", while "/ho" is not caught. The root needs its own test: with a slash
                // added it would be "//". A refusal is reported like a failure, and the run goes
                // on.
                failures << folder + QStringLiteral(": the root folder and the folders that hold the home folder are never deleted");
                continue;
            }
            // A pane must not stay on a folder that is about to go.
            leaveFolder(folder, parentOf(folder));
            const fileops::Removal r = removeForGood(folder, busy, total == 1);
            if (!r.ok()) failures << removalLine(folder, r);
            // Done after a failed removal too, since part of the tree may already be gone.
            c_.catalogue->invalidateFolder(parentOf(folder));
        }
        c_.status->StatusDisplayClear();
    }
    // Refreshed whatever the outcome: a failed removal may have taken some entries, and the pane
    // may have been moved to the parent folder.
    c_.panes->RefreshFile1(a);
    reportFailures(QStringLiteral("deleted"), failures, 0, stoppedNote(notReached), QStringLiteral("folder"));
}

} // namespace quorvane
