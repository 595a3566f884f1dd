#pragma once
// What the rest of the program needs of the preview and the Picture Editor: the Picture Editor
// window, and the delayed preview of a file clicked in a pane.
#include <QString>

namespace quorvane {

class IPictures {
public:
    virtual ~IPictures() = default;

    // Opens an image file in the Picture Editor (LoadintoPicView); false when nothing here can
    // show it (the desktop then opens the file).
    virtual bool LoadintoPicView(const QString& path) = 0;
    // Hands an image handle of the imaging library to the Picture Editor, shown under `name`
    // ("" shows "Untitled"). The Picture Editor owns the image from then on.
    virtual void showPicture(int handle, const QString& name) = 0;
    // The Picture Editor's "Save As" for the picture it shows.
    virtual void savePictureAs() = 0;

    // ---- the main window's preview of a clicked file
    // Whether the preview button is down.
    virtual bool previewOn() const = 0;
    // The preview's own timer, started for a file and stopped when a file opens in the editor.
    virtual void startPreviewTimer(const QString& path) = 0;
    virtual void stopPreviewTimer() = 0;
};

} // namespace quorvane
