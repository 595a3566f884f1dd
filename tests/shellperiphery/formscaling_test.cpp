// Scaling a pixel-drawn design to the screen's twips per pixel.
#include "shell/formscaling.h"

#include <gtest/gtest.h>

namespace quorvane::test {
namespace {

ScalableForm design() {
    ScalableForm f;
    f.width = 400;
    f.height = 300;
    auto control = [](const char* name, double font) {
        ScalableControl c;
        c.name = QString::fromLatin1(name);
        c.left = 120;
        c.top = 240;
        c.width = 400;
        c.height = 300;
        c.fontSize = font;
        return c;
    };
    f.controls = {control("Label1", 8), control("Combo1", 8), control("Image1", 8), control("Timer1", 8),
                  control("mnuFile", 8), control("CommonDialog1", 8), control("Drive1", 8), control("lblTitle", 12)};
    ScalableControl line;
    line.name = QStringLiteral("Line1");
    line.x1 = 12;
    line.y1 = 24;
    line.x2 = 120;
    line.y2 = 240;
    line.left = 7; // a line's box is not touched
    f.controls.push_back(line);
    return f;
}

const ScalableControl& byName(const ScalableForm& f, const char* name) {
    for (const auto& c : f.controls)
        if (c.name == QLatin1String(name)) return c;
    throw std::runtime_error(name);
}

TEST(FormScaling, TwelveTwipsPerPixelChangesNothing) {
    ScalableForm f = design();
    const ScalableForm before = f;
    EXPECT_TRUE(AdjustFormToDpi(f, 12, 12));
    EXPECT_EQ(f.width, before.width);
    for (size_t i = 0; i < f.controls.size(); ++i) {
        EXPECT_EQ(f.controls[i].left, before.controls[i].left);
        EXPECT_EQ(f.controls[i].height, before.controls[i].height);
        EXPECT_EQ(f.controls[i].fontSize, before.controls[i].fontSize);
    }
}

TEST(FormScaling, FifteenTwipsPerPixelFollowsTheNamingRules) {
    ScalableForm f = design();
    EXPECT_TRUE(AdjustFormToDpi(f, 15, 15));
    EXPECT_DOUBLE_EQ(f.width, 500);
    EXPECT_DOUBLE_EQ(f.height, 375);
    const auto& label = byName(f, "Label1");
    EXPECT_DOUBLE_EQ(label.width, 500);
    EXPECT_DOUBLE_EQ(label.height, 375);
    EXPECT_DOUBLE_EQ(label.left, 150);
    EXPECT_DOUBLE_EQ(label.top, 300);
    EXPECT_DOUBLE_EQ(label.fontSize, 10);
    EXPECT_DOUBLE_EQ(byName(f, "lblTitle").fontSize, 15);
    EXPECT_DOUBLE_EQ(byName(f, "Combo1").height, 300); // keeps its height
    EXPECT_DOUBLE_EQ(byName(f, "Combo1").width, 500);
    EXPECT_DOUBLE_EQ(byName(f, "Combo1").fontSize, 10);
    EXPECT_DOUBLE_EQ(byName(f, "Drive1").height, 300);
    EXPECT_DOUBLE_EQ(byName(f, "Image1").width, 500); // moved and sized ...
    EXPECT_DOUBLE_EQ(byName(f, "Image1").fontSize, 8); // ... font untouched
    for (const char* untouched : {"Timer1", "mnuFile", "CommonDialog1"}) {
        EXPECT_DOUBLE_EQ(byName(f, untouched).left, 120) << untouched;
        EXPECT_DOUBLE_EQ(byName(f, untouched).fontSize, 8) << untouched;
    }
    const auto& line = byName(f, "Line1");
    EXPECT_DOUBLE_EQ(line.x1, 15);
    EXPECT_DOUBLE_EQ(line.y1, 30);
    EXPECT_DOUBLE_EQ(line.x2, 150);
    EXPECT_DOUBLE_EQ(line.y2, 300);
    EXPECT_DOUBLE_EQ(line.left, 7);
}

TEST(FormScaling, ASecondCallChangesNothing) {
    ScalableForm f = design();
    EXPECT_TRUE(AdjustFormToDpi(f, 15, 15));
    EXPECT_FALSE(AdjustFormToDpi(f, 15, 15));
    EXPECT_DOUBLE_EQ(f.width, 500);
    EXPECT_DOUBLE_EQ(byName(f, "Label1").fontSize, 10);
}

TEST(FormScaling, DesignPixels) {
    EXPECT_EQ(designPixels(3945), 329);
    EXPECT_EQ(designPixels(3855), 321);
}

} // namespace
} // namespace quorvane::test
