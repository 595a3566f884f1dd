#pragma once
// The windows' design positions and sizes are in twips, 15 to the logical pixel of an ordinary
// screen; these give them in logical pixels.
#include <QRect>
#include <QtGlobal>

namespace quorvane {

constexpr int twipsToPixels(int twips) { return qRound(twips / 15.0); }

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

} // namespace quorvane
