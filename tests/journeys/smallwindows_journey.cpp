// The small windows as a user handles them: a click on a window's background, however short,
// never leaves the window stuck to the pointer, and a drag there, slow or quick, ends with the
// point grabbed under the pointer (Preferences, the Filter Factory editor, the main window's
// bottom bar); every small window that rolls up on a double click on its background shows a strip
// no control is cut through, and rolls out again on a double click anywhere on it, over a control
// too.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "platform/windowmove.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"
#include "support/pe_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <tuple>
#include <ostream>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

// The window manager's move, as one does it for a window that asks for it: the request reaches
// the window manager after the program's pending events have been handled; from then on the
// window follows every move of the pointer from where the pointer was then, whatever the buttons,
// until the window manager sees a button come up or go down, or the program calls the move off.
// (The offscreen platform has no window manager; this one stands in for it in the window's drag.)
class WindowManagerMove : public QObject {
public:
    explicit WindowManagerMove(QWidget* window) : window_(window) {
        drag_ = window->findChild<WindowDrag*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_TRUE(drag_) << "the window moves by no drag of its own";
        if (!drag_) return;
        platformMove_ = {drag_->startPlatformMove, drag_->cancelPlatformMove};
        drag_->startPlatformMove = [this] {
            ++asked;
            QMetaObject::invokeMethod(this, [this] { grab(); }, Qt::QueuedConnection);
            return true;
        };
        drag_->cancelPlatformMove = [this] { end(); };
        // The pointer is the window manager's to see at all times.
        qApp->installEventFilter(this);
    }
    ~WindowManagerMove() override {
        qApp->removeEventFilter(this);
        if (drag_) std::tie(drag_->startPlatformMove, drag_->cancelPlatformMove) = platformMove_;
    }
    int asked = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget's event has come through its window first: the pointer is seen once.
        if (!qobject_cast<QWindow*>(watched)) return false;
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (moving_ && window_) window_->move(window_->pos() + at - pointer_);
            pointer_ = at;
            return moving_;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            pointer_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (!moving_) return false;
            moving_ = false;
            return true;
        default: return false;
        }
    }

private:
    void grab() { moving_ = true; }
    void end() { moving_ = false; }
    QPointer<QWidget> window_;
    QPointer<WindowDrag> drag_;
    std::pair<std::function<bool()>, std::function<void()>> platformMove_; // the platform's own
    bool moving_ = false;
    QPoint pointer_; // where the pointer was last seen
};

// A point of a window where no control lies, between two of its buttons.
QPoint between(QWidget* window, QAbstractButton* a, QAbstractButton* b) {
    const QPoint at = (a->mapTo(window, a->rect().center()) + b->mapTo(window, b->rect().center())) / 2;
    EXPECT_EQ(window->childAt(at), nullptr) << "no background between the buttons";
    return at;
}

} // namespace

class SmallWindowsJourney : public Journey {
protected:
    // The left pane's folder: ripple.8bf made by Filter Factory (category "Distort") and a
    // Photoshop filter made otherwise.
    void writePlugins() {
        fixtures::FilterFactory30 made;
        made.title = "Ripple";
        made.category = "Distort";
        writeFile("left/ripple.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
        writeFile("left/soft.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Soft", "Blur"}}).bytes));
    }
    // The Plugin View of the left pane with Ripple picked in its category.
    void pickRipple() {
        showPluginView(0);
        QListView* categories = pane(0).List2;
        clickRow(categories, static_cast<int>(pane(0).categoryLines().indexOf("Distort")));
        clickRow(pane(0).List3, static_cast<int>(pane(0).pluginLines().indexOf("+ Ripple")));
    }

    // A click on the window's background whose press and release come at once, then the mouse
    // moved with no button held: the window stays where it was, and no window manager was asked
    // to move it. A drag then moves it, and released it stays, with the point grabbed under the
    // pointer, however fast the drag: step by step, or pressed, moved and released at once.
    static void tapThenMove(QWidget* window, QPoint background) {
        WindowManagerMove wm(window);
        const QPoint start = window->pos();
        // The pointer as the window system reports it, on the screen: from the pressed point
        // towards the window's middle, so that a window following it stays under it.
        QWindow* handle = window->windowHandle();
        const QPoint from = window->mapToGlobal(background);
        const QPoint way = window->mapToGlobal(window->rect().center()) - from;
        auto at = [handle](QPoint global) { return handle->mapFromGlobal(global); };
        auto moveTo = [&](QPoint global) {
            QTest::mouseMove(handle, at(global));
            settle(20);
        };
        QTest::mouseClick(handle, Qt::LeftButton, {}, at(from));
        for (int step = 1; step <= 3; ++step) moveTo(from + way * step / 4);
        EXPECT_EQ(wm.asked, 0) << "a click handed the window to the window manager's move";
        EXPECT_EQ(window->pos(), start) << window->windowTitle().toStdString() << " followed the pointer after a click";

        QTest::mousePress(handle, Qt::LeftButton, {}, at(from));
        for (int step = 1; step <= 3; ++step) moveTo(from + way * step / 4);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at(from + way * 3 / 4));
        settle(20);
        EXPECT_EQ(wm.asked, 1);
        const QPoint moved = window->pos();
        EXPECT_EQ(moved, start + way * 3 / 4) << window->windowTitle().toStdString() << " slipped under the pointer";
        moveTo(from);
        EXPECT_EQ(window->pos(), moved) << "the window followed the pointer after the drag";

        // A flick: pressed where the point first grabbed now is, moved back in one move, released.
        const QPoint grabbed = from + way * 3 / 4;
        QTest::mousePress(handle, Qt::LeftButton, {}, at(grabbed));
        QTest::mouseMove(handle, at(grabbed - way / 2));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at(grabbed - way / 2));
        settle(20);
        EXPECT_EQ(window->pos(), moved - way / 2) << window->windowTitle().toStdString() << " missed a quick flick";
    }
};

// Preferences (F12): a click between "?" and "Ok" whose press and release come at once.
TEST_F(SmallWindowsJourney, AClickOnThePreferencesBackgroundLeavesTheWindowWhereItIs) {
    startProgram(folder("left"), folder("right"));
    whenModal("Preferences", [](QWidget* prefs) {
        tapThenMove(prefs, between(prefs, button(prefs, "?"), button(prefs, "Ok")));
        press(Qt::Key_Escape);
    });
    press(Qt::Key_F12);
    EXPECT_EQ(answersLeft(), 0);
}

// The Filter Factory editor (F8), a window without a frame that its background moves.
TEST_F(SmallWindowsJourney, AClickOnTheEditorsBackgroundLeavesTheWindowWhereItIs) {
    startProgram(folder("left"), folder("right"));
    press(Qt::Key_F8);
    ASSERT_TRUE(waitFor([] { return window("Filter Factory Editor") != nullptr; }));
    QWidget* editor = window("Filter Factory Editor");
    tapThenMove(editor, backgroundOf(editor));
}

// The main window's bottom bar, between two of its buttons.
TEST_F(SmallWindowsJourney, AClickOnTheBottomBarLeavesTheMainWindowWhereItIs) {
    startProgram(folder("left"), folder("right"));
    QWidget* main = &mainWindow();
    auto* bar = main->findChild<QWidget*>(QStringLiteral("Frame1_0"));
    auto* a = main->findChild<QAbstractButton*>(QStringLiteral("Command1_3"));
    auto* b = main->findChild<QAbstractButton*>(QStringLiteral("Command1_4"));
    ASSERT_TRUE(bar && a && b);
    const QPoint at = (a->mapTo(main, a->rect().center()) + b->mapTo(main, b->rect().center())) / 2;
    ASSERT_EQ(main->childAt(at), bar) << "no bare bar between the buttons";
    tapThenMove(main, at);
}

// --- Rolling up and out ---------------------------------------------------------------------

namespace {

// A small window that rolls: its title, whether it rolls its width (else its height), and how a
// user brings it up.
enum class BroughtUpBy { ChangeCategory, PluginList, Overwrite, AddPluginType, Tip, About, SelectFolder, Convert, Preferences };

struct RollCase {
    const char* title;
    bool byWidth;
    BroughtUpBy opening;
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.title; }

} // namespace

class RollJourney : public SmallWindowsJourney, public ::testing::WithParamInterface<RollCase> {
protected:
    // Rolled up by a double click on its background, the window keeps a strip a hand can double
    // click; a double click on the strip over a control (where the strip holds one), and again on
    // the strip's own background, rolls it out to its size.
    static void rollsUpAndOut(QWidget* w, bool byWidth) {
        const QSize full = w->size();
        const QPoint background = backgroundOf(w);
        auto extent = [w, byWidth] { return byWidth ? w->width() : w->height(); };
        auto rollUp = [&] {
            doubleClick(w, background);
            EXPECT_TRUE(waitFor([&] { return extent() < (byWidth ? full.width() : full.height()) / 2; }, 1000))
                << w->windowTitle().toStdString() << " did not roll up: " << w->width() << "x" << w->height();
            EXPECT_GE(extent(), 20) << "the strip is too thin to be double-clicked";
            EXPECT_EQ(byWidth ? w->height() : w->width(), byWidth ? full.height() : full.width());
        };
        // On the strip: first where a control lies, then where none does.
        std::optional<QPoint> onControl, onBackground;
        rollUp();
        // Nothing the strip shows is cut by its edge: a control reaching past the edge shows
        // none of itself (it is covered, hidden, or clipped away by a frame of its own).
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->isWindow()) continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            const int edge = extent();
            const bool reachesPast = byWidth ? r.left() < edge && r.right() >= edge : r.top() < edge && r.bottom() >= edge;
            if (reachesPast) {
                EXPECT_TRUE(c->visibleRegion().isEmpty())
                    << w->windowTitle().toStdString() << ": the strip's edge cuts through " << c->metaObject()->className()
                    << " " << c->objectName().toStdString();
            }
        }
        for (int y = 1; y < w->height(); y += 2)
            for (int x = 1; x < w->width(); x += 2) {
                QWidget* c = w->childAt(x, y);
                if (c && c->isVisible() && !onControl) onControl = QPoint(x, y);
                if (!c && !onBackground) onBackground = QPoint(x, y);
            }
        ASSERT_TRUE(onBackground);
        for (const std::optional<QPoint>& at : {onControl, onBackground}) {
            if (!at) continue;
            if (at != onControl) rollUp();
            QWidget* target = w->childAt(*at) ? w->childAt(*at) : w;
            doubleClick(target, target->mapFrom(w, *at));
            EXPECT_TRUE(waitFor([&] { return w->size() == full; }, 1000))
                << w->windowTitle().toStdString() << " did not roll out from a double click on its strip"
                << (target == w ? "" : " over " + target->objectName().toStdString()) << ": " << w->width() << "x"
                << w->height();
        }
    }
};

TEST_P(RollJourney, ADoubleClickOnTheRolledStripRollsTheWindowOut) {
    const RollCase& c = GetParam();
    const QString title = QString::fromLatin1(c.title);
    writePlugins();
    writeFile("left/a.txt", "new");
    writeFile("right/a.txt", "old");
    startProgram(folder("left"), folder("right"));
    bool seen = false;
    // The window is checked while it is up, then closed by its own button (or Esc, its Cancel).
    auto checkedThenClosedBy = [&](const QString& closer) {
        return [&, closer](QWidget* w) {
            seen = true;
            rollsUpAndOut(w, c.byWidth);
            if (closer.isEmpty()) press(Qt::Key_Escape);
            else click(button(w, closer));
        };
    };
    // A window that is not modal, once it shows.
    auto onceShownClosedBy = [&](const QString& closer) {
        ASSERT_TRUE(waitFor([&] { return window(title) != nullptr; }, 3000));
        checkedThenClosedBy(closer)(window(title));
    };
    auto selectA = [&] { clickRow(fileView(0), rowOf(0, "a.txt")); };
    switch (c.opening) {
    case BroughtUpBy::ChangeCategory:
        pickRipple();
        whenModal(title, checkedThenClosedBy({}));
        press(Qt::Key_H, Qt::ControlModifier);
        break;
    case BroughtUpBy::PluginList:
        pickRipple();
        whenModal(title, checkedThenClosedBy({}));
        chooseMenu(&mainWindow(), "Commands", "Plugin List...");
        break;
    case BroughtUpBy::Overwrite:
        selectA();
        pressKeyWhenModal("Select Folder", Qt::Key_Return);
        whenModal(title, checkedThenClosedBy("Cancel"));
        press(Qt::Key_F5);
        break;
    case BroughtUpBy::AddPluginType:
        whenModal("Preferences", [](QWidget* prefs) {
            auto* tabs = prefs->findChild<QTabWidget*>("SSTab1");
            ASSERT_TRUE(tabs);
            click(tabs->tabBar(), tabs->tabBar()->tabRect(6).center());
            click(button(prefs, "Add"));
            click(button(prefs, "Cancel"));
        });
        whenModal(title, checkedThenClosedBy("Cancel"));
        press(Qt::Key_F12);
        break;
    case BroughtUpBy::Tip:
        chooseMenu(&mainWindow(), "Help", "Tip of the Day");
        onceShownClosedBy("OK");
        break;
    case BroughtUpBy::About:
        whenModal(title, checkedThenClosedBy({}));
        chooseMenu(&mainWindow(), "Help", "About...");
        break;
    case BroughtUpBy::SelectFolder:
        selectA();
        whenModal(title, checkedThenClosedBy({}));
        press(Qt::Key_F5);
        break;
    case BroughtUpBy::Convert:
        clickRow(fileView(0), rowOf(0, "ripple.8bf"));
        click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
        onceShownClosedBy("Cancel");
        break;
    case BroughtUpBy::Preferences:
        whenModal(title, checkedThenClosedBy({}));
        press(Qt::Key_F12);
        break;
    }
    settle(50);
    EXPECT_TRUE(seen) << c.title << " did not come up";
    EXPECT_EQ(answersLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(SmallWindows, RollJourney,
                         ::testing::Values(RollCase{"Choose or enter a new category", false, BroughtUpBy::ChangeCategory},
                                           RollCase{"Plugin List", false, BroughtUpBy::PluginList},
                                           RollCase{"Overwrite?", false, BroughtUpBy::Overwrite},
                                           RollCase{"Add Plugin Type", false, BroughtUpBy::AddPluginType},
                                           RollCase{"Tip of the Day", false, BroughtUpBy::Tip},
                                           RollCase{"About", true, BroughtUpBy::About},
                                           RollCase{"Select Folder", true, BroughtUpBy::SelectFolder},
                                           RollCase{"Convert", true, BroughtUpBy::Convert},
                                           RollCase{"Preferences", true, BroughtUpBy::Preferences}));
