#pragma once
// The Picture Editor's arithmetic, apart from any window: the caption, the zoom and fit
// factors, the size of the window around the picture and the printed size. The windows apply
// what these return.
#include <QSize>
#include <QString>

#include <optional>

namespace quorvane::pictures {

// What the caption shows of the picture: none (no picture), or its file, size, zoom and depth.
struct CaptionFacts {
    bool hasPicture = false;
    QString imageName; // full path; "" for a picture that came from no file
    int width = 0;
    int height = 0;
    int zoom = 100;
    int bitsPerPixel = 24;
};

// "Picture Editor" without a picture; else "Picture Editor - Test.bmp - 640x480 (50%),
// 16 Milion Colors (24bit)".
QString captionText(const CaptionFacts& facts);
// The number of colours for a depth: "16 Milion" for 24 bits, else 2 to the power of the bits in
// full ("4294967296" for 32, and deeper pictures exactly too).
QString colourCount(int bitsPerPixel);

// The zoom that fits a W x H picture into an area of SW x SH pixels: none when it fits as it is
// (it is shown at 100 %), else the smaller of the two factors in whole percent, rounded down so
// the fitted picture fits, at least 1.
std::optional<int> fitZoom(int width, int height, int areaWidth, int areaHeight);

// The size of a W x H picture shown at `percent` (halves rounded to even); at least 1 x 1.
QSize zoomedSize(int width, int height, int percent);

// The factor typed into "Enter Factor": the number the text begins with ("150%" gives 150).
// None for an empty text or "0" (nothing is remembered), and for a number outside 1..800.
struct ZoomEntry {
    bool remember = false;       // the text becomes the next proposal
    std::optional<int> percent;  // the zoom to use
};
ZoomEntry parseZoomEntry(const QString& text);

// The window's inner size around a picture box: 6 pixels more than the box across, but never
// narrower than 327 (the menu bar must fit); 6 pixels plus the menu bar's height more down.
QSize windowSizeAround(QSize box, int menuBarHeight);

// The printed size in printer pixels. Actual size keeps the picture's size on the screen:
// printerDpi / screenDpi times each side. Fit to page fills the page's width or height keeping
// the proportions. Halves are rounded to even.
enum class PrintMode { ActualSize = 0, FitToPage = 1 };
QSize printedSize(PrintMode mode, QSize picture, double printerDpi, double screenDpi, QSize page);

} // namespace quorvane::pictures
