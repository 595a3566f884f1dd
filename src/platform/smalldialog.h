#pragma once
// What every small dialog window of the program does the same way: a double click on its
// background rolls it up to a sliver and out again, a left-button press on its background moves
// it as its title bar would, and F1 anywhere in it opens its help page.
//
// Install one on a window: `new SmallDialogBehaviour(this, RollAxis::Height, [..] { ShowHelp(..); })`.
// It is a child of the window and lives as long as the window does.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace quorvane {

enum class RollAxis { Height, Width };

class SmallDialogBehaviour : public QObject {
    Q_OBJECT
public:
    SmallDialogBehaviour(QWidget* window, RollAxis axis, std::function<void()> help);
    ~SmallDialogBehaviour() override;

    // Widgets besides the background that move the window when pressed (labels, frames).
    void addDragHandle(QWidget* widget);

    // The double click: rolls up when at full size, back out when rolled up.
    void Form_DblClick();
    // The left-button press: the platform moves the window until the button is released. Where
    // the platform cannot (no window manager's move), the window follows the mouse itself.
    void Form_MouseDown(const QPoint& globalPress);
    bool rolledUp() const { return rolled_; }

    // The rolled-up extent in logical pixels: 336 twips for the whole window, less its frame.
    int rolledExtent() const;

    // How the window is handed to the platform's move; replaceable for tests. Returns whether the
    // platform took it.
    std::function<bool()> startMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMine(QObject* watched) const; // the window or one of its handles
    bool onBackground(QObject* watched, const QPoint& windowPos) const;
    void watchKeys(bool on);

    QWidget* window_;
    RollAxis axis_;
    std::function<void()> help_;
    bool rolled_ = false;
    int fullExtent_ = 0;
    QSize savedMin_, savedMax_;
    int savedConstraint_ = 0;
    QList<QPointer<QWidget>> handles_;
    bool watchingKeys_ = false;
    // While the window follows the mouse itself: the pressed point, relative to the window.
    std::optional<QPoint> dragOffset_;
};

} // namespace quorvane
