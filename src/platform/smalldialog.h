#pragma once
// What every small dialog window of the program does the same way: it opens centred on the
// window it belongs to (placement.h), a double click on its background rolls it up to a strip and
// out again, a left-button drag on its background moves it as its title bar would, and F1
// anywhere in it opens its help page. Moved by such a drag, it opens where it was left next time.
//
// Rolled up, the whole strip acts as the background: a double click anywhere on it, over a
// control too, rolls the window out, and a drag on it moves the window; the controls the strip
// cuts through take no clicks until the window is rolled out again, and none of them shows: a
// plain cover of the window's background lies over what the strip would show of them.
//
// Install one on a window: `new SmallDialogBehaviour(this, RollAxis::Height, [..] { ShowHelp(..); })`.
// It is a child of the window and lives as long as the window does.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace quorvane {

class WindowDrag;

enum class RollAxis { Height, Width };

class SmallDialogBehaviour : public QObject {
    Q_OBJECT
public:
    SmallDialogBehaviour(QWidget* window, RollAxis axis, std::function<void()> help);
    ~SmallDialogBehaviour() override;

    // Widgets besides the background that move the window when dragged (labels, frames).
    void addDragHandle(QWidget* widget);

    // The double click: rolls up when at full size, back out when rolled up.
    void Form_DblClick();
    bool rolledUp() const { return rolled_; }

    // The rolled-up extent in logical pixels: the window's own area, below or beside the title
    // bar the window manager draws, as high (or wide) as a row of controls and at least 336 twips.
    int rolledExtent() const;

    // Moves the window while the left button is held on its background.
    WindowDrag* drag = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMine(QObject* watched) const; // the window or one of its handles
    bool inWindow(QObject* watched) const; // the window or any widget inside it
    bool onBackground(QObject* watched, const QPoint& windowPos) const;
    void watchKeys(bool on);
    void coverCutControls(); // rolled up: lays the cover over the controls the strip's edge cuts

    QWidget* window_;
    RollAxis axis_;
    std::function<void()> help_;
    bool rolled_ = false;
    int fullExtent_ = 0;
    int savedMin_ = 0, savedMax_ = 0; // the rolled axis's limits at full size
    int savedConstraint_ = 0;
    QList<QPointer<QWidget>> handles_;
    QWidget* cover_ = nullptr; // shown only while rolled up, over the controls the edge cuts
    bool watchingKeys_ = false;
    bool centred_ = false; // placed on its owner by the showing under way
};

} // namespace quorvane
