#include "ffeditor/skinoutline.h"

#include <QPainterPath>
#include <QPolygon>

namespace quorvane::ffeditor {

QRegion shapeRegion(const Shape& s) {
    const QRect r = QRect(QPoint(s.x1, s.y1), QPoint(s.x2 - 1, s.y2 - 1)).normalized();
    switch (s.kind) {
    case ShapeKind::Rect:
        return QRegion(r);
    case ShapeKind::Ellipse:
        return QRegion(r, QRegion::Ellipse);
    case ShapeKind::RoundRect: {
        QPainterPath path;
        path.addRoundedRect(QRectF(r), s.ew / 2.0, s.eh / 2.0);
        return QRegion(path.toFillPolygon().toPolygon());
    }
    case ShapeKind::Invalid:
        break;
    }
    return {};
}

QRegion combineRegions(const QRegion& first, const QRegion& second, CombineMode mode) {
    switch (mode) {
    case CombineMode::And: return first.intersected(second);
    case CombineMode::Or: return first.united(second);
    case CombineMode::Xor: return first.xored(second);
    case CombineMode::Diff: return first.subtracted(second);
    case CombineMode::Copy:
    case CombineMode::Invalid: break;
    }
    return first;
}

SkinOutline skinOutline(const SkinDescription& skin, int width, int height) {
    const QRegion whole(0, 0, width, height);
    QRegion built = shapeRegion(skin.first);
    for (const OutlineStep& step : skin.steps)
        built = step.wholeWindow ? whole : combineRegions(built, shapeRegion(step.shape), step.mode);
    if (built.isEmpty()) return {whole, true};
    return {built, false};
}

} // namespace quorvane::ffeditor
