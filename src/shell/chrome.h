#pragma once
// The main window's finishing touches: the pictures in front of menu items, the logo of the
// bottom bar (a click opens the About box), and moving the window by dragging its bottom bar.
// The image buttons' hover border is their own (auto-raise tool buttons).
#include <QObject>

namespace quorvane {

class Form1;
class WindowDrag;

// Sets up the logo `Image1`: 32 x 32, the window's icon as its picture, its tool tip; clicking it
// opens the About box without blocking. The window gets the program's icon when it has none.
// Runs at start-up and again after the Preferences' "Ok"; running it again changes nothing more.
void GetIcons(Form1& form);

// Puts the menu pictures in front of their items: View > Preview, File View, Plugin View, FFL View,
// FX Download; Commands > Rename..., Delete; Folders > Kill Folder(s), Rename Folder... and each
// favourite folder; File > Open Preview Image..., Preferences...; Help > Help; each application
// of the Apps menu; Edit > Select All. The items are addressed by name, so hidden or added items
// cannot shift a picture onto the wrong one; an empty list entry gets none.
void applyMenuBitmaps(Form1& form);

// The logo's click and the bottom bar's drag. Installed by GetIcons; calling it again is harmless.
class WindowChrome : public QObject {
    Q_OBJECT
public:
    explicit WindowChrome(Form1& form);
    static WindowChrome* install(Form1& form);

    void Image1_Click();
    // Moves the window while the left button is held on the bottom bar.
    WindowDrag* drag = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& form_;
};

} // namespace quorvane
