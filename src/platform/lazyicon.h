#pragma once
// Icons made the first time a picture of them is needed, not when a window is built. A window
// built hidden at start-up (Preferences, the conversion window) pays nothing for pictures it may
// never show, and a drawn picture is drawn at exactly the size it is shown at.
#include <QIcon>
#include <QStyle>

#include <functional>

class QPainter;

namespace quorvane {

// The icon `make` returns, made on first use.
QIcon lazyIcon(std::function<QIcon()> make);

// The application style's standard picture, made on first use.
QIcon lazyStandardIcon(QStyle::StandardPixmap which);

// An icon of square pictures of the listed sides, each drawn by `draw` the first time it is
// asked for at its own size (a window icon whose 32-pixel picture is shown needs no other);
// any other size or look comes from the whole set, as from an icon holding all of them.
QIcon lazySizesIcon(std::function<QPixmap(int side)> draw, QList<int> sides);

// A picture drawn by `draw` on a transparent square of `size` device pixels, once per size.
// Disabled and selected looks come from the style, as for any icon.
QIcon drawnIcon(std::function<void(QPainter& painter, int size)> draw);

} // namespace quorvane
