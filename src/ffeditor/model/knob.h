#pragma once
// Where a graphic slider's knob stands for a value, and which value a knob's position stands for.
// Positions are kept in twips, an integer logical left per knob, independent of the pixel the
// widget lands on: a travel of at least 255 twips (17 pixels) gives each of the 256 values its
// own position, so value -> position -> value returns every value.
namespace quorvane::ffeditor {

struct KnobTrack {
    int trackLeft = 0;   // twips
    int trackWidth = 0;  // twips
    int knobWidth = 0;   // twips
    int twipsPerPixel = 15;

    int margin() const { return 15 * twipsPerPixel; }
    // The distance the knob's left edge travels from value 0 to value 255 (at least 0).
    int travel() const;
    int leftmost() const { return trackLeft + margin(); }
    int rightmost() const { return leftmost() + travel(); }
};

// The knob's left edge for a value (not clamped, as a caller may place a value outside 0..255
// it then brings back): 255 sits exactly at the right margin whatever the travel.
int knobLeftFor(int value, const KnobTrack& track);
// The value the knob's left edge stands for, halves to even; 0 when the track has no travel.
int knobValueAt(int knobLeft, const KnobTrack& track);

// A press at x twips from the track's left edge inside the travel: the knob's left edge jumps
// to the pointer less half a knob (4 pixels), kept inside the travel; past the last whole-knob
// position it goes to the right end.
int knobLeftForPress(int x, const KnobTrack& track);
// The knob's new left edge when dragged by dx twips (the pointer's offset from the knob's left
// edge less 4 pixels), kept inside the travel.
int knobLeftForDrag(int knobLeft, int dx, const KnobTrack& track);

} // namespace quorvane::ffeditor
