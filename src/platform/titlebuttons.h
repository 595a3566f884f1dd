#pragma once
// The buttons a window of ours offers on the title bar the window manager draws. A dialog of fixed
// size offers its close box and its window menu, and a minimise button only where the window asks
// for one; never a maximise button. The flags name every button the window has, so the platform
// adds none of its own defaults for the window's type.
#include <Qt>

class QWidget;

namespace quorvane {

enum class TitleButtons {
    Close,            // a fixed dialog: the close box alone
    MinimiseAndClose, // a fixed window that can be minimised but not maximised
};

// The window flags of a top-level window of `type` with `buttons` on its title bar.
Qt::WindowFlags titleBarFlags(Qt::WindowType type, TitleButtons buttons);

// Gives the window those buttons, keeping its window type. Call before the window is first shown;
// the window keeps its own size rules (its fixed size is its layout's or its own).
void setTitleButtons(QWidget& window, TitleButtons buttons);

} // namespace quorvane
