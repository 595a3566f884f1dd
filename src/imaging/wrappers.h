#pragma once
// The routines every window uses around the imaging library. They keep its ownership rules:
// a handle variable passed in and out is closed before it receives a new picture, and set to 0
// when its picture is closed, so closing twice is harmless.
#include "imaging/imglibrary.h"

#include <QString>

class QWidget;

namespace quorvane {
class IMessageBox;
}

namespace quorvane::imaging {

class PictureBox;

// Closes the picture (when there is one) and sets the variable to 0.
void CloseImage(ImgLibrary& lib, ImageHandle& handle);

// Closes what `handle` held and opens `path` into it. On failure the handle is 0 and, unless
// quiet, "Couldn't open " and the path are shown, with the library's reason below them when the
// picture has more pixels than the library's limit.
bool OpenImageFile(ImgLibrary& lib, IMessageBox& messages, const QString& path, ImageHandle& handle, bool quiet);

// Closes what `handle` held and opens a picture the user chooses; the chosen path, or "" when
// the dialog was cancelled or the picture could not be read.
QString ShowOpenImageDialog(ImgLibrary& lib, QWidget* owner, ImageHandle& handle);

// Closes `destination`, then makes it a copy of the whole source scaled to width x height. A
// width or height of 0 stands for the source's own, and both are written back. False when the
// source is 0 or the copy could not be made (the destination is then 0).
bool CopyImageResized(ImgLibrary& lib, int& width, int& height, ImageHandle source, ImageHandle& destination);

// Sizes the box to (width - 1) x (height - 1) pixels of the picture; nothing for handle 0.
void SizePictureToImage(ImgLibrary& lib, PictureBox& box, ImageHandle handle);

// Draws the whole picture into the box: a side shorter than the box's is centred at about its
// own size, a side at least as long is stretched to the box (proportions are not kept). False
// for handle 0.
bool DrawImageCentered(ImgLibrary& lib, ImageHandle handle, PictureBox& box);

// Where DrawImageCentered draws a W x H picture in a box of bw x bh pixels (right and bottom
// exclusive).
Rect centredDestination(int width, int height, int boxWidth, int boxHeight);

} // namespace quorvane::imaging
