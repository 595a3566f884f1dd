/*
 * Draws the numbered squares and lays a child mark over each, all placed by square(). The marks
 * start hidden, and a hidden widget gets no mouse events, so whether a mark is shown decides if a
 * press becomes the panel's pressed signal or the mark's clicked signal.
 */
#include "ffeditor/spotpanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvane::ffeditor {

void SpotMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(200, 40, 40));
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.7);
    f.setBold(true);
    p.setFont(f);
    // The mark shows its spot's number, as the square under it does.
    p.drawText(rect(), Qt::AlignCenter, QString::number(objectName().section(u'_', 1).toInt() + 1));
}

void SpotMark::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SpotMark::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the mark before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

SpotPanel::SpotPanel(QWidget* parent) : QWidget(parent) {
    for (int n = 0; n < 10; ++n) {
        marks_[n] = new SpotMark(this);
        // SpotMark::paintEvent reads its number from the part after the "_": "Picture7_3" is drawn
        // as 4, so the name's form must be kept.
        marks_[n]->setObjectName(QStringLiteral("Picture7_%1").arg(n));
        marks_[n]->hide();
    }
}

QRect SpotPanel::square(int spot) const {
    // Whole-pixel division: a width of 103 gives squares of 20 and leaves 3 columns at the right
    // uncovered.
    const int w = width() / 5;
    const int h = height() / 2;
    return {(spot % 5) * w, (spot / 5) * h, w, h};
}

void SpotPanel::resizeEvent(QResizeEvent*) {
    for (int n = 0; n < 10; ++n) marks_[n]->setGeometry(square(n));
}

void SpotPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.7);
    p.setFont(f);
    for (int n = 0; n < 10; ++n) {
        const QRect r = square(n);
        // drawRect's one-pixel outline reaches one past the given width and height, so the
        // rectangle is shrunk by 1 to keep the border inside its square.
        p.fillRect(r.adjusted(0, 0, -1, -1), QColor(235, 235, 235));
        p.setPen(QColor(90, 90, 90));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, QString::number(n + 1));
    }
}

// Only the position is sent; the receiver has to work out the spot.
void SpotPanel::mousePressEvent(QMouseEvent* event) { Q_EMIT pressed(event->position().toPoint()); }

} // namespace quorvane::ffeditor
