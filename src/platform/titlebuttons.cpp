/*
 * Builds a window's title bar flags from its type and chosen buttons, then applies them.
 */
#include "platform/titlebuttons.h"

#include <QWidget>

namespace quorvane {

Qt::WindowFlags titleBarFlags(Qt::WindowType type, TitleButtons buttons) {
    Qt::WindowFlags flags = type;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MinimiseAndClose) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void setTitleButtons(QWidget& window, TitleButtons buttons) {
    // Only the type survives: hints set earlier, such as stay-on-top, are dropped, and changing
    // flags hides a visible window.
    window.setWindowFlags(titleBarFlags(window.windowType(), buttons));
}

} // namespace quorvane
