#pragma once
// The Filter Factory editor as the rest of the program sees it: opening a filter shows it in the
// editor window with a fresh preview, or, with the interface "Original FF Editor!" ("OFF"), runs
// it on the full preview picture and hands the result to the Picture Editor. The window is made
// when first needed and stays until it is unloaded.
#include "ffeditor/editormenus.h"
#include "ffeditor/ffeditorwindow.h"
#include "program/ffeditor.h"

#include <QList>
#include <QPointer>

class QAction;

namespace quorvane::ffeditor {

class FFEditor final : public IFFEditor {
public:
    FFEditor(const Services& services, AppState& state, imaging::Imaging& imaging, Preferences& prefs);
    ~FFEditor() override;

    // Set by the application: the Picture Editor, and the window that owns the editor window.
    void setPictures(IPictures* pictures) { ctx_.pictures = pictures; }
    void setOwner(QWidget* owner) { owner_ = owner; }
    void setPictureMenu(std::function<void(const QPoint& at)> menu) { ctx_.pictureMenu = std::move(menu); }
    // Makes the main window's preview button usable; a filter opened in the editor does.
    void setEnablePreviewButton(std::function<void()> enable) { enablePreviewButton_ = std::move(enable); }
    // What saving needs: the folder chooser, the overwrite question, the catalogue, the panes.
    void setSaving(IFolderChooser* chooser, ff::OverwriteChecker* overwrite, IPluginCatalogue* catalogue,
                   std::function<QString(int pane)> paneFolder, std::function<void(int pane)> refreshPane);
    // Commands of other windows whose keys work in the editor window too (View > "FF Editor",
    // F8, hides it again).
    void setWindowKeys(QList<QAction*> actions) { windowKeys_ = std::move(actions); }
    // The editor's menus, made when first asked for.
    EditorMenus& menus();

    // View > "FF Editor": hides the editor the user sees; one hidden, minimised or lying mostly
    // under the active window comes to the front (loaded first when needed), unless the interface
    // is "Original FF Editor!". Computes no preview.
    void mnuFFE_Click();

    bool LoadintoFFEditor(const QString& path, bool alreadyLoaded) override;
    bool openTextSource(const QString& path) override;
    bool openLibraryEntry(const QString& libraryPath, qint64 entryPos) override;
    void showRecord() override;
    void loadHidden() override;
    void showEditor() override;
    void hideEditor() override;
    void interfaceChosen(const QString& file) override;
    void previewPictureChanged(const QString& path) override;

    // The window when it is loaded (null otherwise), loading it on demand, and unloading it.
    FFEditorWindow* window() const { return window_.data(); }
    FFEditorWindow& loadWindow();
    void unload();

private:
    // The record holds the filter just read: show it, or run it in the Picture Editor.
    void openRecord();
    void runInPictureEditor();
    // A filter text's preset lines mark the memory spots they fill.
    void markTextSpots(const QString& path);

    EditorContext ctx_;
    QWidget* owner_ = nullptr;
    // The window's owner may delete it first (it is the owner's child).
    QPointer<FFEditorWindow> window_;
    bool placed_ = false; // the window was centred when first shown
    QString sourceName_;  // the name of the file the record was last read from, as shown
    std::function<void()> enablePreviewButton_;
    std::unique_ptr<EditorMenus> menus_;
    QList<QAction*> windowKeys_;
};

} // namespace quorvane::ffeditor
