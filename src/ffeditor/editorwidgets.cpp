/*
 * Turns mouse and key events on the editor's labels and sliders into signals or slider steps, and
 * paints the status line and the slider pictures. Track and knob report horizontal positions in
 * twips, measured from their own left edge, and leave moving the knob to whoever receives the
 * signals. The status line's painting and its lines() query both go through layOut(), so the
 * reported lines are the ones drawn. The built-in slider pictures are drawn in code on first
 * request and kept for later calls.
 */
#include "ffeditor/editorwidgets.h"

#include "ffeditor/model/layout.h"

#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace quorvane::ffeditor {

// Without mouse tracking Qt sends moves only while a button is down, and hovered() would not
// follow a plain pointer move.
ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setMouseTracking(true); }

void ClickLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // A double click arrives as press, release, double click, release. The first release emits
    // clicked(); the second finds the flag set, clears it and emits nothing, so the next single
    // click counts again.
    if (std::exchange(doubleClicked_, false)) return;
    // Qt sends the release to the pressed label even when the pointer has left it, so letting go
    // outside cancels the click.
    if (rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Qt sends this event in place of the second press, so the flag is set before the second
    // release comes.
    if (event->button() == Qt::LeftButton) doubleClicked_ = true;
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT hovered();
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    // Entering counts as hovering before any move. Moves then repeat the signal, so receivers must
    // cope with getting it many times.
    Q_EMIT hovered();
    QLabel::enterEvent(event);
}

void ClickLabel::setMarked(bool white) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, white ? Qt::white : Qt::black);
    setPalette(p);
}

void ClickLabel::setFramed(bool framed) { setFrameStyle(framed ? QFrame::Box | QFrame::Plain : QFrame::NoFrame); }

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    // paintEvent doesn't use these two settings: layOut() gives the text layout its own wrapping
    // and alignment.
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

namespace {

// Lays `layout` out in lines of `room`'s width from its top; the height the lines take.
qreal layOutIn(QTextLayout& layout, const QRect& room) {
    // Lines start one line spacing apart, but the last one counts only with its own height, so the
    // leading below it can't make a fitting text seem too tall. With a spacing of 16 and a height
    // of 14, three lines take 2 * 16 + 14 = 46.
    const qreal spacing = QFontMetricsF(layout.font()).lineSpacing();
    qreal y = room.top();
    qreal bottom = y;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(room.left(), y));
        bottom = y + line.height();
        y += spacing;
    }
    layout.endLayout();
    return bottom - room.top();
}

// A font has either a point size or a pixel size, and Qt gives -1 for the one not set, so both
// cases are needed. At factor 0.6 a 12 pt font becomes 7.2 pt; a pixel size is rounded and never
// falls below 1.
QFont scaled(QFont font, qreal factor) {
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0) font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    return font;
}

} // namespace

// The label's own font when the message fits its room in it. A message that needs more lines
// than the room holds (a long unknown name) is drawn smaller, at the largest size down to 60 % of
// the font that fits, so all of it is still seen.
void StatusLine::layOut(QTextLayout& layout) const {
    QString shown = text();
    // QTextLayout breaks lines at the line separator, not at '\n'. The swap is one character for
    // one, so positions in the layout also hold for text(), which lines() relies on.
    shown.replace(u'\n', QChar::LineSeparator);
    layout.setText(shown);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QRect room = contentsRect();
    constexpr int kSteps = 8; // 100 % down to 60 % in steps of 5 %
    for (int step = 0;; ++step) {
        layout.setFont(scaled(font(), 1.0 - 0.05 * step));
        // Sizes are tried from the largest down, so the first that fits is the largest that does.
        // At step 8 (factor 0.6) the layout is kept even if it is still too tall, which also ends
        // the loop.
        if (layOutIn(layout, room) <= room.height() || step == kSteps) return;
        layout.clearLayout();
    }
}

std::vector<StatusLine::Line> StatusLine::lines() const {
    QTextLayout layout;
    layOut(layout);
    std::vector<Line> out;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        out.push_back({text().mid(line.textStart(), line.textLength()), line.naturalTextRect()});
    }
    return out;
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    QTextLayout layout;
    layOut(layout);
    painter.setPen(palette().color(foregroundRole()));
    // The lines were already placed from the corner of contentsRect(), so no further offset is
    // added.
    layout.draw(&painter, QPointF());
}

SliderBar::SliderBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus); // a click or Tab gives it the keys
}

void SliderBar::keyPressEvent(QKeyEvent* event) {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    // triggerAction keeps the value within the bar's range, so the ends need no check here.
    triggerAction(action);
    event->accept();
}

void PictureWidget::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
}

void SliderTrack::paintEvent(QPaintEvent* event) {
    // The picture goes first so that the focus frame lies on top. The base class's painter is
    // closed when this call returns, as only one painter may be active on a widget at a time.
    PictureWidget::paintEvent(event);
    if (!hasFocus()) return;
    // The track with the keyboard carries a dotted frame.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the
    // -1 the right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SliderTrack::mousePressEvent(QMouseEvent* event) {
    // A press 10 pixels from the left edge is reported as 150 twips.
    if (event->button() == Qt::LeftButton) Q_EMIT pressed(qRound(event->position().x() * kTwipsPerPixel));
}

void SliderTrack::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT released();
}

void SliderKnob::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SliderKnob::mouseMoveEvent(QMouseEvent* event) {
    // The left button must be the only one down. The position counts from the knob's own edge and
    // may lie outside it: 3 pixels to its left gives -45.
    if (event->buttons() == Qt::LeftButton) Q_EMIT dragged(qRound(event->position().x() * kTwipsPerPixel));
}

void SliderKnob::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT released();
}

namespace {

constexpr int kTrackWidth = 190;
constexpr int kTrackHeight = 18;

SliderPictures draw(int set) {
    SliderPictures s;
    QPixmap track(kTrackWidth, kTrackHeight);
    // A new pixmap has undefined content, so it must be cleared before shapes are drawn that leave
    // parts of it open.
    track.fill(Qt::transparent);
    QPixmap knob(kKnobWidth, kTrackHeight);
    knob.fill(Qt::transparent);
    QPainter t(&track);
    t.setRenderHint(QPainter::Antialiasing);
    QPainter k(&knob);
    k.setRenderHint(QPainter::Antialiasing);
    // On the 190 x 18 track this spans x 4 to 186 and y 6 to 12, centred in the height.
    const QRectF groove(4, kTrackHeight / 2.0 - 3, kTrackWidth - 8, 6);
    switch (set) {
    case 0: { // a sunken groove and a steel slab
        t.setPen(QPen(QColor(40, 44, 52), 1));
        t.setBrush(QColor(90, 98, 112));
        t.drawRoundedRect(groove, 3, 3);
        QLinearGradient g(0, 0, kKnobWidth, 0);
        g.setColorAt(0, QColor(238, 240, 244));
        g.setColorAt(1, QColor(130, 138, 152));
        k.setPen(QPen(QColor(30, 32, 38), 1));
        k.setBrush(g);
        // The half-pixel inset keeps the one-pixel outline wholly inside the pixmap.
        k.drawRoundedRect(QRectF(0.5, 0.5, kKnobWidth - 1, kTrackHeight - 1), 2, 2);
        k.setPen(QColor(60, 64, 72));
        k.drawLine(QPointF(kKnobWidth / 2.0, 4), QPointF(kKnobWidth / 2.0, kTrackHeight - 4));
        break;
    }
    case 1: { // a thin line with ticks and a pointed marker
        t.setPen(QPen(QColor(30, 30, 30), 2));
        t.drawLine(QPointF(6, kTrackHeight / 2.0), QPointF(kTrackWidth - 6, kTrackHeight / 2.0));
        t.setPen(QPen(QColor(30, 30, 30), 1));
        for (int i = 0; i <= 8; ++i) {
            // Nine ticks from x = 15 to x = 175, 20 pixels apart.
            const double x = 15 + (kTrackWidth - 30.0) * i / 8;
            t.drawLine(QPointF(x, kTrackHeight / 2.0 + 3), QPointF(x, kTrackHeight - 2));
        }
        QPainterPath marker;
        marker.moveTo(0.5, 0.5);
        marker.lineTo(kKnobWidth - 0.5, 0.5);
        marker.lineTo(kKnobWidth - 0.5, kTrackHeight * 0.6);
        marker.lineTo(kKnobWidth / 2.0, kTrackHeight - 0.5);
        marker.lineTo(0.5, kTrackHeight * 0.6);
        marker.closeSubpath();
        k.setPen(QPen(Qt::black, 1));
        k.setBrush(QColor(200, 40, 40));
        k.drawPath(marker);
        break;
    }
    default: { // a pebble channel and a round stone
        t.setPen(QPen(QColor(70, 64, 40), 1));
        t.setBrush(QColor(150, 140, 100));
        t.drawRoundedRect(QRectF(2, kTrackHeight / 2.0 - 4, kTrackWidth - 4, 8), 4, 4);
        QRadialGradient g(QPointF(kKnobWidth * 0.35, kTrackHeight * 0.35), kKnobWidth);
        g.setColorAt(0, QColor(255, 250, 230));
        g.setColorAt(1, QColor(120, 100, 60));
        k.setPen(QPen(QColor(50, 40, 20), 1));
        k.setBrush(g);
        // The circle is as wide as the knob allows and centred on half the track's height.
        k.drawEllipse(QRectF(0.5, kTrackHeight / 2.0 - kKnobWidth / 2.0 + 0.5, kKnobWidth - 1, kKnobWidth - 1));
        break;
    }
    }
    // Both painters are ended before the pixmaps are copied into the result, since a pixmap should
    // not be copied while it is being painted on.
    t.end();
    k.end();
    s.track = track;
    s.knob = knob;
    return s;
}

} // namespace

const SliderPictures& builtInSliders(int set) {
    static std::array<SliderPictures, 3> sets;
    // A number outside 0..2 falls back to set 0, so 5 and -1 both give the first set.
    const int i = set < 0 || set > 2 ? 0 : set;
    // A null track marks a set not drawn yet. The array is static, so the returned reference stays
    // valid after the call.
    if (sets[i].track.isNull()) sets[i] = draw(i);
    return sets[i];
}

} // namespace quorvane::ffeditor
