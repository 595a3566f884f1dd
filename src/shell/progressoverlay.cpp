#include "shell/progressoverlay.h"

#include "core/vb.h"

#include <QPainter>

namespace quorvane {

ProgressOverlay::ProgressOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("ProgressBar"));
}

QColor ProgressOverlay::colourFor(int percent) {
    const int red = static_cast<int>(vb::roundHalfEven(percent * 2.5));
    const int blue = static_cast<int>(vb::roundHalfEven(255 - percent * 2.5));
    return QColor(std::clamp(red, 0, 255), 0, std::clamp(blue, 0, 255));
}

void ProgressOverlay::setPercent(int percent) {
    if (percent > 100) return;
    const QRect before = bar();
    percent_ = std::max(percent, 0);
    colour_ = percent_ == 0 ? QColor() : colourFor(percent_);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    raiseBelowOthers();
    // Only the strip the bar covered or covers now: the window beneath stays as it is.
    const QRect changed = before.united(bar());
    if (!changed.isEmpty()) repaint(changed);
}

void ProgressOverlay::setDrawnOver(QList<QWidget*> widgets) {
    over_.clear();
    for (QWidget* w : widgets) over_ << w;
    raiseBelowOthers();
}

void ProgressOverlay::raiseBelowOthers() {
    raise();
    for (const QPointer<QWidget>& w : over_)
        if (w) w->raise();
}

QRect ProgressOverlay::bar() const {
    if (percent_ == 0 || !parentWidget()) return {};
    const int w = static_cast<int>(vb::roundHalfEven(percent_ / 100.0 * parentWidget()->width()));
    return QRect(0, top_, w, parentWidget()->height() - top_);
}

void ProgressOverlay::paintEvent(QPaintEvent*) {
    const QRect r = bar();
    if (r.isEmpty()) return;
    QPainter p(this);
    p.fillRect(r, colour_);
}

} // namespace quorvane
