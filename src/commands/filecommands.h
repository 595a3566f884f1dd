#pragma once
// The file and folder commands on the active pane's selection: copy and move into the passive
// pane's folder (also drops), delete to the trash, kill, rename, and the folder commands. Every
// file operation goes through src/fileops, so nothing is replaced unasked, nothing is written
// onto itself, and every failure is counted and reported once at the end.
#include "ffformats/overwrite.h"
#include "fileops/fileops.h"
#include "fileops/transfer.h"
#include "platform/services.h"
#include "program/filecommands.h"

#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>


class QWidget;

namespace quorvane {

class BusyScope;
class Form3;
class IFolderChooser;
class IPluginCatalogue;
class IStatusLine;
class Panes;
struct AppState;

// What the commands need of the rest of the program; unwired() names what is not set.
struct CommandsContext {
    Services services;
    AppState* state = nullptr;     // Switchy and ViewMode
    Panes* panes = nullptr;        // the selection, the panes' folders and their refreshes
    QWidget* window = nullptr;     // owner of the input dialog and the properties window
    IStatusLine* status = nullptr; // progress of long runs
    IPluginCatalogue* catalogue = nullptr; // invalidateFolder for every folder changed
    IFolderChooser* chooser = nullptr;
    // A drop's folder offered first in the chooser, whose OK then leaves the panes alone.
    std::function<void(const QString& firstEntry)> presetChooser;
    ff::OverwriteChecker* overwrite = nullptr; // the program's one overwrite question
    std::function<bool()> passivePaneFolder;   // the setting "PassivePaneFolder"
    std::function<void(const QString& page)> showHelp;

    QStringList unwired() const;
};

class FileCommands final : public IFileCommands {
public:
    explicit FileCommands(CommandsContext context);
    ~FileCommands() override;

    void cmd_CopyFiles() override;
    void cmd_MoveFiles(const QString& target) override;
    void cmd_DeleteFiles() override;
    void cmd_Kill() override;
    void cmd_Rename() override;
    void cmd_KillDir() override;
    void cmd_RenameFolder() override;
    void cmd_MakeDir() override;
    void cmd_MoveDir(const QString& target) override;
    void cmd_FileInformation() override;
    void showProperties(const QString& path) override;

    // The zip program's commands and the clean-up of the program's own temporary folder (their
    // menu items are hidden). The zip program runs without a shell, in the active pane's folder,
    // and without blocking the window; zipProcess() is the last one started.
    // Edit > "Select All" (toggle false) and "Toggle Select" (true): every entry of the active
    // pane's visible list, in the File View's detailed list only the files.
    void cmd_SelectAll(bool toggle);
    void cmd_AddToZip();
    void cmd_TestZip();
    void cmd_ClearTmp();
    QProcess* zipProcess() const { return zip_; }
    // The zip program (Debian's "zip" found on PATH unless set).
    QString zipProgram = QStringLiteral("zip");

    const CommandsContext& context() const { return c_; }
    // The input dialog the commands ask names with (made on first use).
    Form3& inputDialog();

    // Called before each file of a long run, with the run's busy scope: tests stop a run here
    // as Esc would.
    std::function<void(int index, BusyScope& busy)> beforeEachFile;

private:
    int active() const;
    int viewOf(int pane) const;
    QString folderOf(int pane) const;
    // Asks a name in the input dialog; empty optional when cancelled. A name that is not plain
    // is refused with a message (and counts as cancelled).
    std::optional<QString> askName(const QString& caption, const QString& text, bool mustBePlain = true);
    void notice(const QString& text, const QString& title = {});
    // Whether `path` is `folder` or lies inside it, as the file system sees them.
    static bool inside(const QString& path, const QString& folder);
    // Every pane showing `folder` or a folder inside it moves to `to`.
    void leaveFolder(const QString& folder, const QString& to);
    // Polls Esc and shows the progress; true when the run should stop.
    bool stepProgress(BusyScope& busy, int index, int total, std::int64_t start);
    // Whether the status line is shown now: always when `first`, else at most ten times a second,
    // so painting never slows down a run of many small files.
    bool statusDue(bool first);
    // One item's own progress on the status line ("NN %"), on the bar too when it is the only one.
    void showItemProgress(int percent, bool onlyItem);
    // Removes a file, or a folder and everything in it, for good, by the entry's own bytes. A
    // folder's removal keeps the window painting and shows how far it is.
    fileops::Removal removeForGood(const QString& path, BusyScope& busy, bool onlyItem);
    // A removal's failure as a line of the report.
    static QString removalLine(const QString& path, const fileops::Removal& r);
    bool chooseDestination(const QString& dropTarget);
    // One box for a command's failures: the count of `noun`s, up to ten lines, then `note` (told
    // once); a note alone is told too.
    void reportFailures(const QString& what, const QStringList& lines, int sameFileSkips, const QString& note = {},
                        const QString& noun = QStringLiteral("file"));
    // Copies or moves the files into folder, asking the overwrite question, showing progress
    // and stopping on Esc; reports what failed.
    fileops::TransferRun runTransfer(fileops::TransferKind kind, const QStringList& items, const QString& folder);
    // Deletes the paths for good, adding each to `removed` or its reason to `failures`; returns
    // how many Esc left unreached.
    int permanentDelete(const QStringList& paths, QStringList& removed, QStringList& failures, BusyScope& busy);

    CommandsContext c_;
    Form3* input_ = nullptr; // a child of the window
    QPointer<QProcess> zip_;
    std::int64_t statusShownMs_ = 0;
};

} // namespace quorvane
