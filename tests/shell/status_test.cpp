#include "shell/progressoverlay.h"
#include "shellfixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace quorvane;
using quorvane::test::ShellTest;

TEST(ProgressColour, RunsFromBlueToRedWithHalvesToEven) {
    struct Case { int percent; int r, g, b; } cases[] = {
        {1, 2, 0, 252}, {50, 125, 0, 130}, {100, 250, 0, 5}, {3, 8, 0, 248}, {5, 12, 0, 242},
    };
    for (const auto& c : cases) {
        const QColor col = ProgressOverlay::colourFor(c.percent);
        EXPECT_EQ(col, QColor(c.r, c.g, c.b)) << c.percent;
    }
}

TEST_F(ShellTest, ProgressBarStates) {
    store("Folders", "Folder1", QDir::tempPath());
    start();
    ProgressOverlay* bar = window->progress();
    window->Progressbar(50);
    EXPECT_EQ(bar->percent(), 50);
    EXPECT_EQ(bar->colour(), QColor(125, 0, 130));
    const int interior = window->centralWidget()->width();
    EXPECT_NEAR(bar->bar().width(), interior / 2, 1);
    EXPECT_EQ(bar->bar().bottom(), window->centralWidget()->height() - 1);
    window->Progressbar(101); // ignored: the bar drawn before stays
    EXPECT_EQ(bar->percent(), 50);
    window->Progressbar(0);
    EXPECT_TRUE(bar->bar().isEmpty());
}

TEST_F(ShellTest, StatusDisplayCounterAndEstimate) {
    store("Folders", "Folder1", QDir::tempPath());
    start();
    const int64_t started = fakes.clock.now;
    fakes.clock.now += 10'000;
    window->StatusDisplay(2, 4, started);
    EXPECT_EQ(window->Label3->text(), " 2 of  4");
    EXPECT_EQ(window->Label4->text(), " 11 sec.");
    EXPECT_EQ(window->progress()->percent(), 50);

    window->StatusDisplay(0, 10, started);
    EXPECT_EQ(window->Label3->text(), " 0 of  10");
    EXPECT_EQ(window->Label4->text(), " 11 sec."); // no new estimate without a finished item
    EXPECT_EQ(window->progress()->percent(), 0);

    window->StatusDisplay(3, 0, started); // no total: the bar step is skipped
    EXPECT_EQ(window->Label3->text(), " 3 of  0");

    // A huge estimate is not shown as an old or wrapped number.
    fakes.clock.now = started + 3'000'000'000LL;
    window->StatusDisplay(1, 1'000'000, started);
    EXPECT_EQ(window->Label4->text(), "");

    window->StatusDisplayClear();
    EXPECT_EQ(window->Label3->text(), "");
    EXPECT_EQ(window->Label4->text(), "");
    EXPECT_EQ(window->progress()->percent(), 0);
}

// The counter's text is drawn over the bar, as on the window surface the bar is painted on: the
// bar's strip inside the status label shows the letters, not only the bar's colour.
TEST_F(ShellTest, TheCounterStaysReadableOverTheBar) {
    store("Folders", "Folder1", QDir::tempPath());
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StatusDisplay(100, 100, fakes.clock.now); // the bar under the whole counter
    window->Label3->setText("888888 888888");
    QApplication::processEvents();
    const QImage shot = window->centralWidget()->grab().toImage();
    const QRect strip = window->progress()->bar().intersected(window->Label3->geometry());
    ASSERT_FALSE(strip.isEmpty());
    const QColor barColour = window->progress()->colour();
    int other = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (shot.pixelColor(x * shot.width() / window->centralWidget()->width(),
                                y * shot.height() / window->centralWidget()->height()) != barColour)
                ++other;
    EXPECT_GT(other, 0);
}
