#pragma once
// The one layout of the editor window: every control's place in pixels of a 560 x 440 window.
// The window creates its controls from this table, and the skins' background pictures are drawn
// from it at build time, so a picture always fits the controls over it. A skin moves only the
// code boxes (its "CodeWindows" rectangle) and the designer's hot spot.
#include <span>

namespace quorvane::ffeditor {

enum class Ctl {
    Label6,   // 0..4 the names: file name, category, filter name, author, copyright
    Label7,   // 0..7 slider names (Label7(2i) also the name of map i)
    Label1,   // 0..7 slider values
    HScroll1, // 0..7 scroll-bar sliders
    Picture2, // 0..7 graphic slider tracks (their knobs are placed on them)
    Check1,   // 0..3 map switches
    Check2,   // auto preview
    Label8,   // "Auto Preview"
    Text5,    // 0..3 code boxes A, R, G, B (all at the code-box rectangle)
    Label2,   // 0..3 code labels
    Command10, // one or three code boxes
    Command14, // code-box font
    Picture1, // the preview; its size follows the thumbnail, this is the most it may take
    Label9,   // 0..7 the image toolbar
    Combo1,   // 0 functions, 1 snippets
    Command9, // hide
    Command12, // minimise
    Command16, // unload
    Status,   // the editor's status line (syntax errors)
    Command7, // 0..9 memory spot buttons
    Command8, // arms the deleting of one spot
    Picture6, // the spot panel: ten numbered squares, 5 x 2
    Combo2,   // the save format
};

struct Place {
    Ctl control;
    int index;
    int x, y, width, height;
};

inline constexpr int kDesignWidth = 560;
inline constexpr int kDesignHeight = 440;
// The code boxes' rectangle when a skin names none.
inline constexpr Place kDefaultCodeBoxes{Ctl::Text5, 0, 216, 192, 317, 116};
// A knob of the built-in slider pictures is this wide and as high as its track.
inline constexpr int kKnobWidth = 12;

std::span<const Place> editorLayout();
// The place of one control (nothing when the table has none).
const Place* placeOf(Ctl control, int index);

} // namespace quorvane::ffeditor
