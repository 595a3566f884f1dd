#pragma once
// The colours of a pane's lists: the back colour that marks the active or the passive pane, and
// selection colours that stay readable whatever that back colour, the platform's palette, the
// style and the state of the window are.
#include <QColor>
#include <QPalette>

class QStyle;

namespace quorvane {

// The least contrast between a selected row's text and its background: the level asked of normal
// text for people with reduced sight (WCAG AA).
inline constexpr double kSelectionContrast = 4.5;

// The contrast ratio of two colours (relative luminances, as WCAG 2 defines them): 1 for equal
// colours up to 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// `pal` with the back colour `back` and, in the active and the inactive colour group, a selection
// whose text keeps at least kSelectionContrast to its background as `style` paints them, also
// under the mark the style lays over the focused row (Fusion tints it, text and all). The
// palette's own selection text colour is kept; a selection background too close to it is made
// darker (under light text) or lighter (under dark text), keeping its hue, just enough.
QPalette paneListPalette(QPalette pal, const QColor& back, const QStyle* style);

} // namespace quorvane
