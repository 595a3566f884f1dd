#include "ffeditor/skinoutline.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quorvane::ffeditor {
namespace {

Shape rect(int x1, int y1, int x2, int y2) { return {ShapeKind::Rect, x1, y1, x2, y2, 0, 0}; }

QRegion regionOfShape(const Shape& s, int width = 200, int height = 200) {
    OutlineMask mask(width, height);
    mask.setPolygon(shapePolygon(s));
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
        mask.setPolygon(shapePolygon(a));
        mask.combine(shapePolygon(b), c.mode);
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
    // The ellipse's topmost point only touches row 0, which is left out; its leftmost is in.
    EXPECT_EQ(e.boundingRect(), QRect(QPoint(0, 1), QPoint(99, 49)));
    EXPECT_TRUE(e.contains(QPoint(50, 25)));
    EXPECT_TRUE(e.contains(QPoint(0, 25)));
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

// A pixel is the point at its top-left corner, and a shape covers the points inside it. Turned half
// round about its centre a shape is itself, so the row d pixels below its top edge holds as many
// pixels as the row d above its bottom edge, and so do the columns d from its left and right
// edges; the extreme points on the left and bottom edges are covered, the pixels past the far
// edges not.
TEST(SkinOutlineTest, ShapesAreAlikeTurnedHalfRound) {
    const Shape cases[] = {
        {ShapeKind::Ellipse, 0, 0, 100, 50, 0, 0},
        {ShapeKind::Ellipse, 0, 0, 400, 200, 0, 0},
        {ShapeKind::Ellipse, 300, 180, 20, 20, 0, 0},
        {ShapeKind::Ellipse, 5, 5, 13, 13, 0, 0},
        {ShapeKind::RoundRect, 10, 0, 590, 400, 400, 200},
        {ShapeKind::RoundRect, 0, 0, 561, 441, 40, 40},
        {ShapeKind::RoundRect, 0, 0, 561, 441, 56, 56},
        {ShapeKind::Rect, 7, 9, 33, 41, 0, 0},
    };
    for (const Shape& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + ": " + std::to_string(c.x1) + "," + std::to_string(c.y1) + "," +
                     std::to_string(c.x2) + "," + std::to_string(c.y2));
        const int left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
        const int top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
        const OutlinePolygon polygon = shapePolygon(c);
        OutlineMask mask(600, 500);
        mask.setPolygon(polygon);
        // The rows as the mask followed the edges down are the rows each asked of every edge.
        for (int y = 0; y < mask.height(); ++y) ASSERT_EQ(mask.runs(y), polygonRuns(polygon, y, mask.width())) << "row " << y;
        // Rounding the flattened curve to whole pixels may move its twin a pixel.
        const auto count = [&](int x0, int y0, int dx, int dy) {
            int n = 0;
            for (int x = x0, y = y0; x < mask.width() && y < mask.height(); x += dx, y += dy) n += mask.contains(x, y) ? 1 : 0;
            return n;
        };
        for (int d = 1; d < bottom - top; ++d) ASSERT_NEAR(count(0, top + d, 1, 0), count(0, bottom - d, 1, 0), 2) << "row " << top + d;
        for (int d = 1; d < right - left; ++d) ASSERT_NEAR(count(left + d, 0, 0, 1), count(right - d, 0, 0, 1), 2) << "column " << left + d;
        const int cx = (left + right) / 2, cy = (top + bottom) / 2;
        EXPECT_TRUE(mask.contains(left, cy));
        EXPECT_FALSE(mask.contains(left - 1, cy));
        EXPECT_TRUE(mask.contains(cx, bottom - 1));
        EXPECT_FALSE(mask.contains(cx, bottom));
        EXPECT_TRUE(mask.contains(right - 1, cy));
        EXPECT_FALSE(mask.contains(right, cy));
    }
}

TEST(SkinOutlineTest, SpansAtTheEdgesOfTheMasksWordsInEveryMode) {
    // The mask keeps 64 pixels to a word: spans starting and ending on either side of a word's
    // edge, combined with a band 60 .. 140 of rows 0 to 2 by a shape of rows 0 and 1.
    const std::pair<int, int> spans[] = {{0, 1}, {63, 64}, {63, 65}, {64, 128}, {1, 199}, {127, 129}, {0, 200}, {199, 200}};
    const CombineMode modes[] = {CombineMode::And, CombineMode::Or, CombineMode::Xor, CombineMode::Diff};
    for (const auto& [from, to] : spans) {
        for (CombineMode mode : modes) {
            OutlineMask mask(200, 3);
            mask.setPolygon(boxPolygon(60, 0, 140, 3));
            mask.combine(boxPolygon(from, 0, to, 2), mode);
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

// Whether a shape record's own figure holds the pixel's point (x, y): its rectangle's edges are
// straight, the left and top ones in, the right and bottom ones out; its curves hold the point when
// they hold every point within two pixels of it, and leave it out when they hold none of those
// (1, 0), and near a curve it is the flattened curve that decides (-1).
int recordCovers(const Shape& s, int x, int y) {
    const int left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
    const int top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
    if (s.kind == ShapeKind::Invalid || x < left || x >= right || y < top || y >= bottom) return 0;
    double rx = 0, ry = 0;
    if (s.kind == ShapeKind::Ellipse) {
        rx = (right - left) / 2.0;
        ry = (bottom - top) / 2.0;
    } else if (s.kind == ShapeKind::RoundRect && s.ew > 0 && s.eh > 0) {
        rx = std::min(s.ew / 2.0, (right - left) / 2.0);
        ry = std::min(s.eh / 2.0, (bottom - top) / 2.0);
    } else {
        return 1;
    }
    // The nearest point of the rectangle shrunk by the corners' radii, and the corner around it.
    const auto curveHolds = [&](double px, double py) {
        px = std::clamp<double>(px, left, right);
        py = std::clamp<double>(py, top, bottom);
        const double qx = std::clamp(px, left + rx, right - rx), qy = std::clamp(py, top + ry, bottom - ry);
        return std::pow((px - qx) / rx, 2) + std::pow((py - qy) / ry, 2) <= 1;
    };
    int in = 0, all = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx, ++all) in += curveHolds(x + dx, y + dy) ? 1 : 0;
    return in == all ? 1 : in == 0 ? 0 : -1;
}

// The same for the skin's records combined in turn, unknown wherever a record is.
int recordsCover(const SkinDescription& skin, int x, int y) {
    int in = recordCovers(skin.first, x, y);
    for (const OutlineStep& step : skin.steps) {
        if (step.wholeWindow) {
            in = 1;
            continue;
        }
        const int shape = recordCovers(step.shape, x, y);
        switch (step.mode) {
        case CombineMode::And: in = in == 0 || shape == 0 ? 0 : in == 1 && shape == 1 ? 1 : -1; break;
        case CombineMode::Or: in = in == 1 || shape == 1 ? 1 : in == 0 && shape == 0 ? 0 : -1; break;
        case CombineMode::Xor: in = in < 0 || shape < 0 ? -1 : in != shape; break;
        case CombineMode::Diff: in = in == 0 || shape == 1 ? 0 : in == 1 && shape == 0 ? 1 : -1; break;
        case CombineMode::Copy:
        case CombineMode::Invalid: break;
        }
    }
    return in;
}

// Each shipped skin's outline holds the pixels of the window's top and bottom rows that its
// records hold, and none that they leave out.
TEST(SkinOutlineTest, ShippedSkinsEdgeRowsAreWhatTheirRecordsSay) {
    const QDir folder(QString::fromLocal8Bit(qgetenv("QUORVANE_DATA")) + QStringLiteral("/interface"));
    const QStringList files = folder.entryList({QStringLiteral("*.des")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile f(folder.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const SkinDescription skin = readDes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        ASSERT_GT(skin.width, 0);
        ASSERT_FALSE(skin.steps.empty());
        const SkinOutline outline = skinOutline(skin, skin.width, skin.height);
        for (const int y : {0, skin.height - 1}) {
            int known = 0;
            for (int x = 0; x < skin.width; ++x) {
                const int want = recordsCover(skin, x, y);
                if (want < 0) continue;
                ++known;
                ASSERT_EQ(outline.region.contains(QPoint(x, y)), want == 1) << x << "," << y;
            }
            EXPECT_GT(known, skin.width / 2) << "row " << y;
        }
    }
}

// Ellipses as large as the records can make them, whose lower rims cross a 900 x 700 window at
// different heights and slants, combined by XOR: the outline is the pixels that lie inside an odd
// number of them, within the window, in a number of rectangles that the window bounds.
struct HugeEllipse {
    int x1, y1, x2, y2;
    // How far the pixel's point lies from the rim, roughly, in pixels: below 0 inside.
    double at(int x, int y) const {
        const double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
        const double dx = (x - (x1 + x2) / 2.0) / a, dy = (y - (y1 + y2) / 2.0) / b;
        return (dx * dx + dy * dy - 1) / (2 * std::sqrt(dx * dx / (a * a) + dy * dy / (b * b)));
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
    for (int y = 1; y < 700; y += 3) {
        for (int x = 3; x < 900; x += 5) {
            bool inside = false, nearARim = false;
            for (const HugeEllipse& e : ellipses) {
                const double v = e.at(x, y);
                // Curves this large are flattened into segments that stray a few pixels from them.
                nearARim = nearARim || std::abs(v) < 6;
                inside = inside != (v < 0);
            }
            if (nearARim) continue;
            ++checked;
            in += inside ? 1 : 0;
            ASSERT_EQ(outline.region.contains(QPoint(x, y)), inside) << x << "," << y;
        }
    }
    // Most of the grid is checked, and the pixels inside are neither few nor nearly all.
    EXPECT_GT(checked, 2000);
    EXPECT_GT(in, checked / 20);
    EXPECT_LT(in, checked * 19 / 20);
}

TEST(SkinOutlineTest, TwoHugeEllipsesXored) { expectXorOfEllipses(2); }

TEST(SkinOutlineTest, AllRecordsASkinMayHoldXoredHugeEllipses) { expectXorOfEllipses(512); }

} // namespace
} // namespace quorvane::ffeditor
