#pragma once
// The editor window's outline from an interface file's shape records.
#include "ffeditor/model/desfile.h"

#include <QRegion>

namespace quorvane::ffeditor {

// The region of one shape record (empty for a record of no valid kind).
QRegion shapeRegion(const Shape& shape);
// Combines by one of the five modes; the first region alone for an invalid mode.
QRegion combineRegions(const QRegion& first, const QRegion& second, CombineMode mode);

struct SkinOutline {
    QRegion region;
    // The shapes left nothing: the outline is the whole window, so the window stays reachable.
    bool emptyShape = false;
};

// Builds the outline step by step; a step that cannot be made starts again from the whole
// rectangle 0, 0, W, H. An outline that ends up empty is the whole rectangle too.
SkinOutline skinOutline(const SkinDescription& skin, int width, int height);

} // namespace quorvane::ffeditor
