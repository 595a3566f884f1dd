#include "browser/panecolours.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>
#include <map>
#include <tuple>

namespace quorvane {
namespace {

double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

// A little above the least, so that colours rounded to whole channel values still reach it.
constexpr double kAimed = kSelectionContrast + 0.05;

// The least contrast of the selection's text to its background as the style paints them: plain,
// and under the style's mark of the focused row. Both are painted side by side and the mark laid
// over both, so each text pixel is compared with the background pixel the mark changed alike.
double paintedContrast(const QStyle* style, QPalette pal, QPalette::ColorGroup group, const QColor& background) {
    const QColor text = pal.color(group, QPalette::HighlightedText);
    double least = contrastRatio(background, text);
    if (!style) return least;
    constexpr int kSide = 24, kEdge = 3; // the mark's outline stays out of the comparison
    QImage image(2 * kSide, kSide, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.fillRect(QRect(kSide, 0, kSide, kSide), text);
    pal.setColor(group, QPalette::Highlight, background);
    pal.setCurrentColorGroup(group);
    QStyleOptionFocusRect mark;
    mark.palette = pal;
    mark.rect = image.rect();
    mark.backgroundColor = background;
    mark.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange |
                 QStyle::State_Item | QStyle::State_Selected;
    if (group == QPalette::Active) mark.state |= QStyle::State_Active;
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, nullptr);
    painter.end();
    // The mark may shade from top to bottom, not across.
    for (int y = kEdge; y < kSide - kEdge; ++y)
        least = std::min(least, contrastRatio(QColor(image.pixel(kSide / 2, y)), QColor(image.pixel(kSide + kSide / 2, y))));
    return least;
}

QColor findReadableBackground(const QStyle* style, const QPalette& pal, QPalette::ColorGroup group) {
    const QColor background = pal.color(group, QPalette::Highlight);
    if (background.alpha() == 255 && paintedContrast(style, pal, group, background) >= kAimed) return background;
    // Away from the text: black and white are at least 4.58 from any colour. The contrast grows
    // the further the lightness moves, so the least move that reaches it is found by halving.
    const QColor text = pal.color(group, QPalette::HighlightedText);
    const bool darken = contrastRatio(text, Qt::black) >= contrastRatio(text, Qt::white);
    const QColor hsl = background.toHsl();
    // Opaque: a see-through selection would take on the back colour of the pane.
    const auto at = [&](int lightness) { return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness); };
    int fails = hsl.lightness(), reaches = darken ? 0 : 255;
    if (paintedContrast(style, pal, group, at(reaches)) < kAimed) return darken ? QColor(Qt::black) : QColor(Qt::white);
    while (std::abs(reaches - fails) > 1) {
        const int middle = (fails + reaches) / 2;
        (paintedContrast(style, pal, group, at(middle)) >= kAimed ? reaches : fails) = middle;
    }
    return at(reaches);
}

// Every list of both panes asks with the same colours and style at each switch of the active
// pane; the answer is found once.
QColor readableBackground(const QStyle* style, const QPalette& pal, QPalette::ColorGroup group) {
    using Key = std::tuple<QString, QRgb, QRgb, int>;
    static std::map<Key, QColor> found;
    const Key key{style ? QString::fromLatin1(style->metaObject()->className()) + u'/' + style->name() : QString(),
                  pal.color(group, QPalette::Highlight).rgba(), pal.color(group, QPalette::HighlightedText).rgba(),
                  static_cast<int>(group)};
    const auto it = found.find(key);
    if (it != found.end()) return it->second;
    return found[key] = findReadableBackground(style, pal, group);
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette paneListPalette(QPalette pal, const QColor& back, const QStyle* style) {
    pal.setColor(QPalette::Base, back);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::Highlight, readableBackground(style, pal, g));
    return pal;
}

} // namespace quorvane
