#pragma once
// The preview picture and the Picture Editor as the rest of the program sees them: the editor
// window (made when first used, gone when closed), the main window's picture commands ("Open
// Preview Image...", the picture menu, View > "Picture Editor") and the preview timer.
#include "imaging/imglibrary.h"
#include "pictures/picview.h"
#include "program/pictures.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAction;

namespace quorvane {
class IFFEditor;
class Preferences;
} // namespace quorvane

namespace quorvane::pictures {

struct PicturesContext {
    PicViewContext view;          // what the editor window needs (its choosePreviewPicture is ours)
    Preferences* prefs = nullptr; // the picture list and its "Auto Add"
    IFFEditor* editor = nullptr;  // follows the preview picture
    QWidget* mainWindow = nullptr;
    QAction* previewButton = nullptr; // "Plugin preview on/off" of the main window's preview toolbar
};

class Pictures : public QObject, public IPictures {
    Q_OBJECT
public:
    explicit Pictures(PicturesContext context, QObject* parent = nullptr);
    ~Pictures() override;

    // ---- IPictures
    bool LoadintoPicView(const QString& path) override;
    void showPicture(int handle, const QString& name) override;
    bool savePictureAs() override;
    void usePreviewPicture(const QString& path) override;
    bool OpenPreviewPicture(const QString& proposed = {}) override;
    bool previewOn() const override;
    void startPreviewTimer(const QString& path) override;
    void stopPreviewTimer() override;

    // Opens `ImageFile` (or takes `handle` over when it is not 0; it is then set to 0) into the
    // editor, fitted and centred. With an owner the editor is modal to it. A file that cannot be
    // opened gives "Couldn't open " and the path, and the editor stays as it was (and hidden when
    // it was). True when the picture is shown.
    bool LoadintoPicView(const QString& ImageFile, imaging::ImageHandle& handle, QWidget* owner);

    // ---- the main window's commands
    // "Open Preview Image...": the user picks a new preview picture.
    void mnuOpen_Click();
    // View > "Picture Editor" (F9): the editor to the front, or the preview picture in it.
    void mnuPictureView_Click();
    // "Clear Cache": empties the preview cache folder of the per-user program folder.
    void clearCache();
    // The program ends: the editor asks its closing question and closes.
    void shutDown();

    PicView* view() const { return view_; }

private:
    PicView& ensureView();
    void Timer1_Timer();

    PicturesContext ctx_;
    QPointer<PicView> view_;
    QTimer Timer1;
};

} // namespace quorvane::pictures
