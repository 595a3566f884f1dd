#pragma once
// The window a question belongs to. A message box, a file dialog or one of our kept question
// windows comes up as a child of the window that asked it, so the window manager keeps it above
// that window and gives the keyboard back to that window when the question closes. With a second
// top-level window (the Filter Factory editor, the Picture Editor) that is not always the main
// window, nor the active window: right after one question closes, the window manager may not yet
// have handed the keyboard back when the next question comes up.
#include <QPointer>

class QWidget;

namespace quorvane {

// The window that asks now: the modal window being answered, if any; else the top-level window
// the user worked in last (activated last and not a question itself), or when that one has been
// hidden the shown window it belongs to (its parent's, or the one it is transient for); else the
// active window; null when there is none.
QWidget* askingWindow();

// Starts following which window the user works in. The program calls it once at start; asking
// for askingWindow() starts it too.
void followAskingWindows();

// Lends a kept question window (made once, shown again for each question) to the window that asks
// it: for the time of the question it is that window's child; afterwards it returns to its owner,
// so it is not lost with an asking window that is closed later.
class LentToAsker {
public:
    explicit LentToAsker(QWidget& question);
    ~LentToAsker();
    LentToAsker(const LentToAsker&) = delete;
    LentToAsker& operator=(const LentToAsker&) = delete;

private:
    QPointer<QWidget> question_;
    QPointer<QWidget> owner_;
    bool lent_ = false;
};

} // namespace quorvane
