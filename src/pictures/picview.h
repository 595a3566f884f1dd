#pragma once
// The Picture Editor: one picture of the imaging library (the program-wide EditorImage) shown
// at a zoom in percent, with its own menu bar and a caption naming the file, size, zoom and
// depth. The editor owns EditorImage: a picture handed to it is closed by it, when another
// replaces it or when the window closes. The window deletes itself when it closes.
#include "imaging/imglibrary.h"
#include "platform/menuregistry.h"
#include "platform/services.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QScrollArea;

namespace quorvane::imaging { class Imaging; }

namespace quorvane::pictures {

class ZoomedPicture;

// What the editor needs of the rest of the program.
struct PicViewContext {
    Services services;
    imaging::Imaging* imaging = nullptr;
    QIcon windowIcon;                               // the main window's
    std::function<QIcon(int k)> menuPicture;        // the main window's menu pictures by number
    std::function<void(const QString& page)> showHelp;
    // "Use as Preview Image": the user picks the new preview picture (the written file offered).
    std::function<void(const QString& writtenFile)> choosePreviewPicture;
    // The room a picture may take when it is fitted; by default the screen's available area less
    // the window's own frame, menu bar and margins.
    std::function<QSize()> fitArea;
};

class PicView : public QMainWindow {
    Q_OBJECT
public:
    explicit PicView(PicViewContext context, QWidget* parent = nullptr);
    ~PicView() override;

    // ---- the window's state
    QString ImageName;   // the shown picture's file; "" = untitled
    int ZoomFactor = 100; // percent; 0 asks DisplayToScreenSize to fit
    bool imageChanged() const { return ImageChanged; }

    // Takes a picture handle over (closing the one shown) and shows it fitted, under `name`.
    void takePicture(imaging::ImageHandle handle, const QString& name);

    // ---- zoom and size
    void ZoomPic(int percent);
    void DisplayToScreenSize();
    void AdjustWindow();
    void Titlebar();
    void centreOnScreen();
    // 0 "Fit to Screen", 1 "Enter Factor", 2..8 "400%" .. "10%".
    void mnuZoom_Click(int index);

    // ---- commands
    void mnuOpen_Click();
    void mnuRevert_Click();
    // 0 "Save", 1 "Save As...". True when the picture was written.
    bool mnuSaveAs_Click(int index);
    void mnuUseAsPreviewImage_Click();
    void mnuFileSelectSource_Click();
    // 0 "Actual Size...", 1 "Fit to Page...".
    void mnuFilePrint_Click(int index);
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuHelp2_Click();
    // Enables "Save", "Save As...", "Print" and "Use as Preview Image" while there is a picture.
    void updateEnabling();

    // The program is ending: the closing question is still asked, but nothing keeps the window.
    void closeForShutDown();
    // The window has closed and is on its way out; the next use makes a new one.
    bool closed() const { return closed_; }
    // The window the picture was opened from (the editor, the main window): the window belongs to
    // it, also when it was open already and belonged to another, and it is the active window
    // again, with its keyboard where it was, when this one closes.
    void openedFrom(QWidget* opener);
    QWidget* opener() const { return opener_.data(); }
    // The shown window in front of the others with the keyboard: a minimised one is restored
    // first (maximised again when it was), for raising alone leaves it minimised.
    void bringToFront();

    QAction* action(const QString& objectName) const { return menus_.action(objectName); }
    QMenu* menu(const QString& objectName) const { return menus_.menu(objectName); }
    ZoomedPicture* Picture1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    QAction* addItem(QMenu* m, const QString& name, const QString& caption, const QKeySequence& key = {});
    imaging::ImgLibrary& lib() const;
    imaging::ImageHandle& editorImage() const;
    imaging::ImageInfo info() const;
    // Shows a new picture in place of the old one (which is closed), at `zoom` (0 = fit).
    void install(imaging::ImageHandle handle, int zoom);
    QSize screenFitArea() const;
    // Writes the picture: true when written. The chosen file of "Save As..." becomes ImageName.
    bool save(bool askForFile);
    // Set while a request to activate the window waits for the window to be on the screen.
    bool activateWhenExposed_ = false;

    PicViewContext ctx_;
    MenuRegistry menus_;
    QScrollArea* scroll_ = nullptr;
    bool ImageChanged = false;
    QString LastZoomEntry;
    bool shuttingDown_ = false;
    bool closed_ = false;
    QPointer<QWidget> opener_;
};

// "Pictures (*.bmp *.png ...)" of every format the imaging library reads, and "All files (*)".
QStringList readableFilters();

} // namespace quorvane::pictures
