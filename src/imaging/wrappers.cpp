/*
 * Thin steps around a picture library that hands out handles, with 0 for no picture. Functions
 * that fill a handle release its old picture through CloseImage before asking for a new one, so a
 * failed open leaves 0 rather than the previous picture. Those that size or draw first read the
 * picture's dimensions, and centredDestination turns these into the target rectangle without
 * touching the library.
 */
#include "imaging/wrappers.h"

#include "imaging/picturebox.h"
#include "platform/messagebox.h"

#include <algorithm>

namespace quorvane::imaging {

void CloseImage(ImgLibrary& lib, ImageHandle& handle) {
    if (handle == 0) return;
    lib.ImgClose(handle);
    handle = 0;
}

bool OpenImageFile(ImgLibrary& lib, IMessageBox& messages, const QString& path, ImageHandle& handle, bool quiet) {
    CloseImage(lib, handle);
    handle = lib.ImgOpenSolo(path);
    if (handle != 0) return true;
    if (!quiet) {
        QString text = QStringLiteral("Couldn't open ") + path;
        // A picture larger than the library holds: the user cannot guess why, so it says.
        if (lib.ImgGetStatus() == ImgTooLarge && !lib.lastError().isEmpty())
            text += QStringLiteral("\n\n") + lib.lastError();
        messages.show(QString(), text, Icon::Exclamation, Buttons::OK);
    }
    return false;
}

QString ShowOpenImageDialog(ImgLibrary& lib, QWidget* owner, ImageHandle& handle) {
    CloseImage(lib, handle);
    QString path;
    handle = lib.ImgOpenDialog(owner, path);
    return handle != 0 ? path : QString();
}

bool CopyImageResized(ImgLibrary& lib, int& width, int& height, ImageHandle source, ImageHandle& destination) {
    // The old picture is already gone here, so a failed open cannot fall back to it.
    CloseImage(lib, destination);
    if (source == 0) return false;
    ImageInfo info;
    std::int32_t option = 0;
    const int status = lib.ImgGetInfoStruct(source, info, option);
    // Each side is filled in on its own: 0 x 50 of a 300 x 200 picture becomes 300 x 50, without
    // keeping proportions.
    if (width == 0) width = info.width;
    if (height == 0) height = info.height;
    destination = lib.ImgCopy(source, width, height, wholeImage(info), option);
    return status == ImgOk && destination != 0;
}

void SizePictureToImage(ImgLibrary& lib, PictureBox& box, ImageHandle handle) {
    if (handle == 0) return;
    ImageInfo info;
    std::int32_t option = 0;
    if (lib.ImgGetInfoStruct(handle, info, option) != ImgOk) return;
    // A 640 x 480 picture gives 639 x 479; the floor of 0 stops an empty side from becoming -1.
    box.resize(std::max(info.width - 1, 0), std::max(info.height - 1, 0));
}

Rect centredDestination(int width, int height, int boxWidth, int boxHeight) {
    Rect d{0, 0, boxWidth, boxHeight};
    // The classic arithmetic: the offset is half of what is left beside W - 1 pixels, whole part.
    // It draws W or W - 1 pixels; a picture one pixel wide still gets its pixel.
    if (width < boxWidth) {
        // Width 100 in a box of 200 gives offset 50 and draws 50 to 150; width 101 gives the same
        // 100 pixels.
        const int offset = (boxWidth - (width - 1)) / 2;
        d.left = offset;
        // Width 1 in a box of 10 gives offset 5, so both edges would be 5; the maximum moves the
        // right one to 6.
        d.right = std::max(boxWidth - offset, offset + 1);
    }
    if (height < boxHeight) {
        const int offset = (boxHeight - (height - 1)) / 2;
        d.top = offset;
        d.bottom = std::max(boxHeight - offset, offset + 1);
    }
    return d;
}

bool DrawImageCentered(ImgLibrary& lib, ImageHandle handle, PictureBox& box) {
    if (handle == 0) return false;
    ImageInfo info;
    std::int32_t option = 0;
    if (lib.ImgGetInfoStruct(handle, info, option) != ImgOk) return false;
    lib.ImgDrawImage(handle, box, centredDestination(info.width, info.height, box.width(), box.height()),
                     wholeImage(info));
    return true;
}

} // namespace quorvane::imaging
