#include "ffeditor/skinoutline.h"

#include <QRect>

#include <vector>

namespace quorvane::ffeditor {

QRegion regionOf(const OutlineMask& mask) {
    // Rectangles sorted by top, then left; within a band all of one height, none touching the
    // next: the form the region keeps itself, so it takes them as they are.
    std::vector<QRect> rects;
    int y = 0;
    while (y < mask.height()) {
        int last = y;
        while (last + 1 < mask.height() && mask.sameRows(y, last + 1)) ++last;
        for (const auto& [left, right] : mask.runs(y)) rects.emplace_back(QPoint(left, y), QPoint(right - 1, last));
        y = last + 1;
    }
    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

SkinOutline skinOutline(const SkinDescription& skin, int width, int height) {
    const OutlineMask mask = outlineMask(skin, width, height);
    if (mask.empty()) return {QRegion(0, 0, width, height), true};
    return {regionOf(mask), false};
}

} // namespace quorvane::ffeditor
