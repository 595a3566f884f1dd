#include "pictures/viewmath.h"

#include <gtest/gtest.h>

namespace quorvane::pictures {
namespace {

TEST(Caption, NamesFileSizeZoomAndDepth) {
    struct Case { CaptionFacts facts; const char* text; };
    const Case cases[] = {
        {{false, "/p/Test.bmp", 640, 480, 50, 24}, "Picture Editor"},
        {{true, "/p/Test.bmp", 640, 480, 50, 24}, "Picture Editor - Test.bmp - 640x480 (50%), 16 Milion Colors (24bit)"},
        {{true, "", 10, 20, 100, 8}, "Picture Editor - Untitled - 10x20 (100%), 256 Colors (8bit)"},
        {{true, "/a/b/shot.png", 3, 4, 400, 32}, "Picture Editor - shot.png - 3x4 (400%), 4294967296 Colors (32bit)"},
        {{true, "plain.bmp", 1, 1, 10, 1}, "Picture Editor - plain.bmp - 1x1 (10%), 2 Colors (1bit)"},
    };
    for (const Case& c : cases) EXPECT_EQ(captionText(c.facts).toStdString(), c.text);
}

TEST(Caption, ColourCountsAreExactAtEveryDepth) {
    const std::pair<int, const char*> cases[] = {{1, "2"},           {4, "16"},
                                                 {8, "256"},         {16, "65536"},
                                                 {24, "16 Milion"},  {32, "4294967296"},
                                                 {48, "281474976710656"}, {64, "18446744073709551616"}};
    for (const auto& [bits, text] : cases) EXPECT_EQ(colourCount(bits).toStdString(), text) << bits;
}

TEST(Zoom, FitsOnlyWhatIsLargerThanTheArea) {
    struct Case { int w, h, sw, sh; std::optional<int> zoom; };
    const Case cases[] = {
        {4000, 1000, 1600, 1200, 40},   // the smaller of 40 and 120
        {1600, 1200, 1600, 1200, std::nullopt}, // exactly at the screen's edge: as it is
        {1601, 1200, 1600, 1200, 99},   // one pixel over: 99.94 %, taken down so it fits
        {1000, 3000, 1600, 1200, 40},
        {640, 480, 1600, 1200, std::nullopt},
        {100000, 10, 1600, 1200, 1},     // 1.6 % is taken down
        {1000000, 10, 1600, 1200, 1},    // 0.16 %: never below 1 %
        {250, 100, 100, 100, 40},
    };
    for (const Case& c : cases) EXPECT_EQ(fitZoom(c.w, c.h, c.sw, c.sh), c.zoom) << c.w << "x" << c.h;
}

TEST(Zoom, ShownSizeRoundsHalvesToEvenAndKeeps100PercentExact) {
    EXPECT_EQ(zoomedSize(640, 480, 100), QSize(640, 480));
    EXPECT_EQ(zoomedSize(640, 480, 50), QSize(320, 240));
    EXPECT_EQ(zoomedSize(5, 3, 50), QSize(2, 2));     // 2.5 -> 2, 1.5 -> 2
    EXPECT_EQ(zoomedSize(7, 7, 50), QSize(4, 4));     // 3.5 -> 4
    EXPECT_EQ(zoomedSize(3, 3, 10), QSize(1, 1));     // never empty
    EXPECT_EQ(zoomedSize(640, 480, 400), QSize(2560, 1920));
}

TEST(Zoom, EnteredFactors) {
    struct Case { const char* text; bool remember; std::optional<int> percent; };
    const Case cases[] = {
        {"150%", true, 150}, {"150", true, 150}, {" 75 %", true, 75}, {"800", true, 800}, {"1", true, 1},
        {"1200", true, std::nullopt}, {"0.5", true, std::nullopt}, {"abc", true, std::nullopt},
        {"", false, std::nullopt}, {"0", false, std::nullopt}, {"12.5", true, 12},
    };
    for (const Case& c : cases) {
        const ZoomEntry e = parseZoomEntry(QString::fromLatin1(c.text));
        EXPECT_EQ(e.remember, c.remember) << c.text;
        EXPECT_EQ(e.percent, c.percent) << c.text;
    }
}

TEST(Window, IsSixPixelsLargerThanThePictureButNeverNarrowerThan327) {
    EXPECT_EQ(windowSizeAround(QSize(100, 50), 20), QSize(327, 76));
    EXPECT_EQ(windowSizeAround(QSize(327, 50), 20), QSize(327, 76));
    EXPECT_EQ(windowSizeAround(QSize(328, 50), 20), QSize(334, 76));
}

TEST(Print, ActualSizeAndFitToPage) {
    EXPECT_EQ(printedSize(PrintMode::FitToPage, QSize(100, 200), 600, 96, QSize(4800, 6600)), QSize(3300, 6600));
    EXPECT_EQ(printedSize(PrintMode::FitToPage, QSize(400, 100), 600, 96, QSize(4800, 6600)), QSize(4800, 1200));
    EXPECT_EQ(printedSize(PrintMode::ActualSize, QSize(100, 200), 600, 96, QSize(4800, 6600)), QSize(625, 1250));
    EXPECT_EQ(printedSize(PrintMode::ActualSize, QSize(0, 200), 600, 96, QSize(4800, 6600)), QSize());
}

} // namespace
} // namespace quorvane::pictures
