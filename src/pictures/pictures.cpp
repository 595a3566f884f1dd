#include "pictures/pictures.h"

#include "core/wording.h"

#include "imaging/imaging.h"
#include "imaging/wrappers.h"
#include "pictures/cachefolder.h"
#include "pictures/hourglass.h"
#include "platform/askingwindow.h"
#include "program/ffeditor.h"
#include "settings/preferences.h"

#include <QAction>
#include <QFileInfo>

namespace quorvane::pictures {

using imaging::ImageHandle;

Pictures::Pictures(PicturesContext context, QObject* parent) : QObject(parent), ctx_(std::move(context)) {
    ctx_.view.choosePreviewPicture = [this](const QString& written) { OpenPreviewPicture(written); };
    // The delayed preview: one shot per restart.
    Timer1.setInterval(250);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Pictures::Timer1_Timer);
}

Pictures::~Pictures() {
    // The imaging state may already be gone at this point: the window goes without its closing work.
    delete view_.data();
}

PicView& Pictures::ensureView() {
    // A closed window deletes itself when the events come round; the next picture gets a new one.
    if (!view_ || view_->closed()) view_ = new PicView(ctx_.view);
    return *view_;
}

bool Pictures::LoadintoPicView(const QString& path) {
    ImageHandle handle = 0;
    LoadintoPicView(path, handle, nullptr);
    // The file was ours to open: a failure has been reported, the desktop is not asked.
    return true;
}

bool Pictures::LoadintoPicView(const QString& ImageFile, ImageHandle& handle, QWidget* owner) {
    imaging::Imaging& img = *ctx_.view.imaging;
    if (handle == 0 &&
        !imaging::OpenImageFile(img.lib(), *ctx_.view.services.messages, ImageFile, handle, /*quiet=*/false))
        return false;
    PicView& view = ensureView();
    const ImageHandle taken = handle;
    handle = 0;
    view.takePicture(taken, ImageFile);
    view.centreOnScreen();
    if (owner) {
        // Modal to its owner: the owner takes no input until the editor closes.
        view.setParent(owner, view.windowFlags());
        view.setWindowModality(Qt::WindowModal);
    }
    // Shown again from another window, it belongs to that one now.
    view.openedFrom(owner ? owner : askingWindow());
    if (!view.isVisible()) view.show();
    view.raise();
    view.activateWindow();
    return true;
}

void Pictures::showPicture(int handle, const QString& name) {
    imaging::Imaging& img = *ctx_.view.imaging;
    if (!img.lib().image(handle)) return;
    PicView& view = ensureView();
    view.takePicture(handle, name);
    view.openedFrom(askingWindow());
    if (!view.isVisible()) {
        view.centreOnScreen();
        view.show();
    }
    view.raise();
    view.activateWindow();
}

bool Pictures::savePictureAs() { return view_ && view_->mnuSaveAs_Click(1); }

void Pictures::usePreviewPicture(const QString& path) {
    Hourglass wait;
    imaging::Imaging& img = *ctx_.view.imaging;
    img.OriginalBMP = path;
    img.CreateThumb();
    // Rebuilding the picture menu moves its check mark to the new preview picture.
    if (ctx_.prefs) ctx_.prefs->ListToMenu(PictureList);
    if (ctx_.editor) ctx_.editor->previewPictureChanged(path);
}

bool Pictures::previewOn() const { return ctx_.previewButton && ctx_.previewButton->isChecked(); }

void Pictures::startPreviewTimer(const QString&) { Timer1.start(); }

void Pictures::stopPreviewTimer() { Timer1.stop(); }

void Pictures::Timer1_Timer() {
    // The main window draws no plug-in preview: the delay ends in nothing.
}

void Pictures::mnuOpen_Click() { OpenPreviewPicture(); }

bool Pictures::OpenPreviewPicture(const QString& proposed) {
    const Services& s = ctx_.view.services;
    imaging::Imaging& img = *ctx_.view.imaging;
    FileDialogRequest request;
    request.title = QStringLiteral("Open Picture");
    request.filters = readableFilters();
    const QFileInfo start(proposed.isEmpty() ? img.OriginalBMP : proposed);
    if (!start.filePath().isEmpty()) request.folder = start.absolutePath();
    if (!proposed.isEmpty()) request.fileName = start.fileName();
    // Over the window that asks: the main window's File menu, the editor or the Picture Editor.
    const QString path = s.dialogs->openFile(nullptr, request);
    if (path.isEmpty()) return false;
    Hourglass wait;
    // Only a picture that opens becomes the preview picture.
    ImageHandle probe = 0;
    if (!imaging::OpenImageFile(img.lib(), *s.messages, path, probe, /*quiet=*/false)) return false;
    imaging::CloseImage(img.lib(), probe);
    img.OriginalBMP = path;
    img.CreateThumb();
    if (Preferences* prefs = ctx_.prefs) {
        if (!prefs->pictureList().contains(path) && prefs->autoAdd(PictureList) &&
            prefs->appendListItem(PictureList, path)) {
            const QStringList& list = prefs->pictureList();
            for (int i = 0; i < list.size(); ++i)
                s.settings->save(QStringLiteral("Settings"), QStringLiteral("Pic%1").arg(i), list[i]);
        }
        prefs->ListToMenu(PictureList);
    }
    if (ctx_.editor) ctx_.editor->previewPictureChanged(path);
    return true;
}

void Pictures::mnuPictureView_Click() {
    Hourglass wait;
    if (view_ && view_->isVisible()) {
        // Brought back from the main window, it belongs to the main window now, also when the
        // window it was opened from has closed since.
        view_->openedFrom(askingWindow());
        view_->bringToFront();
        return;
    }
    imaging::Imaging& img = *ctx_.view.imaging;
    if (img.ThumbnailImage == 0) img.PreparePreviewPic();
    LoadintoPicView(img.OriginalBMP);
}

void Pictures::clearCache() {
    const Services& s = ctx_.view.services;
    if (s.messages->show(QString(), QStringLiteral("Do you really want to clear the preview cache?"), Icon::Exclamation,
                         Buttons::YesNo) != AnsYes)
        return;
    const QString program = s.folder ? s.folder->userDir() : QString();
    const ClearResult r = clearCacheFolder(program, cacheFolder(program));
    if (r.failed > 0)
        s.messages->show(QString(), QStringLiteral("%1 of the cache could not be deleted.")
                                                .arg(QString::fromStdString(wording::counted(r.failed, "file or folder", "files or folders"))),
                         Icon::Exclamation);
}

void Pictures::shutDown() {
    if (view_) view_->closeForShutDown();
}

} // namespace quorvane::pictures
