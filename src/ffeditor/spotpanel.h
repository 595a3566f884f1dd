#pragma once
// The memory spots' panel: ten numbered squares, five a row, with a mark laid over each square.
// A shown mark takes the clicks on its square; a press anywhere else reaches the panel.
#include <QWidget>

#include <array>

namespace quorvane::ffeditor {

class SpotMark : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The press stays with the mark: on the panel under it, it would store the spot.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SpotPanel : public QWidget {
    Q_OBJECT
public:
    explicit SpotPanel(QWidget* parent);
    const std::array<SpotMark*, 10>& marks() const { return marks_; }

Q_SIGNALS:
    // Any mouse button, at a position in the panel.
    void pressed(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect square(int spot) const;
    std::array<SpotMark*, 10> marks_{};
};

} // namespace quorvane::ffeditor
