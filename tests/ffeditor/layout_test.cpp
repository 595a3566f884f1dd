/*
 * Checks the editor's table of control places as plain data, without opening a window. One test
 * counts the entries per control and holds each entry to the design size and to its own lookup
 * through placeOf. The other compares each pair of entries for overlap, then ties the first code
 * box to the default code box rectangle.
 */
#include "ffeditor/model/layout.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvane::ffeditor {
namespace {

TEST(LayoutTest, EveryControlOnceInsideTheWindow) {
    const std::map<Ctl, int> expected{
        {Ctl::Label6, 5},  {Ctl::Label7, 8},    {Ctl::Label1, 8},    {Ctl::HScroll1, 8},  {Ctl::Picture2, 8},
        {Ctl::Check1, 4},  {Ctl::Check2, 1},    {Ctl::Label8, 1},    {Ctl::Text5, 4},     {Ctl::Label2, 4},
        {Ctl::Command10, 1}, {Ctl::Command14, 1}, {Ctl::Picture1, 1}, {Ctl::Label9, 8},   {Ctl::Combo1, 2},
        {Ctl::Command9, 1}, {Ctl::Command12, 1}, {Ctl::Command16, 1}, {Ctl::Status, 1},
        {Ctl::Command7, 10}, {Ctl::Command8, 1}, {Ctl::Picture6, 1}, {Ctl::Combo2, 1}};
    std::map<Ctl, int> counted;
    for (const Place& p : editorLayout()) {
        ++counted[p.control];
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + p.width, kDesignWidth) << int(p.control) << " " << p.index;
        EXPECT_LE(p.y + p.height, kDesignHeight) << int(p.control) << " " << p.index;
        // Comparing addresses, not contents, shows that placeOf leads back to this very entry; two
        // entries with the same control and index could not both pass.
        EXPECT_EQ(placeOf(p.control, p.index), &p);
    }
    EXPECT_EQ(counted, expected);
}

TEST(LayoutTest, NoControlCoversAnother) {
    // Only the two forms of one slider share a place, and the four code boxes (one shows at a time).
    auto shares = [](const Place& a, const Place& b) {
        const bool slider = (a.control == Ctl::HScroll1 && b.control == Ctl::Picture2) ||
                            (a.control == Ctl::Picture2 && b.control == Ctl::HScroll1);
        // The two slider forms must have the same index, so the scroll bar of one slider lying
        // over the picture of the next still fails.
        return (slider && a.index == b.index) || (a.control == Ctl::Text5 && b.control == Ctl::Text5);
    };
    const auto layout = editorLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        for (std::size_t j = i + 1; j < layout.size(); ++j) {
            const Place& a = layout[i];
            const Place& b = layout[j];
            // The strict comparisons let neighbours touch: a control at x 0 with width 10 and one
            // starting at x 10 do not overlap, as 10 < 10 is false.
            const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_TRUE(!overlap || shares(a, b)) << int(a.control) << "/" << a.index << " and " << int(b.control) << "/"
                                                  << b.index;
        }
    const Place* box = placeOf(Ctl::Text5, 0);
    EXPECT_EQ(box->x, kDefaultCodeBoxes.x);
    EXPECT_EQ(box->y, kDefaultCodeBoxes.y);
    EXPECT_EQ(box->width, kDefaultCodeBoxes.width);
    EXPECT_EQ(box->height, kDefaultCodeBoxes.height);
}

} // namespace
} // namespace quorvane::ffeditor
