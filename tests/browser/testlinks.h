/*
 * Implements six interfaces that BrowserLinks points to by forwarding their calls to std::function
 * members a test assigns, so a test answers or records just the calls it cares about. install()
 * hands out six nested adapter objects, each with a reference back to the enclosing object. An
 * adapter reads its function at the moment of the call, so functions can be set or replaced after
 * install() as well. Three helpers settle what an unset function means: a fallback value, no
 * action, or false. The object must outlive the use of the links it was installed into.
 */
#pragma once
// The panes' links for tests: each interface answers from a function the test sets, and does
// nothing (or hands the file to the desktop) where the test set none.
#include "browser/browserlinks.h"

#include <QMenu>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>

namespace quorvane::test {

// Keep one object in place and do not copy it: the adapters of a copy would still refer to the
// original and answer from its functions.
class TestLinks {
public:
    // ---- settings
    std::function<QStringList()> plugTypeEndings;
    std::function<QString()> plugTypePattern;
    std::function<bool()> autoColumnWidth;
    std::function<QStringList()> userFolders;
    std::function<void(const QString&)> folderVisited;
    std::function<bool()> appsAutoAdd;
    std::function<void(const QString&)> addApp;
    // ---- the main window
    std::function<void(const QString&)> showHelp;
    // The menu passes through as a plain pointer and nothing here deletes it, so its ownership
    // stays with the test; unset gives null.
    std::function<QMenu*()> foldersMenu;
    std::function<void()> showConvertWindow;
    std::function<void()> extractFilters;
    // ---- the catalogue: its rows by (pane, row), and what the panes ask of it
    std::map<std::pair<int, int>, QString> rows;
    std::function<void(int pane, int view)> SSTab1_Click;
    std::function<void(int pane)> markStale;
    std::function<void(const QString& folder)> invalidateFolder;
    std::function<void()> cmd_EnableDisable;
    std::function<void()> cmd_ChangeCategory;
    // Returns nothing, so setting it is enough for cmd_PlugInInformation to report the file as
    // handled.
    std::function<void(const QString&)> pluginInformation;
    // ---- file commands
    std::function<void(const QString& target)> moveFiles;
    std::function<void(const QString&)> showProperties;
    // ---- the editor and the pictures; unset open functions leave the file to the desktop
    std::function<void(const QString&)> openInEditor;
    // Unlike openInEditor and openPicture this one gives its own answer, so a test can also play
    // an editor that refuses the file.
    std::function<bool(const QString&)> openTextSource;
    std::function<void(const QString&)> openPicture;
    std::function<bool()> previewOn;
    std::function<void(const QString&)> startPreviewTimer;
    std::function<void()> stopPreviewTimer;

    // Stores plain pointers to the adapters and replaces whatever the six links held before.
    void install(BrowserLinks& links) {
        links.settings = &settings_;
        links.window = &window_;
        links.catalogue = &catalogue_;
        links.commands = &commands_;
        links.editor = &editor_;
        links.pictures = &pictures_;
    }

private:
    // R is deduced from the fallback, not from the function, so the fallback must have the exact
    // type the caller wants back.
    template <class R, class F, class... A>
    static R call(const F& f, R otherwise, A&&... a) {
        return f ? f(std::forward<A>(a)...) : otherwise;
    }
    template <class F, class... A>
    static void run(const F& f, A&&... a) {
        if (f) f(std::forward<A>(a)...);
    }
    // For void functions behind methods that report success: true means a function was set and has
    // run, false lets the caller take its other way.
    template <class F, class... A>
    static bool handled(const F& f, A&&... a) {
        if (!f) return false;
        f(std::forward<A>(a)...);
        return true;
    }

    // The adapters are built from *this while TestLinks is still under construction, which works
    // because they just store the reference and call nothing yet.
    struct Settings final : IBrowserSettings {
        TestLinks& t;
        explicit Settings(TestLinks& links) : t(links) {}
        QStringList plugTypeEndings() const override { return call(t.plugTypeEndings, QStringList()); }
        QString plugTypePattern() const override { return call(t.plugTypePattern, QString()); }
        bool autoColumnWidth() const override { return call(t.autoColumnWidth, false); }
        QStringList userFolders() const override { return call(t.userFolders, QStringList()); }
        void folderVisited(const QString& f) override { run(t.folderVisited, f); }
        bool appsAutoAdd() const override { return call(t.appsAutoAdd, false); }
        void addApp(const QString& p) override { run(t.addApp, p); }
    } settings_{*this};

    struct Window final : IBrowserWindow {
        TestLinks& t;
        explicit Window(TestLinks& links) : t(links) {}
        void showHelp(const QString& page) override { run(t.showHelp, page); }
        // The cast is needed: a bare nullptr would make R the type of nullptr, and a QMenu* cannot
        // be returned as that.
        QMenu* foldersMenu() override { return call(t.foldersMenu, static_cast<QMenu*>(nullptr)); }
        void showConvertWindow() override { run(t.showConvertWindow); }
        void extractFilters() override { run(t.extractFilters); }
    } window_{*this};

    struct Catalogue final : IPluginCatalogue {
        TestLinks& t;
        explicit Catalogue(TestLinks& links) : t(links) {}
        // A pair that is not in the map gives an empty path; find() is used because operator[]
        // would insert an entry.
        QString PluginPath(int pane, int row) const override {
            const auto it = t.rows.find({pane, row});
            return it == t.rows.end() ? QString() : it->second;
        }
        // Fixed answers: to the panes no catalogue is ever current and no scan ever runs, so tests
        // that need either use the real catalogue.
        bool PluginViewValid(int) const override { return false; }
        bool ScanBusy(int) const override { return false; }
        void SSTab1_Click(int pane, int view) override { run(t.SSTab1_Click, pane, view); }
        void markStale(int pane) override { run(t.markStale, pane); }
        void invalidateFolder(const QString& f) override { run(t.invalidateFolder, f); }
        void cmd_EnableDisable() override { run(t.cmd_EnableDisable); }
        void cmd_ChangeCategory() override { run(t.cmd_ChangeCategory); }
        bool cmd_PlugInInformation(const QString& p) override { return handled(t.pluginInformation, p); }
    } catalogue_{*this};

    struct Commands final : IFileCommands {
        TestLinks& t;
        explicit Commands(TestLinks& links) : t(links) {}
        void cmd_CopyFiles() override {}
        void cmd_MoveFiles(const QString& target) override { run(t.moveFiles, target); }
        void cmd_DeleteFiles() override {}
        void cmd_Kill() override {}
        void cmd_Rename() override {}
        void showProperties(const QString& p) override { run(t.showProperties, p); }
    } commands_{*this};

    struct Editor final : IFFEditor {
        TestLinks& t;
        explicit Editor(TestLinks& links) : t(links) {}
        // The flag in the second parameter is dropped; a test sees the path alone.
        bool LoadintoFFEditor(const QString& p, bool) override { return handled(t.openInEditor, p); }
        bool openTextSource(const QString& p) override { return call(t.openTextSource, false, p); }
        bool openLibraryEntry(const QString&, qint64) override { return false; }
        void showRecord() override {}
        void loadHidden() override {}
        void showEditor() override {}
        void hideEditor() override {}
        void interfaceChosen(const QString&) override {}
        void previewPictureChanged(const QString&) override {}
    } editor_{*this};

    struct Pictures final : IPictures {
        TestLinks& t;
        explicit Pictures(TestLinks& links) : t(links) {}
        bool LoadintoPicView(const QString& p) override { return handled(t.openPicture, p); }
        void showPicture(int, const QString&) override {}
        void savePictureAs() override {}
        bool previewOn() const override { return call(t.previewOn, false); }
        void startPreviewTimer(const QString& p) override { run(t.startPreviewTimer, p); }
        void stopPreviewTimer() override { run(t.stopPreviewTimer); }
    } pictures_{*this};
};

} // namespace quorvane::test
