// Copy and move of the active pane's selected files.
#include "commands/filecommands.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "platform/busyscope.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/statusline.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

namespace {

// Keeps the order of the list.
std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& s : list) out.push_back(fsBytes(s)); // each entry's own bytes
    return out;
}

QString withoutSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString parentOf(const std::string& path) { return QFileInfo(fsDecode(path)).absolutePath(); }

} // namespace

// Runs the whole copy or move before it returns; fileops::transfer reports back through the three
// hooks. They capture locals of this function by reference, so they must not be kept or called
// after it ends. The session and the busy scope last exactly as long as the run.
fileops::TransferRun FileCommands::runTransfer(fileops::TransferKind kind, const QStringList& items,
                                               const QString& folder) {
    ff::OverwriteSession session(*c_.overwrite);
    BusyScope busy;
    const std::int64_t start = c_.services.clock->monotonicMs();
    fileops::TransferHooks hooks;
    hooks.existing = [this](const std::string& source, const std::string& target) {
        // Only 0 replaces the existing file and only 4 ends the run. Any other answer skips the
        // file, so an unexpected value cannot overwrite anything.
        switch (c_.overwrite->OverwriteCheck(source, target)) {
        case 0: return fileops::Existing::Replace;
        case 4: return fileops::Existing::Cancel;
        default: return fileops::Existing::Skip;
        }
    };
    int files = 0;
    bool fileShown = false; // this file's progress is on the status line
    hooks.stop = [&](int index, int total) {
        // The total is kept for the progress hook, which is told only about bytes and needs to
        // know whether this is the only file.
        files = total;
        fileShown = false;
        return stepProgress(busy, index, total, start);
    };
    // A big file shows how far it is, on the bar too when it is the only one, and keeps the
    // window painting; Esc is taken after it.
    hooks.progress = [&](long long written, long long size) {
        // The argument is true until this file's progress has been shown once. The flag is cleared
        // again in the stop hook.
        if (statusDue(!fileShown)) {
            fileShown = true;
            // 300 of 1200 bytes gives 25. A size of 0 counts as 100, which also avoids dividing by
            // zero.
            showItemProgress(static_cast<int>(size > 0 ? written * 100 / size : 100), files == 1);
        }
        busy.poll();
    };
    fileops::TransferRun run = fileops::transfer(kind, toStd(items), fsBytes(folder), hooks);
    // The status line is cleared however the run ended, cancelled or with failures.
    c_.status->StatusDisplayClear();
    c_.status->setStatusLabel(QString());
    return run;
}

static QStringList failureLines(const fileops::TransferRun& run) {
    QStringList lines;
    for (const fileops::TransferFailure& f : run.failed) lines << shownName(fsDecode(fileops::describe(f)));
    return lines;
}

void FileCommands::cmd_CopyFiles() {
    const int a = active();
    if (viewOf(a) == 3) {
        notice(QStringLiteral("Copy only work in File and Plugin View!"));
        return;
    }
    const QStringList items = c_.panes->GetSelectedItems(a);
    if (items.isEmpty()) {
        notice(QStringLiteral("Please select one or more files."));
        return;
    }
    if (!chooseDestination({})) return;
    // Read only after chooseDestination has returned true, so it is the folder the other pane
    // holds at that moment.
    const QString dest = folderOf(1 - a);
    const fileops::TransferRun run = runTransfer(fileops::TransferKind::Copy, items, dest);
    // If nothing was copied, the folder is unchanged and the panes are left alone. Failures are
    // reported in either case, after the refresh.
    if (!run.done.empty()) {
        c_.catalogue->invalidateFolder(dest);
        c_.panes->RefreshFile1C(a);
    }
    reportFailures(QStringLiteral("copied"), failureLines(run), static_cast<int>(run.sameFile.size()));
}

void FileCommands::cmd_MoveFiles(const QString& target) {
    const int a = active();
    if (viewOf(a) == 3) {
        notice(QStringLiteral("Move only works in File and Plugin View!"));
        return;
    }
    if (hasRawBytes(target)) {
        // A drop on a folder whose name is not valid UTF-8: the folder chooser takes it as text.
        notice(notUtf8Refusal(withoutSlash(target), QStringLiteral("the target of a drop")), QStringLiteral("Move"));
        return;
    }
    const QStringList items = c_.panes->GetSelectedItems(a);
    // Without selected files the command moves a folder. A given target is passed on; otherwise
    // the pane's own folder is, which cmd_MoveDir reads as a move to the other pane's folder.
    if (items.isEmpty()) {
        QString folder = target;
        if (folder.isEmpty()) folder = c_.panes->GetSingleFolder(a).value_or(QString());
        if (!folder.isEmpty()) cmd_MoveDir(folder);
        return;
    }
    if (!chooseDestination(target)) return;
    const QString dest = target.isEmpty() ? folderOf(1 - a) : target;
    const fileops::TransferRun run = runTransfer(fileops::TransferKind::Move, items, dest);
    if (!run.done.empty()) {
        // Collects each folder that changed once: the destination, then the parents of the files
        // that really moved. Three files moved from "/a" to "/b" give "/b" and "/a".
        QStringList changed{dest};
        for (const std::string& s : run.done) {
            const QString from = parentOf(s);
            if (!changed.contains(from)) changed << from;
        }
        for (const QString& f : changed) c_.catalogue->invalidateFolder(f);
        c_.panes->RefreshBoth(a);
    }
    reportFailures(QStringLiteral("moved"), failureLines(run), static_cast<int>(run.sameFile.size()));
}

} // namespace quorvane
