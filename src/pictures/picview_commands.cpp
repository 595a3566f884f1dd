// The Picture Editor's file, edit, print, scanner and help commands.
#include "imaging/imaging.h"
#include "imaging/wrappers.h"
#include "pictures/hourglass.h"
#include "pictures/picview.h"
#include "pictures/viewmath.h"
#include "pictures/zoomedpicture.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>

namespace quorvane::pictures {

using imaging::ImageHandle;

void PicView::mnuOpen_Click() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Picture");
    request.filters = readableFilters();
    if (!ImageName.isEmpty()) request.folder = QFileInfo(ImageName).absolutePath();
    const QString path = ctx_.services.dialogs->openFile(this, request);
    if (path.isEmpty()) return;
    Hourglass wait;
    // A file that is no picture, is damaged or is too large is named in a message; the picture
    // shown stays.
    ImageHandle handle = 0;
    if (!imaging::OpenImageFile(lib(), *ctx_.services.messages, path, handle, /*quiet=*/false)) return;
    ImageName = path;
    ImageChanged = false;
    install(handle, 0);
}

void PicView::mnuRevert_Click() {
    if (editorImage() == 0 || ImageName.isEmpty()) return;
    MessageRequest ask{QStringLiteral("Revert"), QStringLiteral("Revert the image back to its saved state?"),
                       Icon::Question, Buttons::OKCancel, 1};
    if (ctx_.services.messages->show(ask) != AnsOK) return;
    Hourglass wait;
    ImageHandle handle = 0;
    if (!imaging::OpenImageFile(lib(), *ctx_.services.messages, ImageName, handle, /*quiet=*/false)) return;
    ImageChanged = false;
    install(handle, ZoomFactor);
}

bool PicView::mnuSaveAs_Click(int index) {
    if (editorImage() == 0) return false;
    // "Save" writes over the picture's own file, unless there is none or it is a GIF, which
    // cannot be written; a name that is no full path is never written blindly either.
    const bool known = index == 0 && !ImageName.isEmpty() && QFileInfo(ImageName).isAbsolute() &&
                       !ImageName.right(4).toLower().endsWith(QLatin1String(".gif"));
    return save(!known);
}

bool PicView::save(bool askForFile) {
    QString target = ImageName;
    if (askForFile) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save Picture As");
        request.filters = {QStringLiteral("BMP (*.bmp)"), QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg *.jpeg)")};
        if (!ImageName.isEmpty()) {
            const QFileInfo known(ImageName);
            if (known.isAbsolute()) request.folder = known.absolutePath();
            request.fileName = known.completeBaseName() + QStringLiteral(".bmp");
        }
        target = ctx_.services.dialogs->saveFile(this, request);
        if (target.isEmpty()) return false; // cancelled: no message, nothing changes
        if (QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".bmp");
    }
    if (lib().ImgXWriteImage(target, editorImage(), this, imaging::kWriteToPath) != imaging::ImgOk) {
        if (lib().ImgGetStatus() != imaging::ImgCancelled) lib().ImgErrBox(this);
        return false;
    }
    ImageChanged = false;
    // From now on the picture is the file it was written to: a later "Save" never goes back to
    // the file the user chose to keep.
    ImageName = target;
    updateEnabling();
    Titlebar();
    return true;
}

void PicView::mnuUseAsPreviewImage_Click() {
    if (editorImage() == 0 || !ctx_.services.folder) return;
    Hourglass wait;
    const QString file = ctx_.services.folder->path(QStringLiteral("PictureEditor.bmp"));
    if (lib().ImgXWriteImage(file, editorImage(), this, imaging::kWriteToPath) == imaging::ImgOk) {
        if (ctx_.choosePreviewPicture) ctx_.choosePreviewPicture(file);
    } else {
        ctx_.services.messages->show(QString(), QStringLiteral("Sorry, a problem occured."), Icon::Exclamation);
    }
}

void PicView::mnuFileSelectSource_Click() {
    if (lib().ScanIsTWAINAvailable() == 0) {
        ctx_.services.messages->show(QString(), QStringLiteral("There's no scanning device available."), Icon::Exclamation);
        return;
    }
    if (lib().ScanSelectSource(this) == 0)
        ctx_.services.messages->show(QString(), QStringLiteral("Select Source wasn't unsuccessful!"), Icon::Exclamation);
}

void PicView::mnuFilePrint_Click(int index) {
    if (editorImage() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    // Cancel, no printer or a failed print: the command ends without a word.
    if (!ctx_.services.dialogs->choosePrinter(this, printer)) return;
    const imaging::ImageInfo i = info();
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSize printed = printedSize(index == 0 ? PrintMode::ActualSize : PrintMode::FitToPage, QSize(i.width, i.height),
                                      printer.resolution(), Picture1->logicalDpiX(), page);
    if (printed.isEmpty()) return;
    // The painter on the printer is the print job: it ends, and the page goes out, with the call.
    lib().ImgPrintImage(editorImage(), printer, imaging::Rect{0, 0, printed.width(), printed.height()},
                        imaging::wholeImage(i));
}

void PicView::mnuCopy_Click() {
    if (editorImage() == 0) return;
    // What is copied is the picture as it is shown, at the zoom and in the box's size.
    const QImage shown = Picture1->rendered(lib().limits().maxPixels);
    if (shown.isNull()) return;
    QGuiApplication::clipboard()->setImage(shown);
}

void PicView::mnuPaste_Click() {
    Hourglass wait;
    const ImageHandle handle = lib().ImgFromClipboard();
    if (handle == 0) return; // nothing on the clipboard: no change, no message
    ImageChanged = true;
    install(handle, ZoomFactor);
}

void PicView::mnuHelp2_Click() {
    if (ctx_.showHelp) ctx_.showHelp(QStringLiteral("pictureeditor.htm"));
}

} // namespace quorvane::pictures
