/*
 * Paints the logo and the numbered menu pictures with QPainter on transparent pixmaps. A menu
 * picture starts as a number: menuPicture wraps it in an icon that calls drawnMenuPicture when it
 * is first needed, which makes a canvas and lets draw choose the shapes. themeName maps some of
 * the same numbers to desktop theme names, and a theme picture found that way wins over the
 * drawing. The number is the only link between draw, themeName and kMenuPictureCount, so the three
 * have to change together. The logo takes a path of its own, laid out on a 64-unit grid and scaled
 * to the wanted size.
 */
#include "shell/artwork.h"

#include "platform/lazyicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quorvane {

namespace {

const QColor kInk(40, 40, 40);
const QColor kFolder(240, 200, 60);
const QColor kFolderDark(176, 136, 24);
const QColor kPaper(252, 252, 252);

// size is in logical pixels: 13 x 13 at a ratio of 2.0 makes a 26 x 26 pixmap on which a painter
// still works in 0..13. The fill is needed because a new pixmap's contents are undefined.
QPixmap canvas(QSize size, qreal dpr) {
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

// Edges lie on half units because a pen is centred on its line: a 1-wide pen at 1.5 covers 1 to 2,
// one whole pixel at ratio 1.0, where a line at 1 would smear over two.
void floppy(QPainter& p, const QColor& body) {
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    p.drawRect(QRectF(1.5, 1.5, 10, 10));
    p.setBrush(kPaper);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(3, 2, 7, 4));           // label
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4, 8, 5, 3.5));         // shutter
    p.setBrush(body.darker(160));
    p.drawRect(QRectF(7, 8.5, 1.2, 2.5));
}

// Leaves the ink pen and the paper brush set, so a caller that draws more must choose its own.
void page(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
}

// The back with its tab is painted first, then the front over it, so only the part above the front
// stays visible in the darker yellow.
void folder(QPainter& p, bool open) {
    p.setPen(QPen(kFolderDark, 1));
    p.setBrush(kFolder.darker(110));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(5, 3.5);
    back.lineTo(6, 4.5);
    back.lineTo(11.5, 4.5);
    back.lineTo(11.5, 11.5);
    back.lineTo(1.5, 11.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(kFolder);
    if (open) {
        QPainterPath front;
        front.moveTo(1.5, 11.5);
        front.lineTo(3.5, 6.5);
        front.lineTo(12.5, 6.5);
        front.lineTo(11.5, 11.5);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRect(QRectF(1.5, 6, 10, 5.5));
    }
}

void ramp(QPainter& p, const QGradientStops& stops) {
    // The gradient runs from 1 to 12, the space inside the outline: the frame's 1-wide pen covers
    // 0 to 1 and 12 to 13. The first and last colours are therefore not lost under it.
    QLinearGradient g(1, 0, 12, 0);
    g.setStops(stops);
    p.setPen(QPen(kInk, 1));
    p.setBrush(g);
    p.drawRect(QRectF(0.5, 3.5, 12, 6));
}

// Works in the 13 x 13 logical units of the canvas. Pen and brush carry over from one shape to the
// next, so each case sets what it needs. A number without a case leaves the canvas transparent.
void draw(int k, QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (k) {
    case 0: floppy(p, QColor(40, 80, 200)); break;
    case 1: // grey box
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(1.5, 4.5, 10, 7));
        p.setBrush(QColor(205, 205, 205));
        p.drawPolygon(QPolygonF({{1.5, 4.5}, {3.5, 1.5}, {12.5, 1.5}, {11.5, 4.5}}));
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8));
        break;
    case 2: // magnifying glass
        // The handle goes first so that the filled lens hides its inner end: (8, 8) lies about 3.5
        // from the centre (5.5, 5.5), inside the radius of 4.
        p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(11.5, 11.5));
        p.setPen(QPen(QColor(60, 60, 60), 1.4));
        p.setBrush(QColor(190, 220, 250));
        p.drawEllipse(QPointF(5.5, 5.5), 4, 4);
        break;
    case 3: // red cross
        p.setPen(QPen(QColor(210, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 2.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 2.5), QPointF(2.5, 10.5));
        break;
    case 4: // open folder with an arrow
        folder(p, true);
        p.setPen(QPen(QColor(30, 130, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 4), QPointF(11, 1));
        p.drawLine(QPointF(11, 1), QPointF(8.5, 1));
        p.drawLine(QPointF(11, 1), QPointF(11, 3.5));
        break;
    case 5: // binoculars
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(70, 70, 70));
        p.drawEllipse(QPointF(3.5, 8.5), 3, 3);
        p.drawEllipse(QPointF(9.5, 8.5), 3, 3);
        p.drawRect(QRectF(2, 2.5, 3, 5));
        p.drawRect(QRectF(8, 2.5, 3, 5));
        p.drawRect(QRectF(5, 4.5, 3, 2));
        break;
    case 6: { // yellow question mark
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPointF(6.5, 6.5), 6, 6);
        QFont f;
        // A pixel size, unlike a point size, does not depend on the screen's DPI, so the mark
        // keeps its proportion to the 13-unit disc.
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(60, 40, 0));
        p.drawText(QRectF(0, 0, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 7: // text page
        page(p, QRectF(2.5, 0.5, 8, 12));
        p.setPen(QPen(QColor(110, 110, 110), 1));
        // y takes 3, 5, 7 and 9, giving four text lines at 3.5 to 9.5, each centred on a pixel
        // row.
        for (int y = 3; y <= 10; y += 2) p.drawLine(QPointF(4, y + 0.5), QPointF(9, y + 0.5));
        break;
    case 8: // window with two list panes (13 x 12)
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        // The bottom edge at 11.5 plus half the pen ends at 12, the full height of this picture's
        // shorter canvas.
        p.drawRect(QRectF(0.5, 0.5, 12, 11));
        p.setBrush(QColor(40, 80, 200));
        p.drawRect(QRectF(0.5, 0.5, 12, 2.5));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(QPointF(6.5, 3), QPointF(6.5, 11.5));
        for (int y = 5; y <= 9; y += 2) {
            p.drawLine(QPointF(2, y + 0.5), QPointF(5, y + 0.5));
            p.drawLine(QPointF(8, y + 0.5), QPointF(11, y + 0.5));
        }
        break;
    case 9: // spectacles
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(3.5, 7.5), 2.8, 2.3);
        p.drawEllipse(QPointF(9.5, 7.5), 2.8, 2.3);
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half circle that joins the two lenses.
        p.drawArc(QRectF(5.5, 5.5, 2, 2), 0, 180 * 16);
        p.drawLine(QPointF(0.7, 7), QPointF(0.5, 4));
        p.drawLine(QPointF(12.3, 7), QPointF(12.5, 4));
        break;
    case 10: // crossed tools
        p.setPen(QPen(QColor(110, 110, 120), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 11), QPointF(10, 3));
        p.setPen(QPen(QColor(150, 90, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 2), QPointF(11, 11));
        p.setPen(QPen(QColor(110, 110, 120), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 2), QPointF(11.5, 4.5));
        break;
    case 11: folder(p, false); break;
    case 12: // page with circular arrows
        page(p, QRectF(1.5, 0.5, 8, 11));
        p.setPen(QPen(QColor(30, 130, 40), 1.3));
        p.setBrush(Qt::NoBrush);
        // Starts at 30 degrees and sweeps 250 anticlockwise, leaving a gap at the lower right; the
        // arrowhead below sits on the starting end.
        p.drawArc(QRectF(5, 5, 7, 7), 30 * 16, 250 * 16);
        p.setBrush(QColor(30, 130, 40));
        p.drawPolygon(QPolygonF({{11.8, 6}, {12.8, 8.5}, {10, 8}}));
        break;
    case 13: // application window
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(0.5, 1.5, 12, 10));
        p.setBrush(QColor(40, 80, 200));
        p.drawRect(QRectF(0.5, 1.5, 12, 2.5));
        break;
    case 14: // dotted selection square
        // Without smoothing the dots fall on whole pixels, hence also the integer rectangle.
        // Nothing has to switch it back on, as drawnMenuPicture uses a new painter for each
        // picture.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, 1, 10, 10));
        break;
    case 15: // stacked pages
        // Painted from the rearmost page to the front one, each covering part of the one before.
        page(p, QRectF(4.5, 0.5, 7, 9));
        page(p, QRectF(2.5, 2, 7, 9));
        page(p, QRectF(0.5, 3.5, 7, 9));
        break;
    case 16: { // web-browser letter e
        QFont f;
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(30, 100, 210));
        // The box runs from -1 to 13, so its centre is at 6 and the letter sits half a unit higher
        // than in the full square.
        p.drawText(QRectF(0, -1, 13, 14), Qt::AlignCenter, QStringLiteral("e"));
        p.setPen(QPen(QColor(240, 180, 20), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(0.8, 4, 11.4, 5));
        break;
    }
    case 17: // chain link over a page
        page(p, QRectF(3.5, 0.5, 8, 11));
        p.setPen(QPen(QColor(90, 90, 100), 1.5));
        p.setBrush(Qt::NoBrush);
        // The corner radius of 1.6 is half the height of 3.2, which turns both ends into half
        // circles.
        p.drawRoundedRect(QRectF(0.8, 6, 6, 3.2), 1.6, 1.6);
        p.drawRoundedRect(QRectF(4.5, 8, 6, 3.2), 1.6, 1.6);
        break;
    case 18: // left arrow
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 100, 210));
        p.drawPolygon(QPolygonF({{1, 6.5}, {6.5, 1.5}, {6.5, 4.5}, {12, 4.5}, {12, 8.5}, {6.5, 8.5}, {6.5, 11.5}}));
        break;
    case 19: floppy(p, QColor(128, 128, 0)); break;
    case 20:
        ramp(p, {{0.0, Qt::red}, {0.2, Qt::yellow}, {0.4, Qt::green}, {0.6, Qt::cyan}, {0.8, Qt::blue}, {1.0, Qt::magenta}});
        break;
    // The stops at 0.499 and 0.5 lie so close that black changes to white as a hard edge in the
    // middle instead of a blend.
    case 21: ramp(p, {{0.0, Qt::black}, {0.499, Qt::black}, {0.5, Qt::white}, {1.0, Qt::white}}); break;
    case 22: ramp(p, {{0.0, QColor(20, 40, 190)}, {1.0, QColor(230, 180, 30)}}); break;
    case 23: ramp(p, {{0.0, Qt::black}, {1.0, Qt::white}}); break;
    case 24: // folder with a picture
        folder(p, false);
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(150, 210, 250));
        p.drawRect(QRectF(4.5, 6.5, 6, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 60));
        p.drawPolygon(QPolygonF({{4.8, 10.3}, {7, 7.8}, {9, 10.3}}));
        break;
    default: break;
    }
}

// An empty result means that the program's own drawing is used whatever the theme offers; number 5
// is one such case.
QString themeName(int k) {
    switch (k) {
    case 0: return QStringLiteral("media-floppy");
    case 1: return QStringLiteral("package-x-generic");
    case 2: return QStringLiteral("edit-find");
    case 3: return QStringLiteral("edit-delete");
    case 4: return QStringLiteral("document-open");
    case 6: return QStringLiteral("help-contents");
    case 8: return QStringLiteral("preferences-system");
    case 11: return QStringLiteral("folder");
    case 13: return QStringLiteral("application-x-executable");
    case 15: return QStringLiteral("edit-select-all");
    case 16: return QStringLiteral("web-browser");
    case 17: return QStringLiteral("insert-link");
    default: return {};
    }
}

} // namespace

QPixmap drawnMenuPicture(int k, qreal dpr) {
    // Valid numbers are 0 to 24; 25 already gives a null pixmap.
    if (k < 0 || k >= kMenuPictureCount) return {};
    QPixmap pm = canvas(QSize(13, k == 8 ? 12 : 13), dpr);
    QPainter p(&pm);
    draw(k, p);
    return pm;
}

QIcon menuPicture(int k) {
    // Checked here as well, so that a bad number gives an empty icon at once and never reaches the
    // delayed drawing.
    if (k < 0 || k >= kMenuPictureCount) return {};
    // Made when a menu first shows it: the menus are built long before anyone opens them.
    return lazyIcon([k] {
        // The lambda runs after menuPicture has returned, which is why it holds k by value. Two
        // drawings, 13 and 26 pixels wide for most numbers, keep the icon sharp on screens of
        // ratio 1 and 2.
        QIcon drawn;
        drawn.addPixmap(drawnMenuPicture(k, 1.0));
        drawn.addPixmap(drawnMenuPicture(k, 2.0));
        const QString name = themeName(k);
        // The drawing is passed as the fallback, so it appears when the theme has no picture of
        // that name.
        return name.isEmpty() ? drawn : QIcon::fromTheme(name, drawn);
    });
}

QPixmap quorvaneLogo(int size, qreal dpr) {
    QPixmap pm = canvas(QSize(size, size), dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // All coordinates below are on a 64-unit grid: at size 32 the factor is 0.5 and the 60-unit
    // tile becomes 30 wide. Dividing by 64.0 matters, since whole-number division would give 0 for
    // sizes below 64.
    p.scale(size / 64.0, size / 64.0);
    // A rounded tile in deep teal ...
    QLinearGradient bg(0, 0, 0, 64);
    bg.setColorAt(0.0, QColor(32, 132, 148));
    bg.setColorAt(1.0, QColor(14, 70, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // ... with a "Q" whose tail is a plug: the program that keeps plug-ins.
    p.setPen(QPen(QColor(250, 250, 245), 7));
    // With no brush only the ring is painted and the tile shows through its middle. The 7-wide pen
    // on a radius of 15 covers 11.5 to 18.5 from the centre.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(29, 29), 15, 15);
    p.save();
    p.translate(41, 41);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 196, 40));
    p.drawRoundedRect(QRectF(-5, -2, 10, 13), 2, 2);   // plug body
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(-3.5, 11, 2.2, 6));             // prongs
    p.drawRect(QRectF(1.3, 11, 2.2, 6));
    p.restore();
    return pm;
}

// Leaves the pixel ratio at its default of 1.0, so each side counts real pixels: 128 gives a 128 x
// 128 pixmap.
QIcon quorvaneIcon() {
    // Each size drawn when first needed: at start-up only the main window's 32-pixel logo.
    return lazySizesIcon([](int side) { return quorvaneLogo(side); }, {16, 22, 32, 48, 64, 128});
}

} // namespace quorvane
