// Where windows come up, as the window system shows them: a window manager frames a window only
// once it is shown, and the program learns the frame from it afterwards, so a place worked out
// from a frame not yet known shows only on the real window system. These journeys run on the X11
// platform under a window manager (the test test_journeys_x11 starts both); elsewhere they are
// skipped.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QListView>
#include <QWindow>

#include <cstdlib>
#include <functional>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

// A Filter Factory plug-in listed under "Glows".
QByteArray glowPlugin() {
    fixtures::FFContent c;
    c.title = "Soft Glow";
    c.category = "Glows";
    c.code = {"r", "g", "b", "a"};
    const std::string bytes = fixtures::makeFFPlugin(fixtures::FFKind::W57344, c);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

} // namespace

class WindowSystemJourney : public Journey {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 platform under a window manager (ctest runs it as test_journeys_x11)";
    }

    // Waits until the window manager has placed `w` and shown it, and returns where its inner
    // area is on the screen (an empty rectangle when it never came).
    static QRect placed(QWidget* w) {
        if (!w) return {};
        const bool shown =
            waitFor([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 3000);
        settle(150); // any later move the window manager makes
        return shown ? w->geometry() : QRect();
    }

    // `inner` centred on the main window's inner area, to a pixel's rounding. (The frames differ
    // where the window manager gives a window that can be resized a handle at its foot.)
    void expectCentredOnTheMainWindow(const QRect& inner, const char* what) {
        const QRect main = mainWindow().geometry();
        const QPoint off = inner.center() - main.center();
        EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
            << what << " at " << describe(inner) << ", the main window at " << describe(main) << ": off by "
            << off.x() << "," << off.y();
    }
};

// At start-up, when the user wants tips, the tip window opens centred on the main window, as it
// does from Help > "Tip of the Day", and in the same place.
TEST_F(WindowSystemJourney, TheTipWindowOpensCentredOnTheMainWindowAtStartUpAsFromTheHelpMenu) {
    presetting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
    startProgram(folder("left"), folder("right"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("Tip of the Day")) != nullptr; }, 3000))
        << "the tip window did not come up";
    const QRect atStartUp = placed(window(QStringLiteral("Tip of the Day")));
    ASSERT_FALSE(atStartUp.isEmpty());
    expectCentredOnTheMainWindow(atStartUp, "at start-up");
    click(button(window(QStringLiteral("Tip of the Day")), QStringLiteral("OK")));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("Tip of the Day")) == nullptr; }, 2000));

    QApplication::setActiveWindow(&mainWindow());
    chooseMenu(&mainWindow(), QStringLiteral("Help"), QStringLiteral("Tip of the Day"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("Tip of the Day")) != nullptr; }, 3000))
        << "the tip window did not come up";
    const QRect fromTheMenu = placed(window(QStringLiteral("Tip of the Day")));
    expectCentredOnTheMainWindow(fromTheMenu, "from the Help menu");
    EXPECT_EQ(fromTheMenu, atStartUp);
    click(button(window(QStringLiteral("Tip of the Day")), QStringLiteral("OK")));
}

// Change Category, the Preferences and Convert each open centred on the main window, the first
// time as every time after.
TEST_F(WindowSystemJourney, DialogsOpenCentredOnTheMainWindowTheFirstTimeAsTheNext) {
    writeFile("left/glow.8bf", glowPlugin());
    startProgram(folder("left"), folder("right"));

    // Opened twice by `openAndClose`, which gives the frame it came up with.
    const auto check = [this](const char* what, const std::function<QRect()>& openAndClose) {
        SCOPED_TRACE(what);
        const QRect first = openAndClose();
        ASSERT_FALSE(first.isEmpty()) << "it did not come up";
        expectCentredOnTheMainWindow(first, "the first time");
        const QRect second = openAndClose();
        expectCentredOnTheMainWindow(second, "the second time");
        EXPECT_EQ(second, first) << "the first time at " << describe(first) << ", the second at " << describe(second);
    };
    // A question opened by `key` in the main window: its place taken once it is framed, then
    // closed by Esc.
    const auto question = [this](const QString& title, int key, Qt::KeyboardModifiers modifiers = {}) {
        QRect frame;
        whenModal(title, [&frame](QWidget* dialog) {
            frame = placed(dialog);
            press(Qt::Key_Escape);
        });
        QApplication::setActiveWindow(&mainWindow());
        press(key, modifiers);
        EXPECT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 3000));
        return frame;
    };

    check("Convert", [this] {
        clickRow(fileView(0), rowOf(0, QStringLiteral("glow.8bf")));
        QApplication::setActiveWindow(&mainWindow());
        click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
        EXPECT_TRUE(waitFor([] { return window(QStringLiteral("Convert")) != nullptr; }, 3000));
        QWidget* convert = window(QStringLiteral("Convert"));
        const QRect frame = placed(convert);
        if (convert) click(button(convert, QStringLiteral("Cancel")));
        EXPECT_TRUE(waitFor([] { return window(QStringLiteral("Convert")) == nullptr; }, 2000));
        return frame;
    });
    check("Preferences", [&] { return question(QStringLiteral("Preferences"), Qt::Key_F12); });

    // Change Category asks for the plug-in picked in the Plugin View.
    showPluginView(0);
    const QAbstractItemModel* categories = pane(0).List2->model();
    int glows = -1;
    for (int r = 0; r < categories->rowCount(); ++r)
        if (categories->index(r, 0).data().toString() == QLatin1String("Glows")) glows = r;
    ASSERT_GE(glows, 0) << "the plug-in is not listed";
    clickRow(pane(0).List2, glows);
    clickRow(pane(0).List3, 0);
    check("Change Category",
          [&] { return question(QStringLiteral("Choose or enter a new category"), Qt::Key_H, Qt::ControlModifier); });
}
