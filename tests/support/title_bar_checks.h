#pragma once
// What a fixed window tells the window manager about its title bar and border.
class QWidget;

namespace quorvane::test {

// Shows `window`, checks that its flags name its own title-bar buttons (the close box, and a
// minimise button only when `minimise`; never maximise or help) and that its border cannot be
// dragged (the size it shows at is its only size), then hides it again.
void expectOwnButtonsAndFixedSize(QWidget& window, bool minimise = false);

} // namespace quorvane::test
