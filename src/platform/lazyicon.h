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

// A picture drawn by `draw` on a transparent square of `size` device pixels, once per size.
// Disabled and selected looks come from the style, as for any icon.
QIcon drawnIcon(std::function<void(QPainter& painter, int size)> draw);

} // namespace quorvane
