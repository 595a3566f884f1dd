#include "ffeditor/skinoutline.h"

#include <gtest/gtest.h>

namespace quorvane::ffeditor {
namespace {

Shape rect(int x1, int y1, int x2, int y2) { return {ShapeKind::Rect, x1, y1, x2, y2, 0, 0}; }

TEST(SkinOutlineTest, CombineModes) {
    // Two overlapping rectangles: A = 0..10 x 0..10, B = 5..15 x 0..10.
    const QRegion a = shapeRegion(rect(0, 0, 10, 10));
    const QRegion b = shapeRegion(rect(5, 0, 15, 10));
    struct Case { CombineMode mode; QPoint inside[2]; QPoint outside[2]; };
    const Case cases[] = {
        {CombineMode::And, {{5, 5}, {9, 9}}, {{2, 5}, {12, 5}}},
        {CombineMode::Or, {{2, 5}, {12, 5}}, {{15, 5}, {5, 10}}},
        {CombineMode::Xor, {{2, 5}, {12, 5}}, {{7, 5}, {15, 5}}},
        {CombineMode::Diff, {{2, 5}, {4, 9}}, {{7, 5}, {12, 5}}},
        {CombineMode::Copy, {{2, 5}, {9, 9}}, {{12, 5}, {10, 5}}},
    };
    for (const Case& c : cases) {
        const QRegion r = combineRegions(a, b, c.mode);
        for (const QPoint& p : c.inside) EXPECT_TRUE(r.contains(p)) << int(c.mode) << " " << p.x();
        for (const QPoint& p : c.outside) EXPECT_FALSE(r.contains(p)) << int(c.mode) << " " << p.x();
    }
}

TEST(SkinOutlineTest, ShapesHaveTheirOwnRightAndBottomOutside) {
    EXPECT_EQ(shapeRegion(rect(0, 0, 10, 20)).boundingRect(), QRect(0, 0, 10, 20));
    const QRegion e = shapeRegion({ShapeKind::Ellipse, 0, 0, 100, 50, 0, 0});
    EXPECT_TRUE(e.contains(QPoint(50, 25)));
    EXPECT_FALSE(e.contains(QPoint(1, 1)));
    const QRegion rr = shapeRegion({ShapeKind::RoundRect, 0, 0, 100, 100, 40, 40});
    EXPECT_TRUE(rr.contains(QPoint(50, 1)));
    EXPECT_FALSE(rr.contains(QPoint(1, 1)));
    EXPECT_TRUE(shapeRegion({ShapeKind::Invalid, 0, 0, 10, 10, 0, 0}).isEmpty());
}

TEST(SkinOutlineTest, StepsThatCannotBeMadeAndEmptyOutlines) {
    SkinDescription s = readDes("t,p,2,100,80,Rect,0,0,50,50,0,0,Rect,60,60,90,70,0,0,RGN_OR");
    const SkinOutline union2 = skinOutline(s, 100, 80);
    EXPECT_FALSE(union2.emptyShape);
    EXPECT_TRUE(union2.region.contains(QPoint(65, 65)));
    EXPECT_FALSE(union2.region.contains(QPoint(55, 55)));

    // A bad kind: the whole window rectangle, and later steps combine with it.
    s = readDes("t,p,3,100,80,Box,0,0,50,50,0,0,Rect,60,60,90,70,0,0,RGN_OR,Rect,0,0,10,10,0,0,RGN_DIFF");
    const SkinOutline whole = skinOutline(s, 100, 80);
    EXPECT_TRUE(whole.region.contains(QPoint(99, 79)));
    EXPECT_FALSE(whole.region.contains(QPoint(5, 5)));

    // Two shapes that do not meet, intersected: nothing is left, so the whole window stays.
    s = readDes("t,p,2,100,80,Rect,0,0,10,10,0,0,Rect,20,20,30,30,0,0,RGN_AND");
    const SkinOutline empty = skinOutline(s, 100, 80);
    EXPECT_TRUE(empty.emptyShape);
    EXPECT_EQ(empty.region, QRegion(0, 0, 100, 80));
}

} // namespace
} // namespace quorvane::ffeditor
