/*
 * Tests the rules behind saving and the slider spots on plain values, without a window. A caption
 * is reduced to a file name with the ending of the chosen kind, or to the reason why it gives
 * none. The spots part goes from a point on the panel to a spot number, and from a spot number to
 * the eight slider values kept in the record's Presets.
 */
#include "ffeditor/model/saving.h"
#include "ffeditor/model/spots.h"

#include <gtest/gtest.h>

namespace quorvane::ffeditor {
namespace {

TEST(SavingTest, NameTakesTheKindsEnding) {
    struct Case { int kind; const char* caption; std::optional<std::string> saved; };
    // The folder part goes first, with slash, backslash and colon all ending it; the rest is cut
    // at its first dot and gets the new ending. My.Blur.8bf saved as SaveAfs is therefore My.afs.
    // An unknown kind such as 7 gives no name.
    const Case cases[] = {
        {SaveText, "Blur.8bf", "Blur.txt"},     {SaveAfs, "My.Blur.8bf", "My.afs"},
        {SavePlugin, "Blur", "Blur.8bf"},       {SavePlugin, "Blur.8bf", "Blur.8bf"},
        {SavePremiere, "Blur.8bf", "Blur.prm"}, {SavePff, "x", "x.pff"},
        {SavePlugin, "Filename", std::nullopt}, {SavePlugin, "", std::nullopt},
        // Names read from files or the clipboard keep only their file name.
        {SavePlugin, "../x.8bf", "x.8bf"},      {SaveText, "a/b.8bf", "b.txt"},
        {SaveAfs, "..\\..\\evil.afs", "evil.afs"}, {SavePlugin, "/etc/passwd", "passwd.8bf"},
        {SavePlugin, "C:evil", "evil.8bf"},      {SavePlugin, "..", std::nullopt},
        {SavePlugin, ".", std::nullopt},         {SavePlugin, ".hidden", std::nullopt},
        {SavePlugin, "dir/", std::nullopt},      {SavePlugin, "dir/Filename", std::nullopt},
        {7, "Blur", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(saveCaption(c.kind, c.caption), c.saved) << c.kind << " " << c.caption;
}

TEST(SavingTest, WhyANameGivesNoFile) {
    struct Case { const char* caption; SaveNameFault fault; };
    // The folder part is dropped before the placeholder Filename is recognised. Two dots alone are
    // no file name, while ..8bf counts as an ending with nothing before it.
    const Case cases[] = {
        {"", SaveNameFault::NotSpecified},           {"Filename", SaveNameFault::NotSpecified},
        {"dir/Filename", SaveNameFault::NotSpecified}, {"..8bf", SaveNameFault::NothingBeforeDot},
        {".hidden", SaveNameFault::NothingBeforeDot}, {"dir/.8bf", SaveNameFault::NothingBeforeDot},
        {"..", SaveNameFault::NotAFileName},          {"dir/", SaveNameFault::NotAFileName},
        {"   ", SaveNameFault::NotAFileName},         {"Blur.8bf", SaveNameFault::None},
        {"../x.8bf", SaveNameFault::None}};
    for (const Case& c : cases) EXPECT_EQ(saveNameFault(c.caption), c.fault) << c.caption;
}

TEST(SpotsTest, PanelHits) {
    const double w = 80, h = 22;
    EXPECT_EQ(spotAt(1, h - 1, w, h), 5);  // lower left
    EXPECT_EQ(spotAt(w - 1, 1, w, h), 4);  // upper right
    // The panel is five columns by two rows, here 16 by 11 each. Spot 7 is column 2, row 1, so its
    // centre is (40, 16.5).
    for (int n = 0; n < kSpots; ++n)
        EXPECT_EQ(spotAt((n % 5 + 0.5) * w / 5, (n / 5 + 0.5) * h / 2, w, h), n);
    EXPECT_EQ(spotAt(w, h, w, h), 9); // the very edge
    EXPECT_EQ(spotAt(-3, -3, w, h), 0);
}

TEST(SpotsTest, StoreRecallClear) {
    ff::FilterRecord rec;
    storeSpot(rec, 3, {1, 2, 3, 4, 5, 6, 7, 255});
    EXPECT_EQ(recallSpot(rec, 3), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 255}));
    // Presets are laid out slider by slider, ten spots each: spot 3 of slider 7 is at 3 + 70 = 73.
    EXPECT_EQ(rec.Presets[3 + 10 * 7], 255);
    EXPECT_EQ(recallSpot(rec, 4), (std::array<int, 8>{}));
    // Presets read from a filter text may lie outside the sliders' range.
    rec.Presets[ff::FilterRecord::presetIndex(2, 0)] = -40;
    rec.Presets[ff::FilterRecord::presetIndex(2, 1)] = 900;
    EXPECT_EQ(recallSpot(rec, 2)[0], 0);
    EXPECT_EQ(recallSpot(rec, 2)[1], 255);
    clearSpots(rec);
    for (std::int16_t v : rec.Presets) EXPECT_EQ(v, 0);
}

TEST(SpotsTest, RandomValuesAndWhichSlidersTakeThem) {
    EXPECT_EQ(randomSliderValue(0.0), 0);
    EXPECT_EQ(randomSliderValue(0.999999), 255);
    EXPECT_EQ(randomSliderValue(0.5), 128); // 127.5 goes to the even neighbour
    // A product of 2.5 also goes to the even side, down to 2, where rounding halves up would give
    // 3.
    EXPECT_EQ(randomSliderValue(2.5 / 255), 2);
    EXPECT_TRUE(randomizable(false, false, false));
    EXPECT_TRUE(randomizable(true, true, false));
    // A true first argument needs a true second one as well, and a true third argument rules the
    // slider out.
    EXPECT_FALSE(randomizable(true, false, false));
    EXPECT_FALSE(randomizable(false, true, true));
}

} // namespace
} // namespace quorvane::ffeditor
