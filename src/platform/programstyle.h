#pragma once
// The program's widget style: the platform's own, except that the pictures a menu bar or tool bar
// makes for its overflow button at creation are made only when that button is first painted. It
// shows only when the bar is too narrow for its entries, so start-up no longer reads the style's
// picture files (and the image plug-ins that decode them) for a button that is hidden.
class QStyle;

namespace quorvane {

// A style over `base` (the application's current style when null); the caller installs it with
// QApplication::setStyle, which takes it over.
QStyle* makeProgramStyle(QStyle* base = nullptr);

} // namespace quorvane
