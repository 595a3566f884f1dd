#pragma once
// Windows drawn pixel by pixel (the splash window, skinned editor windows) are designed in twips
// at 12 twips to the pixel and keep that pixel size on every screen. Qt already works in logical
// pixels and scales them for high-DPI screens, so such a window converts its design twips with
// /12 (ordinary windows use /15) and gives its fonts pixel sizes of pt x 120 / 72.
//
// For windows whose layout comes from twips data (skin description files), AdjustFormToDpi
// scales a whole design by the screen's twips per pixel over 12, with the naming rules the
// designs follow, exactly once per design.
#include <QString>

#include <vector>

namespace quorvane {

// Design twips of a pixel-drawn window to logical pixels.
int designPixels(double twips);

struct ScalableControl {
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // lines only ("Line..." names)
    double fontSize = 0;                   // 0 when the control has no font
};

struct ScalableForm {
    double width = 0, height = 0;
    std::vector<ScalableControl> controls;
    // Set by the first scaling; a second call leaves the design alone.
    bool scaled = false;
};

// Multiplies the window's size and its controls by twipsPerPixel / 12 (x and y apart), and the
// fonts of the text controls by the mean of both factors. Names beginning with "CommonDialog",
// "mnu", "Dialog" or "Timer" are left alone; "Line..." scales its end points; "Drive..." and
// "Combo..." keep their height. Returns false when the design was scaled already.
bool AdjustFormToDpi(ScalableForm& form, double twipsPerPixelX, double twipsPerPixelY);

} // namespace quorvane
