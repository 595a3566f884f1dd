#pragma once
// Moving a window by a part of it that is not its title bar (a dialog's background, a frameless
// window's body): the window moves while the left button is held down there, and never after.
//
// The move begins once the mouse has moved the drag distance with the button still held, never
// on the press alone: a click whose press and release come at once (a tap on a touchpad) must
// not move anything. Past the drag distance the point grabbed stays under the pointer, however
// fast the hand: the window is put under the pointer when its move begins, and where the button
// comes up if it came up before. Where the platform moves windows itself (a window manager's move, which
// then follows the pointer until it sees the button come up), the window is handed to it only
// after the events already received have been delivered, so a release that has come in by then
// ends the drag before the platform is asked. Where the platform cannot, the window follows the
// mouse itself.
//
// Should the button come up all the same before the platform's move took the pointer, the
// release reaches the window instead of the platform, and the platform is told to call its move
// off (under X11, the window manager's move is cancelled).
//
// The owner feeds it the window's left-button presses on such a part, and the mouse moves and
// releases that follow.
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

namespace quorvane {

class WindowDrag : public QObject {
    Q_OBJECT
public:
    explicit WindowDrag(QWidget* window);

    // The left button went down at `globalPos` on a part that moves the window.
    void press(const QPoint& globalPos);
    // The mouse moved to `globalPos` with `buttons` held. True when the drag took the move.
    bool motion(const QPoint& globalPos, Qt::MouseButtons buttons);
    // The left button came up at `globalPos`. True when it ended a drag.
    bool release(const QPoint& globalPos);
    // Forgets the drag, whatever state it is in (the window was hidden, something else was pressed).
    void cancel();
    // A mouse event of a part that moves the window as a whole (a handle): its left-button press,
    // and the moves and the release that follow. True when the drag took the event.
    bool handleMouseEvent(const QEvent* event);

    // From the press until the release, or until the platform took the move: the mouse belongs
    // to the drag.
    bool pressed() const { return state_ != State::Idle; }

    // Hands the window to the platform's own move; false when the platform cannot move it.
    // Replaceable for tests.
    std::function<bool()> startPlatformMove;
    // Tells the platform to call off the move it was handed: the button came up before the
    // platform took the pointer. Replaceable for tests.
    std::function<void()> cancelPlatformMove;

private:
    // Pressed: not moved far enough yet. Starting: far enough, the move begins once the events
    // already received are delivered. PlatformMoving: handed to the platform, which takes the
    // pointer until the button comes up. Following: the window follows the mouse itself.
    enum class State { Idle, Pressed, Starting, PlatformMoving, Following };
    void begin();

    QPointer<QWidget> window_;
    State state_ = State::Idle;
    QPoint pressAt_;     // global
    QPoint grabOffset_;  // the pressed point relative to the window's position
    QPoint lastAt_;      // global, the last position the mouse was seen at
    unsigned generation_ = 0; // tells a begin() queued for an earlier press from the current one
};

} // namespace quorvane
