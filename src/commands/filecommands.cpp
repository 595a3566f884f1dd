/*
 * Holds what the file and folder commands share: reading the active pane, asking for a name or a
 * destination, comparing folders, showing progress and reporting. A long run calls stepProgress
 * before each item, stops when it returns true, and gathers its failure lines for one
 * reportFailures call at the end. The progress of a run and that of a single item share one time
 * stamp, so together they keep to one display limit. Context members are used here without a test,
 * so unwired() should be empty before a command runs.
 */
#include "commands/filecommands.h"

#include "browser/form3.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "commands/propertieswindow.h"
#include "core/paths.h"
#include "core/wording.h"
#include "fileops/fileops.h"
#include "platform/busyscope.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "program/folderchooser.h"
#include "program/statusline.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace quorvane {

// The window and the help callback are not asked for, so leaving them unset is not reported. The
// callbacks need bool(...) because std::function converts to bool only explicitly.
QStringList CommandsContext::unwired() const {
    QStringList out;
    auto need = [&out](bool set, const char* name) {
        if (!set) out << QStringLiteral("commands: %1").arg(QLatin1String(name));
    };
    need(services.messages && services.dialogs && services.desktop && services.clock, "services");
    need(state, "state");
    need(panes, "panes");
    need(status, "status line");
    need(catalogue, "catalogue");
    need(chooser, "folder chooser");
    need(bool(presetChooser), "chooser preset");
    need(overwrite, "overwrite question");
    need(bool(passivePaneFolder), "PassivePaneFolder");
    return out;
}

FileCommands::FileCommands(CommandsContext context) : c_(std::move(context)) {}

FileCommands::~FileCommands() = default;

Form3& FileCommands::inputDialog() {
    if (!input_) input_ = new Form3(c_.window, c_.showHelp);
    return *input_;
}

int FileCommands::active() const { return c_.state->Switchy; }

int FileCommands::viewOf(int pane) const { return c_.state->ViewMode.at(static_cast<size_t>(pane)); }

QString FileCommands::folderOf(int pane) const { return c_.panes->pane(pane)->folder(); }

void FileCommands::notice(const QString& text, const QString& title) {
    c_.services.messages->show(title, text, Icon::Exclamation);
}

std::optional<QString> FileCommands::askName(const QString& caption, const QString& text, bool mustBePlain) {
    Form3& f = inputDialog();
    f.setWindowTitle(caption);
    // The dialog is reused, so the text of the previous question has to be replaced each time.
    f.Text1->setText(text);
    if (!f.ask(*c_.services.dialogs)) return std::nullopt;
    const QString name = f.Text1->text();
    if (mustBePlain && !fileops::isPlainName(name.toStdString())) {
        notice(QStringLiteral("\"%1\" is not a valid name.\r\n").arg(name) + QString::fromLatin1(paths::kPlainNameRule));
        return std::nullopt;
    }
    return name;
}

// Both panes' folders compared as the file system sees them (links and ".." resolved); case
// counts, as it does on this system.
static QString canonical(const QString& folder) {
    // Resolved by its bytes: the toolkit's own resolution turns a link target's bytes that are not
    // valid UTF-8 into U+FFFD, which names another folder.
    const std::string c = fileops::canonicalPath(fsBytes(folder));
    // When no resolved path comes back, the cleaned text stands in: "/a/b/../c" becomes "/a/c"
    // without links being followed.
    return c.empty() ? QDir::cleanPath(folder) : fsDecode(c);
}

// The slash added to the folder keeps "/a/bc" from counting as inside "/a/b". The root already
// ends in one and gets no second.
bool FileCommands::inside(const QString& path, const QString& folder) {
    const QString p = canonical(path), f = canonical(folder);
    return p == f || p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

// Call this while the folder still exists: the comparison resolves links, which cannot be done for
// a folder that is gone.
void FileCommands::leaveFolder(const QString& folder, const QString& to) {
    for (int p = 0; p < 2; ++p)
        if (inside(folderOf(p), folder)) c_.panes->pane(p)->setFolder(to);
}

// A refused call leaves the stamp alone, so the wait runs from the last display: shown at 1000 ms,
// a call at 1099 is refused and one at 1100 accepted.
bool FileCommands::statusDue(bool first) {
    const std::int64_t now = c_.services.clock->monotonicMs();
    if (!first && now - statusShownMs_ < 100) return false;
    statusShownMs_ = now;
    return true;
}

void FileCommands::showItemProgress(int percent, bool onlyItem) {
    c_.status->setStatusLabel(QStringLiteral("%1 %").arg(percent));
    if (onlyItem) c_.status->Progressbar(percent);
}

// The hook runs before the poll, so a stop asked for in it takes effect before this item is
// touched. A run of one item shows no step count, which leaves the display to showItemProgress.
bool FileCommands::stepProgress(BusyScope& busy, int index, int total, std::int64_t start) {
    if (beforeEachFile) beforeEachFile(index, busy);
    if (total > 1 && statusDue(index == 0)) c_.status->StatusDisplay(index + 1, total, start);
    return busy.poll();
}

bool FileCommands::chooseDestination(const QString& dropTarget) {
    const bool passiveOnly = c_.passivePaneFolder();
    for (;;) {
        if (!passiveOnly) {
            // Set again in every round, so the drop's folder is offered anew after a refused
            // choice.
            if (!dropTarget.isEmpty()) c_.presetChooser(dropTarget);
            if (c_.chooser->SelectFolder(active(), false).folder.isEmpty()) return false;
        }
        // As the file system sees them: letter case counts here, links and ".." do not.
        if (canonical(folderOf(active())) != canonical(folderOf(1 - active()))) return true;
        notice(QStringLiteral("The source folder is identical to the destination folder!\r\n"
                              "Please select a different folder."));
        // Without the chooser another round would compare the same two folders and show the
        // message without end.
        if (passiveOnly) return false;
    }
}

// Says nothing if there are no failures, skips or note. Otherwise the parts come in that order,
// separated by a blank line only where something precedes them. The noun's plural is made by
// adding "s", so it must be one that allows this.
void FileCommands::reportFailures(const QString& what, const QStringList& lines, int sameFileSkips, const QString& note,
                                  const QString& noun) {
    if (lines.isEmpty() && sameFileSkips == 0 && note.isEmpty()) return;
    const auto counted = [&noun](qsizetype n) {
        return QString::fromStdString(wording::counted(n, noun.toStdString(), noun.toStdString() + "s"));
    };
    QString text;
    if (!lines.isEmpty()) {
        text = QStringLiteral("%1 could not be %2:").arg(counted(lines.size()), what);
        // The heading counts all failures, the list stops at ten: 12 lines give "12 files", ten of
        // them and "...".
        const int shown = std::min<int>(static_cast<int>(lines.size()), 10);
        for (int i = 0; i < shown; ++i) text += QStringLiteral("\r\n") + lines.at(i);
        if (shown < lines.size()) text += QStringLiteral("\r\n...");
    }
    if (!note.isEmpty()) {
        if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
        text += note;
    }
    if (sameFileSkips > 0) {
        if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("%1 %2 skipped: the target is the file itself.")
                    .arg(counted(sameFileSkips), sameFileSkips == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
    notice(text, QStringLiteral("Error"));
}

void FileCommands::cmd_FileInformation() {
    const int p = active();
    const QString item = c_.panes->GetSingleItem(p);
    if (!item.isEmpty()) {
        showProperties(item);
        return;
    }
    // Outside the File View no folder is selected: nothing to show.
    if (const auto folder = c_.panes->GetSingleFolder(p)) showProperties(*folder);
}

void FileCommands::showProperties(const QString& path) {
    QString clean = path;
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))) clean.chop(1);
    if (hasRawBytes(clean)) {
        // The window reads the entry through the toolkit, which would show another file.
        notice(notUtf8Refusal(clean, QStringLiteral("shown")), QStringLiteral("Properties"));
        return;
    }
    // exists() follows links and is false for one whose target is missing; the second test lets
    // such a link still be shown.
    if (!QFileInfo(clean).exists() && !QFileInfo(clean).isSymLink()) {
        notice(clean + QStringLiteral(": it is no longer there."), QStringLiteral("Properties"));
        return;
    }
    PropertiesWindow window(clean, c_.window);
    c_.services.dialogs->exec(window);
}

} // namespace quorvane
