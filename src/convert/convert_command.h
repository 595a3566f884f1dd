#pragma once
// The conversion command: the active pane's selected files, the clipboard's filter text or
// whole libraries, converted into the passive pane's folder (or a folder chosen for the run)
// in one target format.
#include "ffformats/convert.h"
#include "ffformats/filter_record.h"
#include "ffformats/overwrite.h"
#include "platform/services.h"
#include "program/folderchooser.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace quorvane {

class IFolderChooser;
class IPluginCatalogue;
class IStatusLine;
class Panes;
class Preferences;
struct AppState;

// What the command needs of the rest of the program; unwired() names what is not set.
struct ConvertContext {
    Services services;
    AppState* state = nullptr;      // Switchy, ViewMode and the shared filter record
    Panes* panes = nullptr;         // the selection, the panes' folders and their refreshes
    Preferences* prefs = nullptr;   // PassivePaneFolder, NoFFOptimize, the plug-in writer's options
    QWidget* window = nullptr;      // the main window: owner of the prompts
    IStatusLine* status = nullptr;  // the progress of a batch
    // The catalogues of the panes that show the folder written into go stale.
    IPluginCatalogue* catalogue = nullptr;
    // The folder chooser, with or without its sub folder box; it moves the passive pane to the
    // folder chosen.
    IFolderChooser* chooser = nullptr;
    // The program's overwrite confirmation (shared with the other commands that ask it); null:
    // the command's own, asking with the Overwrite window.
    ff::OverwriteChecker* overwrite = nullptr;
    // Opens a page of the help folder.
    std::function<void(const QString& page)> showHelp;
    // "Output Settings": the Preferences on their second page, modal.
    std::function<void()> showOutputSettings;
    // The clipboard's text. Missing: the application clipboard.
    std::function<QString()> clipboardText;

    QStringList unwired() const;
};

// The Convert window's options.
struct ConvertOptions {
    bool useClipboard = false;  // Check1 "Use Clipboard as Source"
    bool useFilterName = false; // Check2 "Use Filter Name as File Name"
    bool macAdaption = false;   // Check3 "Mac FF Adaption": its corrections change nothing
};

// What one run did, for the window and the tests.
struct ConvertRun {
    bool ran = false;              // false: refused or ended before any work
    bool clearClipboardBox = false; // the clipboard was converted (or could not be): Check1 goes off
    bool cancelled = false;        // Esc, Cancel in the overwrite question or No after an error
    int written = 0;
    int skipped = 0;               // sources no reader took
    int failed = 0;                // writes that failed
};

class ConvertCommand {
public:
    explicit ConvertCommand(ConvertContext context);
    ~ConvertCommand();
    ConvertCommand(const ConvertCommand&) = delete;
    ConvertCommand& operator=(const ConvertCommand&) = delete;

    ConvertContext& context() { return ctx_; }
    ff::OverwriteChecker& overwrite();
    ff::FilterRecord& record();
    bool running() const { return running_; }

    // cmd_Convert(DestType).
    ConvertRun cmd_Convert(int destType, const ConvertOptions& options);
    // A target this program has no writer for (Premiere FF and TF plug-ins, PFF), and a plug-in
    // target whose template the Preferences' options cannot use (ff::pluginTemplateRefusal), are
    // refused with a message that says why, once for the whole batch: true. Anything else: false,
    // and nothing is shown.
    bool refusesTarget(int destType);

    void showHelp(const QString& page);

private:
    struct Batch;
    ConvertRun clipboardBranch(int destType, const ConvertOptions& options, Batch& batch);
    ConvertRun filesBranch(int destType, const ConvertOptions& options, Batch& batch);
    FolderChoice chooseFolder(bool showSubfolderBox);
    ff::ConvertWriters writers() const; // the writers as the Preferences set them now
    void refresh(int pane, bool alsoOther);
    void batchEnd(int active);
    int errorMessage2(const QString& description, int number);

    ConvertContext ctx_;
    std::unique_ptr<ff::IOverwritePrompt> ownPrompt_;
    std::unique_ptr<ff::OverwriteChecker> ownChecker_;
    bool running_ = false;
};


} // namespace quorvane
