#include "shell/splash.h"

#include "shell/artwork.h"
#include "shell/formscaling.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace quorvane {

namespace {

QRect design(double left, double top, double width, double height) {
    return QRect(designPixels(left), designPixels(top), designPixels(width), designPixels(height));
}

// The splash shows while the program starts, so it uses the fonts the main window needs anyway
// (the plain one and its bold): each further font would be looked up and loaded for it alone.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);
    setFixedSize(design(0, 0, 3945, 3855).size());

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(design(120, 60, 3705, 3690));

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(quorvaneLogo(96, devicePixelRatioF()));
    imgLogo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imgLogo->setGeometry(design(1276, 240, 1152, 1152));
    logoHeight_ = imgLogo->height();

    const double w = 3705 - 2 * 120;
    lblCompanyProduct = label(Frame1, "lblCompanyProduct", QStringLiteral("Quorvane by Orvanti"),
                              design(120, 1500, w, 420), true);
    lblVersion = label(Frame1, "lblVersion", QStringLiteral("Ostrel Edition"), design(120, 1980, w, 300), false);
    lblCopyright = label(Frame1, "lblCopyright",
                         QStringLiteral("Copyright (c) Orvanti. For everyone who keeps plug-ins."),
                         design(120, 2460, w, 480), false);
    lblCopyright->setWordWrap(true);
    Label1 = label(Frame1, "Label1", QStringLiteral("Initializing ..."), design(120, 3240, w, 300), false);

    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(imgLogo),
                       static_cast<QWidget*>(lblCompanyProduct), static_cast<QWidget*>(lblVersion),
                       static_cast<QWidget*>(lblCopyright), static_cast<QWidget*>(Label1)})
        w->installEventFilter(this);

    Form_Resize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmSplash::setStatus(const QString& text) {
    Label1->setText(text);
    Label1->repaint();
}

void frmSplash::Form_Resize() {
    // Centred across; a little above the middle down (four pixels), as designed.
    Frame1->move((width() - Frame1->width()) / 2, height() / 2 - (Frame1->height() / 2 + 4));
}

void frmSplash::resizeEvent(QResizeEvent*) { Form_Resize(); }

void frmSplash::paintEvent(QPaintEvent* event) {
    // The logo loses one pixel of height at the first paint only: trimming at every paint would
    // shrink it to nothing while a window is dragged over the splash.
    if (!logoTrimmed_) {
        logoTrimmed_ = true;
        imgLogo->resize(imgLogo->width(), std::max(0, logoHeight_ - 1));
    }
    QWidget::paintEvent(event);
}

void frmSplash::keyPressEvent(QKeyEvent*) { close(); }

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return QWidget::eventFilter(watched, event);
    // The status line is not a place to click the splash away; its clicks stop there.
    if (watched == Label1) return true;
    close();
    return true;
}

} // namespace quorvane
