#include "pictures/zoomedpicture.h"

#include <QBitmap>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>

namespace quorvane::pictures {

ZoomedPicture::ZoomedPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(magnifierCursor());
    setFixedSize(1, 1);
}

void ZoomedPicture::display(const QImage& picture, QSize displaySize) {
    picture_ = picture;
    setFixedSize(displaySize.expandedTo(QSize(1, 1)));
    update();
}

void ZoomedPicture::clear() {
    picture_ = QImage();
    update();
}

void ZoomedPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Window));
    if (picture_.isNull()) return;
    // The exposed part of the box, mapped back onto the picture: the painter then scales only
    // what shows.
    const double sx = double(picture_.width()) / width();
    const double sy = double(picture_.height()) / height();
    const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy);
    const bool scaled = picture_.size() != size();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawImage(QRectF(exposed), picture_, source);
}

QImage ZoomedPicture::rendered(qint64 maxPixels) const {
    if (picture_.isNull() || qint64(width()) * height() > maxPixels) return {};
    if (picture_.size() == size()) return picture_;
    return picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QCursor magnifierCursor() {
    // Drawn rather than shipped: a lens with a handle to the lower right, black on a white rim.
    QBitmap shape(32, 32), mask(32, 32);
    shape.clear();
    mask.clear();
    auto draw = [](QBitmap& b, int pen) {
        QPainter p(&b);
        p.setPen(QPen(Qt::color1, pen));
        p.drawEllipse(QPoint(7, 8), 5, 5);
        p.setPen(QPen(Qt::color1, pen + 1));
        p.drawLine(11, 12, 18, 19);
    };
    draw(mask, 3);
    draw(shape, 1);
    return QCursor(shape, mask, 7, 8);
}

} // namespace quorvane::pictures
