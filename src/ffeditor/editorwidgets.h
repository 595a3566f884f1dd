#pragma once
// The editor's own small widgets: labels that report clicks, and the graphic slider's track and
// knob, which report presses, drags and releases in twips for the knob arithmetic.
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace quorvane::ffeditor {

inline constexpr int kTwipsPerPixel = 15;

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Hover marks: white text instead of black, or a thin frame.
    void setMarked(bool white);
    void setFramed(bool framed);

Q_SIGNALS:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

// A picture box that draws its picture stretched to its size.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

class SliderTrack : public PictureWidget {
    Q_OBJECT
public:
    using PictureWidget::PictureWidget;
Q_SIGNALS:
    void pressed(int xTwips);
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SliderKnob : public PictureWidget {
    Q_OBJECT
public:
    using PictureWidget::PictureWidget;
Q_SIGNALS:
    // The pointer moved with the left button down, xTwips from the knob's left edge.
    void dragged(int xTwips);
    void released();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The three built-in slider sets, drawn when first asked for: a track picture and a knob picture
// of kKnobWidth x the track's height.
struct SliderPictures {
    QPixmap track;
    QPixmap knob;
};
const SliderPictures& builtInSliders(int set);

} // namespace quorvane::ffeditor
