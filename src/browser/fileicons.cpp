#include "browser/fileicons.h"

#include "platform/lazyicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cstdint>

namespace quorvane {

namespace {

// Four characters packed into one number, so the lookup needs no string.
constexpr uint64_t pack(char16_t a, char16_t b, char16_t c, char16_t d) {
    return (uint64_t(a) << 48) | (uint64_t(b) << 32) | (uint64_t(c) << 16) | uint64_t(d);
}
constexpr uint64_t pack(const char (&s)[5]) { return pack(s[0], s[1], s[2], s[3]); }

struct Ending {
    uint64_t key;
    int icon;
};

constexpr std::array<Ending, 22> kEndings{{
    {pack(".8bf"), Icon8bf}, {pack(".prm"), IconPrm}, {pack(".aex"), IconAex}, {pack(".ffl"), IconFfl},
    {pack(".zip"), IconZip},
    {pack(".tub"), IconPaintResource}, {pack(".psp"), IconPaintResource}, {pack(".msk"), IconPaintResource},
    {pack(".pat"), IconPaintResource}, {pack(".tex"), IconPaintResource}, {pack(".jsl"), IconPaintResource},
    {pack(".jbr"), IconPaintResource}, {pack(".pfr"), IconPaintResource}, {pack(".jgd"), IconPaintResource},
    {pack(".sld"), IconPaintResource},
    {pack(".jpg"), IconPicture}, {pack(".gif"), IconPicture}, {pack(".bmp"), IconPicture},
    {pack(".wmf"), IconPicture}, {pack(".png"), IconPicture}, {pack(".tga"), IconPicture},
    {pack(".pcx"), IconPicture},
}};

char16_t lowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// --- the pictures, drawn rather than shipped: simple shapes that read well at 16 pixels.

void drawFolder(QPainter& p, int s, bool parent) {
    const double u = s / 16.0;
    QPainterPath path;
    path.moveTo(1 * u, 3.5 * u);
    path.lineTo(6 * u, 3.5 * u);
    path.lineTo(7.5 * u, 5 * u);
    path.lineTo(15 * u, 5 * u);
    path.lineTo(15 * u, 13.5 * u);
    path.lineTo(1 * u, 13.5 * u);
    path.closeSubpath();
    p.setPen(QPen(QColor(0x9a, 0x74, 0x10), std::max(1.0, u)));
    p.setBrush(QColor(0xf2, 0xc8, 0x4b));
    p.drawPath(path);
    if (!parent) return;
    // An arrow pointing up: the way out of the folder.
    p.setPen(QPen(QColor(0x20, 0x40, 0x90), std::max(1.5, 1.6 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8 * u, 12 * u), QPointF(8 * u, 6.5 * u));
    p.drawLine(QPointF(5.5 * u, 9 * u), QPointF(8 * u, 6.5 * u));
    p.drawLine(QPointF(10.5 * u, 9 * u), QPointF(8 * u, 6.5 * u));
}

void drawPage(QPainter& p, int s) {
    const double u = s / 16.0;
    QPainterPath page;
    page.moveTo(3 * u, 1 * u);
    page.lineTo(10 * u, 1 * u);
    page.lineTo(13.5 * u, 4.5 * u);
    page.lineTo(13.5 * u, 15 * u);
    page.lineTo(3 * u, 15 * u);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), std::max(1.0, u)));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(10 * u, 1 * u), QPointF(10 * u, 4.5 * u));
    p.drawLine(QPointF(10 * u, 4.5 * u), QPointF(13.5 * u, 4.5 * u));
}

// A coloured badge with a letter in the lower part of the page.
void drawBadge(QPainter& p, int s, QColor colour, QChar letter) {
    const double u = s / 16.0;
    const QRectF badge(4.5 * u, 7 * u, 8 * u, 7 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(badge, 1.5 * u, 1.5 * u);
    QFont f = p.font();
    f.setPixelSize(std::max(6, int(6.5 * u)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QString(letter));
}

void draw(QPainter& p, int index, int s) {
    const double u = s / 16.0;
    switch (index) {
    case IconFolder: drawFolder(p, s, false); break;
    case IconParent: drawFolder(p, s, true); break;
    default: drawPage(p, s); break;
    }
    switch (index) {
    case Icon8bf: drawBadge(p, s, QColor(0x1f, 0x5f, 0xbf), QLatin1Char('P')); break;
    case IconPrm: drawBadge(p, s, QColor(0x7a, 0x3f, 0xb0), QLatin1Char('R')); break;
    case IconAex: drawBadge(p, s, QColor(0xd0, 0x70, 0x10), QLatin1Char('A')); break;
    case IconFfl: drawBadge(p, s, QColor(0x2e, 0x8b, 0x3c), QLatin1Char('L')); break;
    case IconZip:
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, u)));
        for (int i = 0; i < 5; ++i) p.drawLine(QPointF(7 * u, (5 + 2 * i) * u), QPointF(9.5 * u, (5 + 2 * i) * u));
        break;
    case IconPaintResource:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x30, 0x30));
        p.drawEllipse(QPointF(6.5 * u, 9 * u), 1.6 * u, 1.6 * u);
        p.setBrush(QColor(0x30, 0xa0, 0x30));
        p.drawEllipse(QPointF(10 * u, 9 * u), 1.6 * u, 1.6 * u);
        p.setBrush(QColor(0x30, 0x50, 0xd0));
        p.drawEllipse(QPointF(8.2 * u, 12 * u), 1.6 * u, 1.6 * u);
        break;
    case IconPicture: {
        const QRectF frame(4.5 * u, 6.5 * u, 8 * u, 7 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8c, 0xc8, 0xf0));
        p.drawRect(frame);
        p.setBrush(QColor(0x3c, 0x9a, 0x3c));
        QPainterPath hill;
        hill.moveTo(frame.bottomLeft());
        hill.lineTo(7.5 * u, 9.5 * u);
        hill.lineTo(10 * u, 12 * u);
        hill.lineTo(11 * u, 11 * u);
        hill.lineTo(frame.bottomRight());
        hill.closeSubpath();
        p.drawPath(hill);
        break;
    }
    default: break;
    }
}

// An arrow along a line, with its head at `to`.
void drawArrow(QPainter& p, QPointF from, QPointF to, double head) {
    p.drawLine(from, to);
    const double dir = to.x() >= from.x() ? -1 : 1;
    p.drawLine(to, QPointF(to.x() + dir * head, to.y() - head));
    p.drawLine(to, QPointF(to.x() + dir * head, to.y() + head));
}

void drawButtonPicture(QPainter& p, PaneButtonPicture which, int s) {
    const double u = s / 16.0;
    switch (which) {
    case PaneButtonPicture::Synchronize:
        // Two arrows the two ways: the panes follow each other.
        p.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), std::max(1.5, 1.7 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawArrow(p, QPointF(2 * u, 5 * u), QPointF(13.5 * u, 5 * u), 2.5 * u);
        drawArrow(p, QPointF(14 * u, 11 * u), QPointF(2.5 * u, 11 * u), 2.5 * u);
        break;
    case PaneButtonPicture::Desktop:
        // A screen on its stand.
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), std::max(1.0, u)));
        p.setBrush(QColor(0x4a, 0x8c, 0xd8));
        p.drawRoundedRect(QRectF(1.5 * u, 2 * u, 13 * u, 9 * u), u, u);
        p.setBrush(QColor(0x70, 0x70, 0x70));
        p.drawRect(QRectF(6.5 * u, 11 * u, 3 * u, 2 * u));
        p.drawRect(QRectF(4 * u, 13 * u, 8 * u, 1.5 * u));
        break;
    case PaneButtonPicture::FolderBox: drawFolder(p, s, false); break;
    case PaneButtonPicture::ViewMode:
        // Rows of a list, each with its small picture.
        for (int i = 0; i < 3; ++i) {
            const double y = (2.5 + 4.5 * i) * u;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x1f, 0x5f, 0xbf));
            p.drawRect(QRectF(1.5 * u, y, 3 * u, 3 * u));
            p.setBrush(QColor(0x50, 0x50, 0x50));
            p.drawRect(QRectF(6 * u, y + 1 * u, 8.5 * u, 1.2 * u));
        }
        break;
    }
}

} // namespace

int iconIndexFor(QStringView fileName) {
    if (fileName.size() < 4) return IconFile;
    const qsizetype n = fileName.size();
    const uint64_t key = pack(lowerAscii(fileName[n - 4].unicode()), lowerAscii(fileName[n - 3].unicode()),
                              lowerAscii(fileName[n - 2].unicode()), lowerAscii(fileName[n - 1].unicode()));
    for (const Ending& e : kEndings)
        if (e.key == key) return e.icon;
    return IconFile;
}

const QIcon& rowIcon(int index) {
    static const std::array<QIcon, 12> icons = [] {
        std::array<QIcon, 12> all;
        for (int i = 1; i <= 11; ++i)
            all[static_cast<size_t>(i)] = drawnIcon([i](QPainter& p, int s) { draw(p, i, s); });
        return all;
    }();
    static const QIcon none;
    return index >= 1 && index <= 11 ? icons[static_cast<size_t>(index)] : none;
}

QIcon paneButtonIcon(PaneButtonPicture which) {
    // One icon per picture, shared by both panes, so each is drawn once.
    static const std::array<QIcon, 4> icons = [] {
        std::array<QIcon, 4> all;
        for (int k = 0; k < 4; ++k) {
            const auto picture = static_cast<PaneButtonPicture>(k);
            all[static_cast<size_t>(k)] = drawnIcon([picture](QPainter& p, int s) { drawButtonPicture(p, picture, s); });
        }
        return all;
    }();
    return icons[static_cast<size_t>(which)];
}

} // namespace quorvane
