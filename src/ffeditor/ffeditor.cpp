/*
 * Owns the single editor window and brings filters into it. A filter is read into the FilterRecord
 * shared through AppState; openRecord() then either shows it in the window or, when the interface
 * setting is "OFF", writes it as a plug-in and runs it on the preview picture. The window is made
 * on demand by loadWindow(), the one place that creates and connects it, and may be unloaded and
 * made again, while the menus are made once and look the window up at each use. ctx_ carries the
 * services; setSaving() adds those for saving.
 */
#include "ffeditor/ffeditor.h"

#include "core/paths.h"
#include "ffformats/dispatch.h"
#include "ffformats/endings.h"
#include "ffformats/filter_text.h"
#include "ffformats/write8bf.h"
#include "imaging/imaging.h"
#include "imaging/wrappers.h"
#include "platform/busyscope.h"
#include "platform/fsnames.h"
#include "platform/programfolder.h"
#include "program/appstate.h"
#include "program/pictures.h"
#include "settings/preferences.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScreen>

namespace quorvane::ffeditor {

namespace {

std::string pathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The interface setting "OFF", in upper or lower case, means no editor window. Without preferences
// the answer is false, so the window is used.
bool originalEditor(const Preferences* prefs) {
    return prefs && prefs->interfaceFile().compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0;
}

} // namespace

FFEditor::FFEditor(const Services& services, AppState& state, imaging::Imaging& imaging, Preferences& prefs) {
    ctx_.services = services;
    ctx_.state = &state;
    ctx_.imaging = &imaging;
    ctx_.prefs = &prefs;
    ctx_.alphaDisplay = [this] {
        // Looks the mark up at each call and does not create the menus for it: until they exist,
        // the alpha display counts as off.
        const QAction* mark = menus_ ? menus_->action(QStringLiteral("mnuAlphaChannel")) : nullptr;
        return mark && mark->isChecked();
    };
}

// Runs before the members are destroyed, so the context and the menus still exist while the window
// goes.
FFEditor::~FFEditor() { delete window_.data(); }

void FFEditor::setSaving(IFolderChooser* chooser, ff::OverwriteChecker* overwrite, IPluginCatalogue* catalogue,
                         std::function<QString(int pane)> paneFolder, std::function<void(int pane)> refreshPane) {
    ctx_.chooser = chooser;
    ctx_.overwrite = overwrite;
    ctx_.catalogue = catalogue;
    ctx_.paneFolder = std::move(paneFolder);
    ctx_.refreshPane = std::move(refreshPane);
}

EditorMenus& FFEditor::menus() {
    // The menus get a way to ask for the window, not the window itself, so they follow it when it
    // is unloaded and made again.
    if (!menus_) menus_ = std::make_unique<EditorMenus>([this] { return window_.data(); });
    return *menus_;
}

namespace {

// Whether the user sees the editor: shown, not minimised, and not lying mostly under the window
// the user works in (the active window comes to the front when it is activated).
bool editorInSight(const QWidget& editor) {
    if (!editor.isVisible() || editor.isMinimized()) return false;
    const QWidget* active = QApplication::activeWindow();
    // With no active window, as when another program has the focus, a visible editor counts as
    // seen.
    if (!active || active == &editor) return true;
    const QRect area = editor.frameGeometry();
    const QRect covered = area.intersected(active->frameGeometry());
    // In sight while less than half is covered. For a 400 x 300 editor, 199 columns covered give
    // 119400 < 120000, so it is in sight; 200 columns give 120000 and it is not. The long long
    // factors keep the products from overflowing int.
    return 2LL * covered.width() * covered.height() < 1LL * area.width() * area.height();
}

} // namespace

void FFEditor::mnuFFE_Click() {
    BusyScope busy;
    // A toggle: an editor in sight is hidden, while one that is minimised or mostly covered is
    // brought forward instead.
    if (window_ && editorInSight(*window_)) {
        window_->hide();
        return;
    }
    // Checked only after the hiding branch, so a window still open under "OFF" can be hidden but
    // not shown again from here.
    if (originalEditor(ctx_.prefs)) return;
    showEditor();
}

FFEditorWindow& FFEditor::loadWindow() {
    if (!window_) {
        const QString file = ctx_.prefs ? ctx_.prefs->interfaceFile() : QString();
        window_ = new FFEditorWindow(ctx_, file, owner_);
        // A new window has no place yet, so present() will centre it when it is first shown.
        placed_ = false;
        window_->addActions(windowKeys_);
        // The button's own click is still being handled: the window goes when it has returned.
        QObject::connect(window_, &FFEditorWindow::menuRequested, window_,
                         [this](const QPoint& at) { menus().project()->popup(at); });
        QObject::connect(window_, &FFEditorWindow::unloadRequested, window_, [this] {
            // A second request arriving before the deferred deletion finds the pointer already
            // cleared and does nothing.
            if (!window_) return;
            window_->Form_Unload();
            window_->hide();
            window_->deleteLater();
            // Cleared at once, not when the deletion runs, so loadWindow() can make a new window
            // in the meantime.
            window_.clear();
        });
    }
    return *window_;
}

void FFEditor::unload() {
    if (!window_) return;
    // Called first, while the window is still whole; the unloadRequested handler keeps the same
    // order.
    window_->Form_Unload();
    delete window_.data();
}

bool FFEditor::LoadintoFFEditor(const QString& path, bool alreadyLoaded) {
    ff::FilterRecord& rec = ctx_.state->FilterRecord;
    rec.pFlag = true;
    if (!alreadyLoaded) {
        BusyScope busy;
        ff::ReaderOptions options;
        options.noFFOptimize = ctx_.prefs && ctx_.prefs->noFFOptimize();
        // A failed read returns here, before the source name or the window is touched.
        if (!ff::LoadIt(pathText(path), rec, options)) return false;
    }
    sourceName_ = shownName(path.section(QLatin1Char('/'), -1));
    openRecord();
    // Marks come after openRecord(), which may only now have created the window. Under "OFF" there
    // may be none, hence the test.
    if (!alreadyLoaded && window_) markTextSpots(path);
    return true;
}

void FFEditor::markTextSpots(const QString& path) {
    const std::string file = pathText(path);
    if (ff::ffEnding(paths::GetFileName(file)) != ff::FFEnding::Text) return;
    // The dispatcher fills the presets but does not tell which spots the text named: the text is
    // read once more for that.
    ff::FilterRecord scratch;
    // The second read fills a scratch record, so the shared one already on show is left alone;
    // only info.presets is used from it.
    ff::TextReadInfo info;
    ff::ReaderOptions options;
    options.noFFOptimize = ctx_.prefs && ctx_.prefs->noFFOptimize();
    if (!ff::ReadTXTFile(paths::GetFilePath(file), paths::GetFileName(file), true, scratch, options, info)) return;
    for (int n = 0; n < 10; ++n)
        if (info.presets[n]) window_->markSpot(n);
}

bool FFEditor::openTextSource(const QString& path) { return LoadintoFFEditor(path, false); }

bool FFEditor::openLibraryEntry(const QString& libraryPath, qint64 entryPos) {
    ff::FilterRecord& rec = ctx_.state->FilterRecord;
    rec.pFlag = true;
    ff::ReaderOptions options;
    options.noFFOptimize = ctx_.prefs && ctx_.prefs->noFFOptimize();
    // Entry positions start at 1, so 0 and negative values are refused without reading the
    // library.
    if (entryPos < 1 || !ff::LoadItLibraryEntry(pathText(libraryPath), static_cast<ff::FilePos>(entryPos), rec, options))
        return false;
    sourceName_.clear(); // an entry's name comes from inside the library
    openRecord();
    return true;
}

void FFEditor::openRecord() {
    if (originalEditor(ctx_.prefs)) {
        runInPictureEditor();
        return;
    }
    showRecord();
}

namespace {

// Shows the window, restored when minimised; the first time centred over its owner's screen.
void present(FFEditorWindow& w, QWidget* owner, bool& placed) {
    // Tested before isVisible(), because Qt counts a minimised window as visible and it would
    // otherwise not be restored.
    if (w.isMinimized()) {
        w.showNormal();
    } else if (!w.isVisible()) {
        if (!placed) {
            const QScreen* screen = owner ? owner->screen() : w.screen();
            // An 800 x 600 window on a free area of 1920 x 1080 at the origin goes to (559, 239),
            // as the area's centre is (959, 539).
            if (screen) w.move(screen->availableGeometry().center() - QPoint(w.width() / 2, w.height() / 2));
            placed = true;
        }
        w.show();
    }
    w.raise();
    w.activateWindow();
}

} // namespace

void FFEditor::showRecord() {
    // The name, the record and the preview are all handed over before present(), so a newly made
    // window first appears with them in place.
    FFEditorWindow& w = loadWindow();
    w.setSourceName(sourceName_);
    w.FilterToEditor();
    if (enablePreviewButton_) enablePreviewButton_();
    w.UpdatePreview();
    present(w, owner_, placed_);
}

void FFEditor::runInPictureEditor() {
    imaging::Imaging& img = *ctx_.imaging;
    BusyScope busy;
    if (img.ThumbnailImage == 0) img.PreparePreviewPic();
    // From here on WorkingImage holds an open picture. Each way out below must close it or, at the
    // end, hand it on and set the member to 0 so it isn't closed twice.
    if (!imaging::OpenImageFile(img.lib(), *ctx_.services.messages, img.OriginalBMP, img.WorkingImage, false)) return;
    // The plug-in is written in editor mode for this run only; the setting stays as it is.
    ff::WriterOptions options;
    // Only the demo flag is taken from the saved settings; the other options keep their defaults
    // apart from the editor mode set next.
    if (ctx_.prefs) options.demoPlugin = ctx_.prefs->ffWriteOptions().demoPlugin;
    options.editorPlugin = true;
    ff::WriterContext context;
    if (ctx_.services.folder) context.programFolder = pathText(ctx_.services.folder->userDir());
    context.previewFolder = pathText(img.previewFolder());
    // The plug-in is written to the preview folder, the same folder PluginInvoke is given below.
    const ff::WriteResult w = ff::Write8bf(ctx_.state->FilterRecord, context.previewFolder, true, options, context, true);
    if (!w.ok()) {
        imaging::CloseImage(img.lib(), img.WorkingImage);
        reportRefusedFilter(ctx_.services.messages, QStringLiteral("The filter can't be run:"), w.message);
        return;
    }
    const bool ran = img.PluginInvoke(img.previewFolder(), QString::fromLatin1(ff::kPreviewPluginName), nullptr, false);
    // Without a receiver for pictures the result can't be shown, so it is closed just as after a
    // failed run.
    if (!ran || !ctx_.pictures) {
        imaging::CloseImage(img.lib(), img.WorkingImage);
        return;
    }
    // The Picture Editor takes the filtered picture it shows, under no name: saving it then asks
    // for a file instead of overwriting the unfiltered preview picture.
    ctx_.pictures->showPicture(std::exchange(img.WorkingImage, 0), QString());
}

void FFEditor::loadHidden() { loadWindow(); }

void FFEditor::showEditor() { present(loadWindow(), owner_, placed_); }

void FFEditor::hideEditor() {
    if (window_) window_->hide();
}

void FFEditor::interfaceChosen(const QString& file) {
    if (file.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0) {
        // The window is only hidden: it stays loaded with its contents.
        hideEditor();
        return;
    }
    imaging::Imaging& img = *ctx_.imaging;
    // An existing thumbnail is closed and prepared anew; when there is none, nothing is prepared
    // here.
    if (img.ThumbnailImage != 0) {
        imaging::CloseImage(img.lib(), img.ThumbnailImage);
        img.PreparePreviewPic();
    }
    BusyScope busy;
    FFEditorWindow& w = loadWindow();
    // loadWindow() makes a new window with the interface file from the preferences, so the chosen
    // file is loaded explicitly; this also covers a window that was already open.
    w.LoadInterface(file);
    w.previewPictureChanged();
}

void FFEditor::previewPictureChanged(const QString&) {
    if (window_) window_->previewPictureChanged();
}

} // namespace quorvane::ffeditor
