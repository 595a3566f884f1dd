#include "pictures/picview.h"

#include "imaging/imaging.h"
#include "imaging/wrappers.h"
#include "pictures/hourglass.h"
#include "pictures/viewmath.h"
#include "pictures/zoomedpicture.h"
#include "platform/titlebuttons.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace quorvane::pictures {

using imaging::ImageHandle;

namespace {
// The zoom menu's fixed factors, by entry (entries 0 and 1 are "Fit to Screen" and "Enter Factor").
constexpr int kZoomSteps[] = {0, 0, 400, 200, 100, 75, 50, 25, 10};
// The margin around the picture box, each side.
constexpr int kMargin = 3;
} // namespace

QStringList readableFilters() {
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f).toLower();
    return {QStringLiteral("Pictures (") + patterns.join(u' ') + u')', QStringLiteral("All files (*)")};
}

PicView::PicView(PicViewContext context, QWidget* parent) : QMainWindow(parent), ctx_(std::move(context)) {
    setObjectName(QStringLiteral("PicView"));
    // A window with a main window's buttons that belongs to the window it was opened from: the X11
    // platform tells the window manager which window a window belongs to (WM_TRANSIENT_FOR) only
    // for a dialog's type of window.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ctx_.windowIcon);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    scroll_ = new QScrollArea(central);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidgetResizable(false);
    Picture1 = new ZoomedPicture;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    scroll_->setWidget(Picture1);
    layout->addWidget(scroll_);
    setCentralWidget(central);
    buildMenus();
    ZoomFactor = 100;
    updateEnabling();
    Titlebar();
}

PicView::~PicView() = default;

imaging::ImgLibrary& PicView::lib() const { return ctx_.imaging->lib(); }
ImageHandle& PicView::editorImage() const { return ctx_.imaging->EditorImage; }

imaging::ImageInfo PicView::info() const {
    imaging::ImageInfo i;
    std::int32_t option = 0;
    lib().ImgGetInfoStruct(editorImage(), i, option);
    return i;
}

void PicView::updateEnabling() {
    const bool picture = editorImage() != 0;
    for (const char* name : {"mnuSaveAs_0", "mnuSaveAs_1", "mnuFilePr", "mnuFilePrint_0", "mnuFilePrint_1",
                             "mnuUseAsPreviewImage", "mnuCopy"})
        action(QLatin1String(name))->setEnabled(picture);
    action(QStringLiteral("mnuRevert"))->setEnabled(picture && !ImageName.isEmpty());
}

// ---- zoom and size ------------------------------------------------------------------------------

QSize PicView::screenFitArea() const {
    if (ctx_.fitArea) return ctx_.fitArea();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize available = s ? s->availableGeometry().size() : QSize(800, 600);
    // The window's frame is known once it is shown; before that a usual caption and border.
    QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible() || frame.height() <= 0) frame = QSize(8, 38);
    const int menu = menuBar()->sizeHint().height();
    return {available.width() - frame.width() - 2 * kMargin, available.height() - frame.height() - menu - 2 * kMargin};
}

void PicView::ZoomPic(int percent) {
    const imaging::ImageInfo i = info();
    if (i.width > 0 && percent > 0) {
        const QSize shown = zoomedSize(i.width, i.height, percent);
        // A widget cannot be larger than this; such a zoom keeps the picture as it was shown.
        if (shown.width() <= QWIDGETSIZE_MAX && shown.height() <= QWIDGETSIZE_MAX) {
            Picture1->display(*lib().image(editorImage()), shown);
            AdjustWindow();
        }
    }
    ZoomFactor = percent;
}

void PicView::DisplayToScreenSize() {
    if (ZoomFactor != 0) {
        ZoomPic(ZoomFactor);
        Titlebar();
        return;
    }
    const imaging::ImageInfo i = info();
    if (i.width <= 0) {
        Picture1->clear();
        ZoomFactor = 100;
        Titlebar();
        return;
    }
    const QSize area = screenFitArea();
    if (const std::optional<int> fit = fitZoom(i.width, i.height, area.width(), area.height())) {
        ZoomFactor = *fit;
        ZoomPic(*fit);
    } else {
        Picture1->display(*lib().image(editorImage()), QSize(i.width, i.height));
        ZoomFactor = 100;
        AdjustWindow();
    }
    Titlebar();
}

void PicView::AdjustWindow() {
    if (isMaximized()) return;
    if (isMinimized()) showNormal();
    QSize wanted = windowSizeAround(Picture1->size(), menuBar()->sizeHint().height());
    // A picture larger than the screen scrolls inside a window that stays on the screen.
    const QScreen* s = screen();
    if (!s) {
        resize(wanted);
        return;
    }
    const QRect available = s->availableGeometry();
    QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible() || frame.height() <= 0) frame = QSize(8, 38);
    wanted = wanted.boundedTo(available.size() - frame);
    resize(wanted);
    // A window that grew past the screen's edge moves back onto it; one that fits stays put.
    const QRect outer(frameGeometry().topLeft(), wanted + frame);
    if (isVisible() && !available.contains(outer)) {
        const int x = std::clamp(outer.x(), available.left(), available.right() + 1 - outer.width());
        const int y = std::clamp(outer.y(), available.top(), available.bottom() + 1 - outer.height());
        move(x, y);
    }
}

void PicView::centreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void PicView::Titlebar() {
    CaptionFacts facts;
    const imaging::ImageInfo i = info();
    facts.hasPicture = editorImage() != 0 && i.width > 0;
    facts.imageName = ImageName;
    facts.width = i.width;
    facts.height = i.height;
    facts.zoom = ZoomFactor;
    facts.bitsPerPixel = i.bitsPerPixel;
    setWindowTitle(captionText(facts));
}

void PicView::mnuZoom_Click(int index) {
    if (index < 0 || index > 8) return;
    if (index == 0) {
        ZoomFactor = 0;
        DisplayToScreenSize();
        centreOnScreen();
        return;
    }
    int percent = kZoomSteps[index];
    if (index == 1) {
        if (LastZoomEntry.isEmpty()) LastZoomEntry = QStringLiteral("50%");
        QInputDialog box(this);
        box.setWindowTitle(QStringLiteral("Zoom Factor"));
        box.setLabelText(QStringLiteral("Please enter a zoom factor between 1 and 800%"));
        box.setTextValue(LastZoomEntry);
        // A question box of fixed size: its close box alone, and nothing to maximise.
        setTitleButtons(box, TitleButtons::Close);
        box.sizeHint(); // the box lays itself out only when first measured
        box.layout()->setSizeConstraint(QLayout::SetFixedSize);
        const QString answer = ctx_.services.dialogs->exec(box) == QDialog::Accepted ? box.textValue() : QString();
        const ZoomEntry entry = parseZoomEntry(answer);
        if (entry.remember) LastZoomEntry = answer;
        if (!entry.percent) return;
        percent = *entry.percent;
    }
    if (percent == ZoomFactor) return;
    Hourglass wait;
    ZoomPic(percent);
    Titlebar();
}

// ---- pictures in and out ------------------------------------------------------------------------

void PicView::install(ImageHandle handle, int zoom) {
    imaging::CloseImage(lib(), editorImage());
    editorImage() = handle;
    ZoomFactor = zoom;
    DisplayToScreenSize();
    updateEnabling();
}

void PicView::takePicture(ImageHandle handle, const QString& name) {
    if (!lib().image(handle)) return;
    ImageName = name;
    ImageChanged = false;
    install(handle, 0);
}

void PicView::closeForShutDown() {
    shuttingDown_ = true;
    close();
}

void PicView::closeEvent(QCloseEvent* event) {
    if (ImageChanged) {
        const int answer = ctx_.services.messages->show(QString(), QStringLiteral("Do you want to save the image?"),
                                                        Icon::Question, Buttons::YesNo);
        // A save the user asked for that did not happen keeps the window and its picture; only
        // the program's end goes on regardless.
        if (answer == AnsYes && !mnuSaveAs_Click(0) && !shuttingDown_) {
            event->ignore();
            return;
        }
        ImageChanged = false;
    }
    Picture1->clear();
    imaging::CloseImage(lib(), editorImage());
    closed_ = true;
    event->accept();
    // The window manager would hand the keyboard to whichever window it likes; the window the
    // picture came from asks for it first.
    if (opener_ && opener_->isVisible() && !opener_->isMinimized() && !shuttingDown_) opener_->activateWindow();
}

void PicView::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    // A window shown afresh a moment ago (openedFrom) may not be on the screen yet, and a window
    // manager passes over a request to activate a window it has not put there: it is asked again
    // once the window is there.
    QWindow* handle = windowHandle();
    if (handle && !handle->isExposed()) {
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
        activateWhenExposed_ = true;
    }
}

bool PicView::eventFilter(QObject* watched, QEvent* event) {
    QWindow* handle = windowHandle();
    if (activateWhenExposed_ && watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        activateWhenExposed_ = false;
        handle->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { activateWindow(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void PicView::openedFrom(QWidget* opener) {
    QWidget* window = opener ? opener->window() : nullptr;
    // A picture shown from this window itself leaves it with the window it belongs to.
    if (window == this) return;
    opener_ = window;
    // Kept above its opener where the platform keeps a window above the one it belongs to; the
    // window is not the opener's child, so unloading the editor never takes a picture with it.
    winId();
    QWindow* handle = windowHandle();
    QWindow* owner = opener_ ? opener_->windowHandle() : nullptr;
    if (!handle || handle->transientParent() == owner) return;
    handle->setTransientParent(owner);
    // The platform tells the window manager whom a window belongs to as it shows the window: a
    // shown one is shown afresh, where it is.
    if (isVisible()) {
        hide();
        show();
    }
}

} // namespace quorvane::pictures
