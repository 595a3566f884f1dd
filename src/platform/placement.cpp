#include "platform/placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace quorvane {

namespace {

// The frame the window manager draws round a top-level window: none until it has framed it.
QMargins frameOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The offset that brings `outer` inside `area` along one axis, its start first.
int intoArea(int start, int end, int areaStart, int areaEnd) {
    int shift = 0;
    if (end > areaEnd) shift = areaEnd - end;
    if (start + shift < areaStart) shift = areaStart - start;
    return shift;
}

} // namespace

void centreOnOwner(QWidget& window) {
    QWidget* parent = window.parentWidget();
    QWidget* owner = parent ? parent->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();

    QRect inner(QPoint(), window.size());
    inner.moveCenter(owner ? owner->geometry().center() : area.center());
    // Its own frame once it has one; before that, the frame of the window it opens over.
    QMargins frame = frameOf(window);
    if (frame.isNull() && owner) frame = frameOf(*owner);
    const QRect outer = inner.marginsAdded(frame);
    inner.translate(intoArea(outer.left(), outer.right(), area.left(), area.right()),
                    intoArea(outer.top(), outer.bottom(), area.top(), area.bottom()));
    // A move of a window the window system has made puts the frame at the point when the toolkit
    // knows the frame, else the inner area: the frame it knows is taken off the point first.
    window.move(inner.topLeft() - (window.geometry().topLeft() - window.frameGeometry().topLeft()));
}

} // namespace quorvane
