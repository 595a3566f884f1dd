#pragma once
// The editor's own small widgets: labels that report clicks, and the graphic slider's track and
// knob, which report presses, drags and releases in twips for the knob arithmetic.
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QWidget>

#include <vector>

class QTextLayout;

namespace quorvane::ffeditor {

inline constexpr int kTwipsPerPixel = 15;

// A label the user clicks. It keeps its mouse events to itself: a press, release or move on it
// never reaches the window behind it, whose background has handlers of its own (moving the
// window, closing the code boxes, clearing the hover marks).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);
    // Hover marks: white text instead of black, or a thin frame.
    void setMarked(bool white);
    void setFramed(bool framed);

Q_SIGNALS:
    // The left button released over the label; the second release of a double click is none.
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool doubleClicked_ = false;
};

// The status line under the code boxes. A message longer than a line goes on in the lines below,
// broken at spaces, and inside a word too long for a line (a long unknown name), so the whole of
// it is drawn (a word-wrapping label lets such a word run off its right edge); a message that
// needs more lines than the place holds is drawn in a smaller size of the font.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    // The message as it is drawn: each line's part of the text and the rectangle its letters
    // take, in the label's coordinates.
    struct Line {
        QString text;
        QRectF rect;
    };
    std::vector<Line> lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut(QTextLayout& layout) const;
};

// A horizontal scroll-bar slider with the keys of a horizontal scroll bar: Left and Up step
// towards the start, Right and Down towards the end, Page Up and Page Down a page, Home and End to
// the ends. (Qt's own scroll bar turns Left and Right round.)
class SliderBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SliderBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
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
    void paintEvent(QPaintEvent* event) override;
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
    // The press belongs to the drag: on the background behind the knob it would move the window.
    void mousePressEvent(QMouseEvent* event) override;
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
