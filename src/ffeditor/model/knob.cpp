/*
 * Converts between slider values and knob positions by scaling with travel() / 255, and turns
 * presses and drags into positions held between leftmost() and rightmost().
 */
#include "ffeditor/model/knob.h"

#include "core/vb.h"

#include <algorithm>

namespace quorvane::ffeditor {

int KnobTrack::travel() const { return std::max(0, trackWidth - 2 * margin() - knobWidth); }

int knobLeftFor(int value, const KnobTrack& track) {
    if (value == 255) return track.rightmost();
    // At 15 twips a pixel, a track of 2850 twips with a knob of 180 has a travel of 2220: value
    // 128 gives offset 1114, which knobValueAt turns back into 128.
    const double offset = vb::roundHalfEven(static_cast<double>(track.travel()) / 255.0 * value);
    return track.leftmost() + static_cast<int>(offset);
}

int knobValueAt(int knobLeft, const KnobTrack& track) {
    // Without travel the step would be 0 and the division below meaningless.
    if (track.travel() == 0) return 0;
    const double step = static_cast<double>(track.travel()) / 255.0;
    return static_cast<int>(vb::roundHalfEven((knobLeft - track.leftmost()) / step));
}

int knobLeftForPress(int x, const KnobTrack& track) {
    if (x > track.trackWidth - track.margin() - track.knobWidth) return track.rightmost();
    return std::max(track.leftmost(), track.trackLeft + x - 4 * track.twipsPerPixel);
}

int knobLeftForDrag(int knobLeft, int dx, const KnobTrack& track) {
    return std::clamp(knobLeft + dx - 4 * track.twipsPerPixel, track.leftmost(), track.rightmost());
}

} // namespace quorvane::ffeditor
