#pragma once
// The editor window's outline from an interface file's shape records, as the region the window
// is cut to.
#include "ffeditor/model/desfile.h"
#include "ffeditor/model/outlinemask.h"

#include <QRegion>

namespace quorvane::ffeditor {

// The polygon of one shape record, its curves flattened by the toolkit's painter path and its
// points rounded to whole pixels: a rectangle from (x1, y1) to (x2, y2) (either corner first), the
// ellipse inside it, or that rectangle with its corners rounded by quarters of an ellipse ew by eh
// pixels. Empty for a record of no valid kind or of no width or height.
OutlinePolygon shapePolygon(const Shape& shape);

// The mask's pixels as a region: each run of a row a rectangle, rows that are alike one band.
QRegion regionOf(const OutlineMask& mask);

struct SkinOutline {
    QRegion region;
    // The shapes left nothing: the outline is the whole window, so the window stays reachable.
    bool emptyShape = false;
};

// Builds the outline step by step (outlineMask), always inside the window 0, 0, W, H; a step
// that cannot be made starts again from that whole rectangle. An outline that ends up empty is the
// whole rectangle too.
SkinOutline skinOutline(const SkinDescription& skin, int width, int height);

} // namespace quorvane::ffeditor
