/*
 * Turns a skin's shape records into the window's region. shapePolygon is handed to outlineMask as
 * the callback that flattens each record, and regionOf then converts the finished mask into
 * rectangles.
 */
#include "ffeditor/skinoutline.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRect>

#include <vector>

namespace quorvane::ffeditor {

OutlinePolygon shapePolygon(const Shape& s) {
    // QRect's corners are inclusive, hence the - 1. Columns 4 to 10 give left 4 and right 9; given
    // as 10 to 4 they are swapped to the same 4 and 9. Equal corners give an empty rectangle.
    const QRect r = QRect(QPoint(s.x1, s.y1), QPoint(s.x2 - 1, s.y2 - 1)).normalized();
    if (r.isEmpty()) return {};
    QPolygon points;
    switch (s.kind) {
    // Adds back the 1 taken off above, since boxPolygon expects an exclusive far corner.
    case ShapeKind::Rect: return boxPolygon(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    case ShapeKind::Ellipse: {
        QPainterPath path;
        path.addEllipse(r.x(), r.y(), r.width(), r.height());
        points = path.toFillPolygon().toPolygon();
        break;
    }
    case ShapeKind::RoundRect: {
        QPainterPath path;
        // Qt takes radii, while ew and eh are the full axes of the corner ellipse.
        path.addRoundedRect(QRectF(r), s.ew / 2.0, s.eh / 2.0);
        points = path.toFillPolygon().toPolygon();
        break;
    }
    case ShapeKind::Invalid: break;
    }
    OutlinePolygon out;
    out.reserve(static_cast<std::size_t>(points.size()));
    for (const QPoint& p : points) out.push_back({p.x(), p.y()});
    return out;
}

QRegion regionOf(const OutlineMask& mask) {
    // Rectangles sorted by top, then left; within a band all of one height, none touching the
    // next: the form the region keeps itself, so it takes them as they are.
    std::vector<QRect> rects;
    int y = 0;
    while (y < mask.height()) {
        int last = y;
        while (last + 1 < mask.height() && mask.sameRows(y, last + 1)) ++last;
        // If rows 0 to 2 are alike, last is 2 and each run becomes one rectangle three rows high.
        // The run's right end is exclusive, so 1 comes off for the inclusive corner.
        for (const auto& [left, right] : mask.runs(y)) rects.emplace_back(QPoint(left, y), QPoint(right - 1, last));
        y = last + 1;
    }
    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

SkinOutline skinOutline(const SkinDescription& skin, int width, int height) {
    const OutlineMask mask = outlineMask(skin, width, height, shapePolygon);
    if (mask.empty()) return {QRegion(0, 0, width, height), true};
    return {regionOf(mask), false};
}

} // namespace quorvane::ffeditor
