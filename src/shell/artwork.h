#pragma once
// The program's own pictures, drawn by code: the logo and the small menu pictures. No picture
// file is shipped for them, so they look the same in every build and scale to any screen.
#include <QIcon>
#include <QPixmap>

namespace quorvane {

// The logo, size x size logical pixels (drawn sharp for the screen's pixel ratio).
QPixmap quorvaneLogo(int size, qreal devicePixelRatio = 1.0);
// The logo as a window icon in the usual sizes, each drawn on first use.
QIcon quorvaneIcon();

// The menu pictures, 13 x 13 pixels each (number 8 is 13 x 12):
//  0 blue floppy disk        1 grey box                2 magnifying glass     3 red cross
//  4 open folder with arrow  5 binoculars              6 yellow question mark 7 text page
//  8 window with two panes   9 spectacles             10 crossed tools       11 closed yellow folder
// 12 page with round arrows 13 application window     14 dotted selection    15 stacked pages
// 16 browser letter e       17 chain link over a page 18 left arrow          19 olive floppy disk
// 20 spectrum ramp          21 black and white ramp   22 blue to gold ramp   23 grey ramp
// 24 folder with a picture
// Where the desktop's icon theme has a picture of the same meaning, the theme's is used.
// An empty icon for a number outside 0..24.
QIcon menuPicture(int k);
// Our own drawing alone, without the theme.
QPixmap drawnMenuPicture(int k, qreal devicePixelRatio = 1.0);
inline constexpr int kMenuPictureCount = 25;

} // namespace quorvane
