// Rename files and folders, create a folder, move a folder.
#include "commands/filecommands.h"

#include "browser/filelistmodel.h"
#include "browser/filelistview.h"
#include "browser/form3.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "browser/saferename.h"
#include "core/paths.h"
#include "fileops/fileops.h"
#include "fileops/transfer.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "program/catalogue.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>


namespace quorvane {

namespace {

// Chops every trailing slash but leaves a lone "/" standing: "/a//" becomes "/a", and "/" and an
// empty path come back unchanged. Paths are compared in this form below, so "/a" and "/a/" count
// as the same folder.
QString withoutSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

// The slash has to go first, because QFileInfo finds no file name in "/a/b/". For the root the
// result is still empty.
QString nameOf(const QString& path) { return QFileInfo(withoutSlash(path)).fileName(); }
QString parentOf(const QString& path) { return QFileInfo(withoutSlash(path)).absolutePath(); }

// The new name of a file in a multi-rename: its name up to and including the first "." plus
// the text; a name without "." becomes the text.
QString withNewEnding(const QString& name, const QString& text) {
    // The first dot counts, not the last: "a.tar.gz" with "zip" becomes "a.zip", and ".profile"
    // with "txt" becomes ".txt". "README" has no dot and becomes "txt".
    const int dot = static_cast<int>(name.indexOf(QLatin1Char('.')));
    return dot < 0 ? text : name.left(dot + 1) + text;
}

} // namespace

// What is selected decides the way: no file hands over to cmd_RenameFolder, one file in a shown
// list opens the list's editor, one file otherwise gets a box, and several files get a common new
// ending. Only the last two reach the invalidation and refresh at the end.
void FileCommands::cmd_Rename() {
    const int a = active();
    if (viewOf(a) != 1) {
        notice(QStringLiteral("Rename only works in File View."));
        return;
    }
    const QStringList items = c_.panes->GetSelectedItems(a);
    if (items.isEmpty()) {
        if (c_.panes->GetSingleFolder(a)) cmd_RenameFolder();
        return;
    }
    Pane* pane = c_.panes->pane(a);
    const QString folder = pane->folderPath();
    if (items.size() == 1 && pane->listShown()) {
        // The list's own editor; the browser applies the typed name safely.
        const std::vector<int> rows = pane->selectedRows();
        QAbstractItemView* view = pane->ListView1->current();
        // The selected rows can include rows that are not files, so the editor is opened only on a
        // row of kind File.
        for (int r : rows)
            if (pane->model()->kind(r) == RowKind::File) view->edit(pane->model()->index(r, 0));
        return;
    }
    if (items.size() == 1) {
        const QString from = items.first();
        // The box shows a name that is not valid UTF-8 with U+FFFD; kept as shown it is unchanged.
        const auto name = askName(QStringLiteral("Rename File"), shownName(nameOf(from)));
        if (!name || *name == shownName(nameOf(from))) return;
        // The first try passes false, so a name already in use comes back as TargetExists and
        // nothing is replaced. Only an OK to the question leads to the second try with true.
        RenameResult r = renameEntry(folder, nameOf(from), *name, false);
        if (r.outcome == RenameOutcome::TargetExists) {
            // The file of that name is replaced by renaming over it, never deleted first.
            if (c_.services.messages->show(QStringLiteral("Overwrite?"), QStringLiteral("Overwrite ") + *name + QStringLiteral(" ?"),
                                           Icon::Exclamation, Buttons::OKCancel) != AnsOK)
                return;
            r = renameEntry(folder, nameOf(from), *name, true);
        }
        if (r.outcome == RenameOutcome::InvalidName || r.outcome == RenameOutcome::Failed) {
            notice(QStringLiteral("%1 could not be renamed: %2").arg(shownName(from), r.error), QStringLiteral("Error"));
            return;
        }
    } else {
        const QString current = shownName(nameOf(c_.panes->GetSingleItem(a)));
        // One item's name supplies the suggestion, cut after its first dot to match withNewEnding:
        // "photo.old.jpg" offers "old.jpg".
        const int dot = static_cast<int>(current.indexOf(QLatin1Char('.')));
        const auto text = askName(QStringLiteral("Rename File Extension"), dot < 0 ? current : current.mid(dot + 1), false);
        if (!text) return;
        QStringList failures;
        bool notPlain = false; // the rule a name keeps is told once, after the files
        for (const QString& from : items) {
            const QString newName = withNewEnding(nameOf(from), *text);
            // A name that stays the same is no failure, but a rename that refuses existing targets
            // would report it as one.
            if (newName == nameOf(from)) continue;
            if (!fileops::isPlainName(newName.toStdString())) {
                failures << QStringLiteral("%1: \"%2\" is not a valid name").arg(shownName(from), shownName(newName));
                notPlain = true;
                continue;
            }
            // Two files can end up with the same new name: "a.txt" and "a.bak" both become
            // "a.jpg". The second rename is then refused and listed as a failure, and that file
            // keeps its old name. The loop goes on, so one refusal does not hold up the rest.
            const fileops::Result r = fileops::renameNoReplace(fsBytes(from), fsBytes(parentOf(from) + QLatin1Char('/') + newName));
            if (!r.ok()) failures << QStringLiteral("%1: %2").arg(shownName(from), QString::fromStdString(fileops::describe(r)));
        }
        reportFailures(QStringLiteral("renamed"), failures, 0,
                       notPlain ? QString::fromLatin1(paths::kPlainNameRule) : QString());
    }
    // Reached even if some renames failed, since others in the same run may have changed the
    // folder.
    c_.catalogue->invalidateFolder(withoutSlash(folder));
    c_.panes->RefreshFile1(a);
}

// Also called by cmd_Rename when no file is selected. Unlike the rename of a single file it offers
// no overwriting: a name already in use ends in the error notice.
void FileCommands::cmd_RenameFolder() {
    const int a = active();
    if (viewOf(a) != 1) {
        notice(QStringLiteral("Rename Folder only works in File View!"));
        return;
    }
    const auto selected = c_.panes->GetSingleFolder(a);
    // The root is refused because it has neither a name to change nor a parent to hold a new one.
    if (!selected || withoutSlash(*selected) == QLatin1String("/")) {
        notice(QStringLiteral("Please select a folder!"));
        return;
    }
    const QString from = withoutSlash(*selected);
    const auto name = askName(QStringLiteral("Rename folder"), shownName(nameOf(from)));
    if (!name || *name == shownName(nameOf(from))) return;
    const QString to = parentOf(from) + QLatin1Char('/') + *name;
    const fileops::Result r = fileops::renameNoReplace(fsBytes(from), fsBytes(to));
    if (!r.ok()) {
        notice(QStringLiteral("%1 could not be renamed to %2: %3").arg(shownName(from), *name, QString::fromStdString(fileops::describe(r))),
               QStringLiteral("Error"));
        return;
    }
    // A pane that showed the folder (or a folder inside it) follows it to its new name.
    for (int p = 0; p < 2; ++p) {
        const QString shown = withoutSlash(folderOf(p));
        // The added slash keeps a sibling out. When "/a/b" becomes "/a/c", a pane on "/a/b/x" goes
        // to "/a/c/x", while one on "/a/bc" stays. For the folder itself mid() yields an empty
        // rest.
        if (shown == from || shown.startsWith(from + QLatin1Char('/'))) c_.panes->pane(p)->setFolder(to + shown.mid(from.size()));
    }
    c_.catalogue->invalidateFolder(parentOf(from));
    c_.panes->RefreshFile1(a);
}

void FileCommands::cmd_MakeDir() {
    const int a = active();
    if (viewOf(a) != 1) {
        notice(QStringLiteral("Create Folder only works in File View."));
        return;
    }
    const auto name = askName(QStringLiteral("Enter name for new folder"), QStringLiteral("New"));
    if (!name) return;
    // Name and folder are joined without a separator, so this relies on folderPath() ending in
    // "/".
    const QString path = c_.panes->pane(a)->folderPath() + *name;
    // mkdir makes one level only and returns false for a folder that exists already, so nothing
    // present is touched.
    if (!QDir().mkdir(path)) {
        c_.services.messages->show(QStringLiteral("Error"), QStringLiteral("Can't create new folder.\rFolder may exist already."),
                                   Icon::Exclamation);
        return;
    }
    c_.catalogue->invalidateFolder(c_.panes->pane(a)->folder());
    c_.panes->RefreshFile1(a);
}

// Moves the active pane's single folder into the target, or into the other pane's folder if the
// target is empty or is the source itself. The move is one rename that never replaces anything, so
// it either happens whole or leaves the source where it was.
void FileCommands::cmd_MoveDir(const QString& target) {
    const int a = active();
    if (viewOf(a) != 1) {
        notice(QStringLiteral("Move Folder only works in File View!"));
        return;
    }
    const QString title = QStringLiteral("Move Folder");
    if (withoutSlash(folderOf(a)) == withoutSlash(folderOf(1 - a))) {
        notice(QStringLiteral("The source folder is identical to the destination folder."), title);
        return;
    }
    const QString source = withoutSlash(c_.panes->GetSingleFolder(a).value_or(QString()));
    if (source.isEmpty() || source == QLatin1String("/")) {
        notice(QStringLiteral("No Source Folder selected."), title);
        return;
    }
    QString destFolder = withoutSlash(target);
    // Letter case counts: "case" is another folder than "Case".
    if (destFolder.isEmpty() || destFolder == source) destFolder = withoutSlash(folderOf(1 - a));
    // The root is turned into an empty string so that the join gives "/Pack" and not "//Pack".
    const QString dest = (destFolder == QLatin1String("/") ? QString() : destFolder) + QLatin1Char('/') + nameOf(source);
    if (inside(destFolder, source)) {
        notice(QStringLiteral("%1 cannot be moved into itself or into one of its own subfolders.").arg(shownName(source)), title);
        return;
    }
    if (c_.services.messages->show(title, QStringLiteral("Move  %1/  to  %2/  ?").arg(shownName(source), shownName(dest)), Icon::Question,
                                   Buttons::YesNo) != AnsYes)
        return;
    const fileops::Result r = fileops::renameNoReplace(fsBytes(source), fsBytes(dest));
    // A rename cannot cross file systems. This status and Exists are taken out before the general
    // failure because each has its own message.
    if (r.status == fileops::Status::CrossDevice) {
        notice(QStringLiteral("Move Folder works only within the same drive.\r\nPlease use the Copy command."), title);
        return;
    }
    if (r.status == fileops::Status::Exists) {
        notice(QStringLiteral("%1 exists already.").arg(shownName(dest)), title);
        return;
    }
    if (!r.ok()) {
        // Said of the side that refused, as Copy and Move say it: the target's folder, or the
        // folder the source lies in.
        notice(shownName(fsDecode(fileops::describe(fileops::TransferFailure{fsBytes(source), fsBytes(dest), r}))),
               QStringLiteral("Error"));
        return;
    }
    leaveFolder(source, parentOf(source));
    // Both ends have changed: the source's parent lost an entry and the destination folder gained
    // one.
    c_.catalogue->invalidateFolder(parentOf(source));
    c_.catalogue->invalidateFolder(destFolder);
    c_.panes->RefreshBoth(a);
}

} // namespace quorvane
