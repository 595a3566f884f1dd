#include "ffeditor/model/knob.h"

#include <gtest/gtest.h>

namespace quorvane::ffeditor {
namespace {

TEST(KnobTest, EveryValueRoundTripsWhateverTheTrackLength) {
    // From the shortest travel that gives each value its own twip position upwards.
    for (int trackPixels = 17 + 30 + 8; trackPixels <= 700; ++trackPixels) {
        const KnobTrack t{1500, trackPixels * 15, 8 * 15, 15};
        for (int v = 0; v <= 255; ++v) ASSERT_EQ(knobValueAt(knobLeftFor(v, t), t), v) << trackPixels << " " << v;
    }
}

TEST(KnobTest, EndsSitFifteenPixelsInside) {
    for (int trackPixels : {60, 151, 200, 333}) {
        const KnobTrack t{300, trackPixels * 15, 11 * 15, 15};
        EXPECT_EQ(knobLeftFor(0, t), 300 + 15 * 15);
        EXPECT_EQ(knobLeftFor(255, t) + t.knobWidth, t.trackLeft + t.trackWidth - 15 * 15);
    }
}

TEST(KnobTest, PressAndDragStayInsideTheTravel) {
    const KnobTrack t{0, 150 * 15, 8 * 15, 15};
    // A press just left of the right margin, where no whole knob fits, goes to the end: 255.
    const int nearEnd = t.trackWidth - t.margin() - t.knobWidth + 1;
    EXPECT_EQ(knobValueAt(knobLeftForPress(nearEnd, t), t), 255);
    EXPECT_EQ(knobLeftForPress(t.margin(), t), t.leftmost()); // pointer less 4 pixels is left of the travel
    EXPECT_EQ(knobLeftForPress(60 * 15, t), 56 * 15);
    EXPECT_EQ(knobLeftForDrag(t.leftmost(), -10000, t), t.leftmost());
    EXPECT_EQ(knobLeftForDrag(t.rightmost(), 10000, t), t.rightmost());
    EXPECT_EQ(knobLeftForDrag(100 * 15 / 2, 6 * 15, t), 100 * 15 / 2 + 2 * 15);
}

TEST(KnobTest, TrackWithoutTravelGivesZeroInsteadOfDividingByZero) {
    const KnobTrack t{0, 20 * 15, 8 * 15, 15};
    EXPECT_EQ(t.travel(), 0);
    EXPECT_EQ(knobValueAt(knobLeftFor(200, t), t), 0);
}

} // namespace
} // namespace quorvane::ffeditor
