#pragma once
// The progress bar: a filled rectangle over the bottom of the main window, from blue to red as
// the work proceeds. It is an overlay that paints only itself, so clearing it erases nothing else.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace quorvane {

class ProgressOverlay : public QWidget {
public:
    explicit ProgressOverlay(QWidget* parent);

    // percent 0 clears; above 100 is ignored.
    void setPercent(int percent);
    int percent() const { return percent_; }
    QColor colour() const { return colour_; }
    // The painted rectangle in the parent's coordinates (empty when cleared).
    QRect bar() const;
    // The top edge of the bar, set from the status label's geometry.
    void setTopEdge(int y) { top_ = y; }
    // Siblings that stay above the bar (the status labels: their text is drawn over it, as on
    // the window surface the bar is painted on).
    void setDrawnOver(QList<QWidget*> widgets);

    // Red p * 2.5, green 0, blue 255 - p * 2.5, halves rounded to even.
    static QColor colourFor(int percent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void raiseBelowOthers();
    QList<QPointer<QWidget>> over_;
    int percent_ = 0;
    int top_ = 0;
    QColor colour_;
};

} // namespace quorvane
