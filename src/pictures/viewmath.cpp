/*
 * Turns plain numbers and texts into what the picture window shows and prints, without touching a
 * widget or keeping any state. Each function depends on its arguments alone, so they can be called
 * in any order. Results that become pixel sizes or a typed zoom share one rounding rule, while the
 * fitted zoom is cut down instead. Where no sensible answer exists, the caller gets an empty
 * optional or an empty size.
 */
#include "pictures/viewmath.h"

#include "core/vb.h"

#include <algorithm>

namespace quorvane::pictures {
namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double d) { return static_cast<int>(vb::roundHalfEven(d)); }

} // namespace

QString colourCount(int bitsPerPixel) {
    if (bitsPerPixel == 24) return QStringLiteral("16 Milion");
    // 2^bits as decimal digits, doubled digit by digit: exact for every depth a picture can have,
    // where a machine integer would overflow at 32 or 64 bits.
    std::string digits = "1"; // least significant first
    // A negative depth is clamped to 0 and gives "1".
    for (int i = 0; i < std::clamp(bitsPerPixel, 0, 256); ++i) {
        int carry = 0;
        for (char& c : digits) {
            // Doubling 128, held as "821": 8 gives 6 carry 1, 2 gives 5, 1 gives 2, so "652",
            // which reads 256 once reversed.
            const int d = (c - '0') * 2 + carry;
            c = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        if (carry) digits.push_back(static_cast<char>('0' + carry));
    }
    std::reverse(digits.begin(), digits.end());
    return QString::fromStdString(digits);
}

QString captionText(const CaptionFacts& f) {
    if (!f.hasPicture) return QStringLiteral("Picture Editor");
    QString name = f.imageName;
    const qsizetype slash = name.lastIndexOf(u'/');
    if (slash >= 0) name = name.mid(slash + 1);
    if (f.imageName.isEmpty()) name = QStringLiteral("Untitled");
    return QStringLiteral("Picture Editor - %1 - %2x%3 (%4%), %5 Colors (%6bit)")
        .arg(name)
        .arg(f.width)
        .arg(f.height)
        .arg(f.zoom)
        .arg(colourCount(f.bitsPerPixel))
        .arg(f.bitsPerPixel);
}

// A 1000 x 500 picture in a 640 x 480 area gives 64 across and 96 down, so 64 is used. The
// products are formed in long long so that large sides cannot overflow an int.
std::optional<int> fitZoom(int width, int height, int areaWidth, int areaHeight) {
    if (width <= areaWidth && height <= areaHeight) return std::nullopt;
    // Rounded down: a fitted picture must fit, also when the factor lies just below a whole one.
    const long long zx = 100LL * std::max(0, areaWidth) / std::max(1, width);
    const long long zy = 100LL * std::max(0, areaHeight) / std::max(1, height);
    return static_cast<int>(std::max(1LL, std::min(zx, zy)));
}

QSize zoomedSize(int width, int height, int percent) {
    return {std::max(1, roundEven(double(width) * percent / 100.0)), std::max(1, roundEven(double(height) * percent / 100.0))};
}

// "900" is remembered but yields no percent. The range is tested before rounding, so 0.6 is
// refused and not rounded up to 1.
ZoomEntry parseZoomEntry(const QString& text) {
    ZoomEntry entry;
    if (text.isEmpty() || text == QLatin1String("0")) return entry;
    entry.remember = true;
    const double value = vb::val(text.toStdString());
    if (value < 1 || value > 800) return entry;
    entry.percent = roundEven(value);
    return entry;
}

QSize windowSizeAround(QSize box, int menuBarHeight) {
    const int width = box.width() > 327 ? box.width() + 6 : 327;
    return {width, box.height() + 6 + menuBarHeight};
}

// On a 4000 x 6000 page an 800 x 600 picture is relatively wider than the page, so it takes the
// full width and 4000 / 800 * 600 = 3000 down. An empty picture or, when fitting, an empty page
// gives an empty size, on which mnuFilePrint_Click stops.
QSize printedSize(PrintMode mode, QSize picture, double printerDpi, double screenDpi, QSize page) {
    const double w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return {};
    if (mode == PrintMode::ActualSize) {
        const double scale = printerDpi / std::max(1.0, screenDpi);
        return {roundEven(scale * w), roundEven(scale * h)};
    }
    const double pw = page.width(), ph = page.height();
    if (pw <= 0 || ph <= 0) return {};
    if (w / h >= pw / ph) return {page.width(), roundEven(pw / w * h)};
    return {roundEven(ph / h * w), page.height()};
}

} // namespace quorvane::pictures
