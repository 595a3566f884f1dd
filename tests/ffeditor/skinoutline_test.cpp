#include "ffeditor/skinoutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quorvane::ffeditor {
namespace {

Shape rect(int x1, int y1, int x2, int y2) { return {ShapeKind::Rect, x1, y1, x2, y2, 0, 0}; }

QRegion regionOfShape(const Shape& s, int width = 200, int height = 200) {
    OutlineMask mask(width, height);
    mask.setShape(s);
    return regionOf(mask);
}

TEST(SkinOutlineTest, CombineModes) {
    // Two overlapping rectangles: A = 0..10 x 0..10, B = 5..15 x 0..10.
    const Shape a = rect(0, 0, 10, 10);
    const Shape b = rect(5, 0, 15, 10);
    struct Case { CombineMode mode; QPoint inside[2]; QPoint outside[2]; };
    const Case cases[] = {
        {CombineMode::And, {{5, 5}, {9, 9}}, {{2, 5}, {12, 5}}},
        {CombineMode::Or, {{2, 5}, {12, 5}}, {{15, 5}, {5, 10}}},
        {CombineMode::Xor, {{2, 5}, {12, 5}}, {{7, 5}, {15, 5}}},
        {CombineMode::Diff, {{2, 5}, {4, 9}}, {{7, 5}, {12, 5}}},
        {CombineMode::Copy, {{2, 5}, {9, 9}}, {{12, 5}, {10, 5}}},
    };
    for (const Case& c : cases) {
        OutlineMask mask(20, 20);
        mask.setShape(a);
        mask.combine(b, c.mode);
        const QRegion r = regionOf(mask);
        for (const QPoint& p : c.inside) {
            EXPECT_TRUE(r.contains(p)) << int(c.mode) << " " << p.x();
            EXPECT_TRUE(mask.contains(p.x(), p.y())) << int(c.mode) << " " << p.x();
        }
        for (const QPoint& p : c.outside) {
            EXPECT_FALSE(r.contains(p)) << int(c.mode) << " " << p.x();
            EXPECT_FALSE(mask.contains(p.x(), p.y())) << int(c.mode) << " " << p.x();
        }
    }
}

TEST(SkinOutlineTest, ShapesHaveTheirOwnRightAndBottomOutside) {
    EXPECT_EQ(regionOfShape(rect(0, 0, 10, 20)).boundingRect(), QRect(0, 0, 10, 20));
    EXPECT_EQ(regionOfShape(rect(10, 20, 0, 0)).boundingRect(), QRect(0, 0, 10, 20)); // either corner first
    const QRegion e = regionOfShape({ShapeKind::Ellipse, 0, 0, 100, 50, 0, 0});
    EXPECT_EQ(e.boundingRect(), QRect(0, 0, 100, 50));
    EXPECT_TRUE(e.contains(QPoint(50, 25)));
    EXPECT_FALSE(e.contains(QPoint(1, 1)));
    const QRegion rr = regionOfShape({ShapeKind::RoundRect, 0, 0, 100, 100, 40, 40});
    EXPECT_EQ(rr.boundingRect(), QRect(0, 0, 100, 100));
    EXPECT_TRUE(rr.contains(QPoint(50, 1)));
    EXPECT_TRUE(rr.contains(QPoint(1, 50)));
    EXPECT_FALSE(rr.contains(QPoint(1, 1)));
    EXPECT_FALSE(rr.contains(QPoint(98, 98)));
    EXPECT_TRUE(regionOfShape({ShapeKind::Invalid, 0, 0, 10, 10, 0, 0}).isEmpty());
    EXPECT_TRUE(regionOfShape(rect(5, 0, 5, 10)).isEmpty());
}

TEST(SkinOutlineTest, SpansAtTheEdgesOfTheMasksWordsInEveryMode) {
    // The mask keeps 64 pixels to a word: spans starting and ending on either side of a word's
    // edge, combined with a band 60 .. 140 of rows 0 to 2 by a shape of rows 0 and 1.
    const std::pair<int, int> spans[] = {{0, 1}, {63, 64}, {63, 65}, {64, 128}, {1, 199}, {127, 129}, {0, 200}, {199, 200}};
    const CombineMode modes[] = {CombineMode::And, CombineMode::Or, CombineMode::Xor, CombineMode::Diff};
    for (const auto& [from, to] : spans) {
        for (CombineMode mode : modes) {
            OutlineMask mask(200, 3);
            mask.setShape(rect(60, 0, 140, 3));
            mask.combine(rect(from, 0, to, 2), mode);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const bool band = x >= 60 && x < 140, shape = y < 2 && x >= from && x < to;
                    const bool want = mode == CombineMode::And  ? band && shape
                                      : mode == CombineMode::Or ? band || shape
                                      : mode == CombineMode::Xor ? band != shape
                                                                 : band && !shape;
                    ASSERT_EQ(mask.contains(x, y), want) << from << ".." << to << " mode " << int(mode) << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(SkinOutlineTest, ShapesAreCutToTheWindow) {
    // A shape partly or wholly outside the window leaves only its pixels inside it.
    const struct {
        Shape shape;
        QRect bounds;
    } cases[] = {
        {rect(-50, -50, 20, 30), QRect(0, 0, 20, 30)},
        {rect(150, 190, 400, 400), QRect(150, 190, 50, 10)},
        {rect(-32768, -32768, 32767, 32767), QRect(0, 0, 200, 200)},
        {{ShapeKind::Ellipse, -32768, -32768, 32767, 32767, 0, 0}, QRect(0, 0, 200, 200)},
        {{ShapeKind::RoundRect, -32768, -32768, 32767, 32767, 32767, 32767}, QRect(0, 0, 200, 200)},
        {rect(300, 0, 400, 100), QRect()},
        {{ShapeKind::Ellipse, -30000, -30000, -29000, -29000, 0, 0}, QRect()},
    };
    for (const auto& c : cases) EXPECT_EQ(regionOfShape(c.shape).boundingRect(), c.bounds) << c.shape.x1 << "," << c.shape.y1;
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

// Ellipses as large as the records can make them, whose lower rims cross a 900 x 700 window at
// different heights and slants, combined by XOR: the outline is the pixels that lie inside an odd
// number of them, within the window, in a number of rectangles that the window bounds.
struct HugeEllipse {
    int x1, y1, x2, y2;
    // Where a pixel's centre lies: below 1 inside, above 1 outside.
    double at(int x, int y) const {
        const double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
        const double dx = (x + 0.5 - (x1 + x2) / 2.0) / a, dy = (y + 0.5 - (y1 + y2) / 2.0) / b;
        return dx * dx + dy * dy;
    }
};

std::vector<HugeEllipse> hugeEllipses(int count) {
    std::vector<HugeEllipse> out;
    for (int k = 0; k < count; ++k) {
        // Centres far to the left and right and far above; bottoms spread over the window.
        const int x1 = -32768 + (k * 3491) % 30000;
        const int x2 = 32767 - (k * 1777) % 30000;
        const int bottom = 20 + (k * 97) % 660;
        out.push_back({x1, -32768 + (k * 53) % 20000, x2, bottom});
    }
    return out;
}

void expectXorOfEllipses(int count) {
    const std::vector<HugeEllipse> ellipses = hugeEllipses(count);
    std::string des = "t,p," + std::to_string(count) + ",900,700";
    for (std::size_t k = 0; k < ellipses.size(); ++k) {
        const HugeEllipse& e = ellipses[k];
        des += ",Ellipse," + std::to_string(e.x1) + "," + std::to_string(e.y1) + "," + std::to_string(e.x2) + "," +
               std::to_string(e.y2) + ",0,0";
        if (k > 0) des += ",RGN_XOR";
    }
    const SkinDescription skin = readDes(des);
    ASSERT_EQ(skin.steps.size(), static_cast<std::size_t>(count - 1));
    const SkinOutline outline = skinOutline(skin, 900, 700);
    ASSERT_FALSE(outline.emptyShape);
    EXPECT_TRUE(QRect(0, 0, 900, 700).contains(outline.region.boundingRect())) << outline.region.boundingRect().x();
    EXPECT_LE(outline.region.rectCount(), 700 * (count + 1));
    int checked = 0, in = 0;
    for (int y = 1; y < 700; y += 7) {
        for (int x = 3; x < 900; x += 11) {
            bool inside = false, nearARim = false;
            for (const HugeEllipse& e : ellipses) {
                const double v = e.at(x, y);
                nearARim = nearARim || std::abs(v - 1) < 1e-4; // a pixel or so from the rim
                inside = inside != (v <= 1);
            }
            if (nearARim) continue;
            ++checked;
            in += inside ? 1 : 0;
            ASSERT_EQ(outline.region.contains(QPoint(x, y)), inside) << x << "," << y;
        }
    }
    // Most of the grid is checked, and the pixels inside are neither few nor nearly all.
    EXPECT_GT(checked, 4000);
    EXPECT_GT(in, checked / 20);
    EXPECT_LT(in, checked * 19 / 20);
}

TEST(SkinOutlineTest, TwoHugeEllipsesXored) { expectXorOfEllipses(2); }

TEST(SkinOutlineTest, AllRecordsASkinMayHoldXoredHugeEllipses) { expectXorOfEllipses(512); }

} // namespace
} // namespace quorvane::ffeditor
