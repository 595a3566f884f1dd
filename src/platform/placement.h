#pragma once
// Where a dialog of ours opens: centred on the window it belongs to (its parent's window), or on
// its screen when it belongs to none, and kept on that screen.
//
// The toolkit centres a dialog itself as it shows it, but it reckons the place of the frame the
// window manager draws round the dialog, from other windows' frames (a made-up frame while no
// window has one yet), and then puts the dialog's inner area at that place whenever the window
// system has not yet told it the dialog's own frame. Under X11 that is until the window manager
// has framed the dialog once: a dialog's first showing sat a title bar's height higher than the
// later ones. Here the inner area is centred on the owner's inner area, which needs no frame:
// the window manager frames both alike, so the frames are centred on each other too.
class QWidget;

namespace quorvane {

// Moves `window`'s inner area to the middle of its owner's inner area (of the screen's available
// area when it has no shown owner), moved back onto that area where its frame would leave it.
// For a window being shown: its native window is made.
void centreOnOwner(QWidget& window);

} // namespace quorvane
