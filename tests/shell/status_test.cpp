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

// The status line's text stands above the bar, never under it: in the designed font and in a font
// taller than the design's label, the counter's and the seconds' text lines lie wholly above the
// bar's top edge inside the interior, no pixel of them shows the bar's colour, their letters are
// drawn, and the bar still shows in the strip below them.
TEST_F(ShellTest, TheStatusTextStandsWhollyAboveTheBar) {
    struct FontBack {
        QFont font = QApplication::font();
        ~FontBack() { QApplication::setFont(font); }
    } before;
    for (int pixels : {8, 12, 24}) {
        SCOPED_TRACE(pixels);
        QFont font = before.font;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        window.reset();
        store("Folders", "Folder1", QDir::tempPath());
        start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->StatusDisplay(100, 100, fakes.clock.now); // the bar over the whole width
        window->Label3->setText("88 %");
        window->Label4->setText("888 sec.");
        QApplication::processEvents();
        QWidget* interior = window->centralWidget();
        const QRect bar = window->progress()->bar();
        ASSERT_FALSE(bar.isEmpty());
        EXPECT_EQ(bar.bottom(), interior->height() - 1);
        const QImage shot = interior->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), interior->size()); // one device pixel per pixel on this platform
        const QColor barColour = window->progress()->colour();
        for (QLabel* label : {window->Label3, window->Label4}) {
            const QRect contents = label->contentsRect().translated(label->pos());
            const QRect text(contents.left(), contents.top(), contents.width(), label->fontMetrics().height());
            EXPECT_TRUE(contents.contains(text)) << label->objectName().toStdString() << " clips its text";
            EXPECT_FALSE(text.intersects(bar)) << label->objectName().toStdString();
            int barPixels = 0, letterPixels = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c == barColour) ++barPixels;
                    if (c.lightness() < 100) ++letterPixels;
                }
            EXPECT_EQ(barPixels, 0) << label->objectName().toStdString();
            EXPECT_GT(letterPixels, 0) << label->objectName().toStdString();
        }
        // The strip under the text shows the bar.
        EXPECT_GE(bar.height(), 1);
        EXPECT_EQ(shot.pixelColor(bar.center().x(), bar.bottom()), barColour);
        EXPECT_EQ(shot.pixelColor(bar.center().x(), bar.top()), barColour);
        window->hide();
    }
}
