// The small dialogs' common behaviour: roll up and out, move by the background, F1; and the drag
// that moves a window by a part other than its title bar.
#include "platform/smalldialog.h"
#include "platform/windowmove.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// A dialog with a fixed-size layout, a label and a button, and space around them.
struct Window {
    QDialog dialog;
    QLabel* label;
    QPushButton* button;
    QLineEdit* edit;
    SmallDialogBehaviour* behaviour;
    int helps = 0;
    int moves = 0;

    explicit Window(RollAxis axis) {
        auto* l = new QVBoxLayout(&dialog);
        l->setContentsMargins(30, 30, 30, 30);
        label = new QLabel(QStringLiteral("a label"), &dialog);
        button = new QPushButton(QStringLiteral("OK"), &dialog);
        edit = new QLineEdit(&dialog);
        l->addWidget(label);
        l->addWidget(button);
        l->addWidget(edit);
        l->setSizeConstraint(QLayout::SetFixedSize);
        behaviour = new SmallDialogBehaviour(&dialog, axis, [this] { ++helps; });
        behaviour->drag->startPlatformMove = [this] {
            ++moves;
            return true;
        };
        dialog.show();
    }
    QPoint background() const { return QPoint(5, 5); }
};

// A drag with the left button as a hand makes it: pressed, moved `by` with the button held, the
// events delivered, released.
void dragBy(QWidget* w, QPoint at, QPoint by) {
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseMove(w, at + by);
    QApplication::processEvents();
    QTest::mouseRelease(w, Qt::LeftButton, {}, at + by);
}

TEST(SmallDialog, DoubleClickRollsTheHeightUpAndBackExactly) {
    Window w(RollAxis::Height);
    const QSize full = w.dialog.size();
    QTest::mouseDClick(&w.dialog, Qt::LeftButton, {}, w.background());
    EXPECT_TRUE(w.behaviour->rolledUp());
    EXPECT_EQ(w.dialog.height(), w.behaviour->rolledExtent());
    EXPECT_LT(w.dialog.height(), full.height());
    EXPECT_EQ(w.dialog.width(), full.width());
    // Moving a rolled-up window does not change what it rolls back out to.
    w.dialog.move(w.dialog.pos() + QPoint(40, 25));
    QTest::mouseDClick(&w.dialog, Qt::LeftButton, {}, w.background());
    EXPECT_FALSE(w.behaviour->rolledUp());
    EXPECT_EQ(w.dialog.size(), full);
    // And it alternates.
    w.behaviour->Form_DblClick();
    EXPECT_TRUE(w.behaviour->rolledUp());
}

TEST(SmallDialog, WidthRollKeepsTheHeight) {
    Window w(RollAxis::Width);
    const QSize full = w.dialog.size();
    w.behaviour->Form_DblClick();
    EXPECT_EQ(w.dialog.width(), w.behaviour->rolledExtent());
    EXPECT_EQ(w.dialog.height(), full.height());
    w.behaviour->Form_DblClick();
    EXPECT_EQ(w.dialog.size(), full);
}

// Rolled up, the window keeps a strip of its own area a hand can hit (as high, or as wide, as a
// row of controls), and a double click anywhere on it, over a control the strip cuts through
// too, rolls the window out to its size. A single click on such a control does nothing.
TEST(SmallDialog, ADoubleClickAnywhereOnTheRolledStripRollsTheWindowOut) {
    for (const RollAxis axis : {RollAxis::Height, RollAxis::Width}) {
        SCOPED_TRACE(axis == RollAxis::Height ? "height" : "width");
        QDialog dialog;
        dialog.setFixedSize(300, 160);
        auto* edit = new QLineEdit(&dialog);
        edit->setGeometry(6, 6, 200, 20);
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        button->setGeometry(6, 30, 60, 24);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        auto* behaviour = new SmallDialogBehaviour(&dialog, axis, {});
        dialog.show();
        const QSize full = dialog.size();
        const int row = QPushButton(QStringLiteral("OK")).sizeHint().height();

        for (QWidget* onStrip : {static_cast<QWidget*>(edit), static_cast<QWidget*>(&dialog)}) {
            QTest::mouseDClick(&dialog, Qt::LeftButton, {}, QPoint(250, 140));
            ASSERT_TRUE(behaviour->rolledUp());
            const int extent = axis == RollAxis::Height ? dialog.height() : dialog.width();
            EXPECT_EQ(extent, behaviour->rolledExtent());
            EXPECT_GE(extent, row);
            EXPECT_EQ(axis == RollAxis::Height ? dialog.width() : dialog.height(),
                      axis == RollAxis::Height ? full.width() : full.height());
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(clicks, 0) << "a control cut by the strip took a click";
            const QPoint at = onStrip == edit ? QPoint(10, 8) : QPoint(2, 2);
            QTest::mousePress(onStrip, Qt::LeftButton, {}, at);
            QTest::mouseRelease(onStrip, Qt::LeftButton, {}, at);
            QTest::mouseDClick(onStrip, Qt::LeftButton, {}, at);
            QTest::mouseRelease(onStrip, Qt::LeftButton, {}, at);
            EXPECT_FALSE(behaviour->rolledUp());
            EXPECT_EQ(dialog.size(), full);
        }
        // Rolled out, the controls are the user's again.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(clicks, 1);
    }
}

// The strip shows nothing cut by its edge: of a control reaching past the edge nothing shows,
// while a control wholly on the strip shows whole; rolled out, every control shows whole again.
// The same holds when the window is shown again, rolled up, with other controls shown.
TEST(SmallDialog, TheRolledStripShowsNoControlCutByItsEdge) {
    for (const RollAxis axis : {RollAxis::Height, RollAxis::Width}) {
        SCOPED_TRACE(axis == RollAxis::Height ? "height" : "width");
        const bool byHeight = axis == RollAxis::Height;
        auto across = [byHeight](int along, int over, int alongSize, int overSize) {
            return byHeight ? QRect(over, along, overSize, alongSize) : QRect(along, over, alongSize, overSize);
        };
        QDialog dialog;
        dialog.setFixedSize(300, 300);
        auto* small = new QLabel(QStringLiteral("x"), &dialog);
        small->setGeometry(across(3, 3, 8, 8));
        auto* cut = new QComboBox(&dialog);
        cut->setEditable(true);
        cut->setGeometry(across(8, 20, 30, 120));
        auto* later = new QLineEdit(&dialog);
        later->setGeometry(across(10, 150, 40, 100));
        later->hide();
        auto* behaviour = new SmallDialogBehaviour(&dialog, axis, {});
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        auto showsWhole = [&dialog](QWidget* w) { return w->visibleRegion() == QRegion(w->rect()) && w->window() == &dialog; };
        ASSERT_TRUE(showsWhole(cut));
        behaviour->Form_DblClick();
        QApplication::processEvents();
        ASSERT_TRUE(behaviour->rolledUp());
        ASSERT_LT(byHeight ? dialog.height() : dialog.width(), 38) << "the strip does not cut the combo box";
        EXPECT_TRUE(cut->visibleRegion().isEmpty()) << "the strip's edge cuts the combo box";
        EXPECT_TRUE(showsWhole(small)) << "a control wholly on the strip is hidden";

        // Hidden and shown again rolled up, with another control showing that the edge cuts.
        dialog.hide();
        cut->hide();
        later->show();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QApplication::processEvents();
        ASSERT_TRUE(behaviour->rolledUp());
        EXPECT_TRUE(later->visibleRegion().isEmpty()) << "the strip's edge cuts the line edit shown later";
        EXPECT_TRUE(showsWhole(small));

        behaviour->Form_DblClick();
        QApplication::processEvents();
        cut->show();
        EXPECT_TRUE(showsWhole(cut));
        EXPECT_TRUE(showsWhole(later));
        EXPECT_TRUE(showsWhole(small));
    }
}

TEST(SmallDialog, DoubleClickOnAControlDoesNotRoll) {
    Window w(RollAxis::Height);
    QTest::mouseDClick(w.label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(w.behaviour->rolledUp());
}

TEST(SmallDialog, LeftDragOnTheBackgroundMovesOthersDoNot) {
    Window w(RollAxis::Height);
    QTest::mousePress(&w.dialog, Qt::RightButton, {}, w.background());
    QTest::mouseMove(&w.dialog, w.background() + QPoint(40, 40));
    QTest::mouseRelease(&w.dialog, Qt::RightButton, {}, w.background() + QPoint(40, 40));
    dragBy(w.label, QPoint(2, 2), QPoint(40, 40));
    EXPECT_EQ(w.moves, 0);
    dragBy(&w.dialog, w.background(), QPoint(40, 30));
    EXPECT_EQ(w.moves, 1);
    // A widget named as a handle moves the window too.
    w.behaviour->addDragHandle(w.label);
    dragBy(w.label, QPoint(2, 2), QPoint(40, 30));
    EXPECT_EQ(w.moves, 2);
}

// A click on the background moves nothing, however short: the platform's move follows the
// pointer until it sees the button come up, and a release that came before it was asked for
// leaves the window stuck to the pointer. Neither a click nor a drag whose release arrived with
// its press hands the window to the platform; such a drag leaves the window with the point
// grabbed where the button came up. Moving the mouse afterwards with no button moves nothing,
// whether the platform moves windows or the window follows the mouse itself.
TEST(SmallDialog, AClickWhosePressAndReleaseComeAtOnceNeverMovesTheWindow) {
    for (const bool platformMoves : {true, false}) {
        SCOPED_TRACE(platformMoves ? "the platform moves windows" : "the window follows the mouse");
        Window w(RollAxis::Height);
        w.behaviour->drag->startPlatformMove = [&w, platformMoves] {
            ++w.moves;
            return platformMoves;
        };
        const QPoint start = w.dialog.pos();
        const QPoint bg = w.background();
        QTest::mouseClick(&w.dialog, Qt::LeftButton, {}, bg);
        // Pressed, moved and released before any of it is delivered.
        QTest::mousePress(&w.dialog, Qt::LeftButton, {}, bg);
        QTest::mouseMove(&w.dialog, bg + QPoint(50, 40));
        QTest::mouseRelease(&w.dialog, Qt::LeftButton, {}, bg + QPoint(50, 40));
        QApplication::processEvents();
        for (const QPoint to : {QPoint(30, 30), QPoint(60, 45), QPoint(90, 10)}) {
            QTest::mouseMove(&w.dialog, bg + to);
            QApplication::processEvents();
        }
        EXPECT_EQ(w.moves, 0);
        EXPECT_EQ(w.dialog.pos(), start + QPoint(50, 40));
        // A hand's jitter while pressing is no drag either.
        const QPoint flicked = w.dialog.pos();
        QTest::mousePress(&w.dialog, Qt::LeftButton, {}, bg);
        QTest::mouseMove(&w.dialog, bg + QPoint(2, 1));
        QApplication::processEvents();
        QTest::mouseRelease(&w.dialog, Qt::LeftButton, {}, bg + QPoint(2, 1));
        EXPECT_EQ(w.moves, 0);
        EXPECT_EQ(w.dialog.pos(), flicked);
    }
}

// Handed to the platform, the drag is the platform's until the button comes up, and the window
// sees no release. A release the window does see came before the platform took the pointer: the
// platform is told to call its move off. After a move the platform ended, a click on a control is
// the control's.
TEST(SmallDialog, AReleaseThePlatformMissedCallsItsMoveOff) {
    Window w(RollAxis::Height);
    int cancels = 0;
    w.behaviour->drag->cancelPlatformMove = [&cancels] { ++cancels; };
    const QPoint bg = w.background();
    QTest::mousePress(&w.dialog, Qt::LeftButton, {}, bg);
    QTest::mouseMove(&w.dialog, bg + QPoint(40, 30));
    QApplication::processEvents();
    ASSERT_EQ(w.moves, 1);
    QTest::mouseRelease(&w.dialog, Qt::LeftButton, {}, bg + QPoint(40, 30));
    EXPECT_EQ(cancels, 1);

    int clicks = 0;
    QObject::connect(w.button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::mousePress(&w.dialog, Qt::LeftButton, {}, bg);
    QTest::mouseMove(&w.dialog, bg + QPoint(40, 30));
    QApplication::processEvents();
    ASSERT_EQ(w.moves, 2);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cancels, 1);
}

// Where the platform cannot move a window (no window manager's move), the window follows the
// mouse while the left button is held on its background or a handle, and stops on release.
TEST(SmallDialog, WithoutThePlatformsMoveTheWindowFollowsTheMouse) {
    Window w(RollAxis::Height);
    w.behaviour->drag->startPlatformMove = [] { return false; };
    w.behaviour->addDragHandle(w.label);
    for (QWidget* pressed : {static_cast<QWidget*>(&w.dialog), static_cast<QWidget*>(w.label)}) {
        const QPoint start = w.dialog.pos();
        const QPoint at = pressed == &w.dialog ? w.background() : QPoint(2, 2);
        const QPoint globalTo = pressed->mapToGlobal(at) + QPoint(30, 20);
        QTest::mousePress(pressed, Qt::LeftButton, {}, at);
        QTest::mouseMove(pressed, pressed->mapFromGlobal(globalTo));
        QApplication::processEvents();
        EXPECT_EQ(w.dialog.pos(), start + QPoint(30, 20));
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(globalTo));
        // Released: moving the mouse moves nothing.
        QTest::mouseMove(pressed, pressed->mapFromGlobal(globalTo) + QPoint(15, 15));
        EXPECT_EQ(w.dialog.pos(), start + QPoint(30, 20));
    }
    // A press on a control that is no handle moves nothing.
    const QPoint start = w.dialog.pos();
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(w.button, QPoint(40, 40));
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(w.dialog.pos(), start);
}

// Each showing opens centred on the window the dialog belongs to, also after that window moved;
// a dialog the user dragged aside by its background opens where it was left.
TEST(SmallDialog, OpensCentredOnItsOwnerUnlessDraggedAside) {
    QWidget owner;
    owner.resize(600, 400);
    owner.move(200, 150);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog dialog(&owner);
    auto* l = new QVBoxLayout(&dialog);
    l->setContentsMargins(30, 30, 30, 30);
    l->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    l->setSizeConstraint(QLayout::SetFixedSize);
    auto* behaviour = new SmallDialogBehaviour(&dialog, RollAxis::Height, [] {});
    behaviour->drag->startPlatformMove = [] { return false; };
    const auto expectCentred = [&](const char* when) {
        const QPoint off = dialog.geometry().center() - owner.geometry().center();
        EXPECT_LE(off.manhattanLength(), 1) << when << ": off by " << off.x() << "," << off.y();
    };

    dialog.show();
    expectCentred("shown");
    dialog.hide();
    owner.move(320, 210);
    dialog.show();
    expectCentred("shown again after its owner moved");

    const QPoint centred = dialog.pos();
    dragBy(&dialog, QPoint(5, 5), QPoint(30, 20));
    const QPoint dragged = dialog.pos();
    ASSERT_NE(dragged, centred) << "the drag did not move it";
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.pos(), dragged) << "a dialog dragged aside opens where it was left";
}

// --- The point grabbed stays under the pointer ------------------------------------------------

namespace {

// A window manager's move as X11 window managers make it: asked, it takes the pointer where the
// pointer is then and the window where the window is then, and from there moves the window by as
// much as the pointer moves, seeing every move and the release itself; the window sees none of them.
struct FakeWindowManager {
    QWidget* window = nullptr;
    QPoint pointer;                 // where the pointer is on the screen
    std::optional<QPoint> grabbed;  // the pointer when the move began, while it goes on
    QPoint windowAtGrab;
    int asked = 0;
    bool take() {
        ++asked;
        grabbed = pointer;
        windowAtGrab = window->pos();
        return true;
    }
    void follow() {
        if (grabbed) window->move(windowAtGrab + pointer - *grabbed);
    }
};

// One step of a hand's drag: the mouse moved by `by` (the button held), the button came up, or the
// events received so far were delivered.
struct Step {
    enum Kind { Move, Release, Deliver } kind;
    QPoint by{};
};

struct DragCase {
    const char* name;
    std::vector<Step> steps;
    bool moves; // whether the drag moves the window at all
};

std::vector<Step> slowly(QPoint by, int steps) {
    std::vector<Step> out;
    for (int i = 0; i < steps; ++i) {
        out.push_back({Step::Move, by / steps});
        out.push_back({Step::Deliver});
    }
    out.push_back({Step::Release});
    return out;
}

} // namespace

// However fast the hand, the point of the window it grabbed ends under the pointer: in a slow drag,
// in a flick whose move is delivered before the button comes up, and in a flick whose press, move
// and release all come before any is delivered; whether the window manager moves the window or the
// window follows the mouse itself. A tap, and a jitter shorter than the drag distance, move nothing.
TEST(WindowDrag, ThePointGrabbedEndsUnderThePointer) {
    const int d = QApplication::startDragDistance();
    const std::vector<DragCase> cases = {
        {"slow drag", slowly(QPoint(100, -50), 10), true},
        {"slow drag, one pixel a step", slowly(QPoint(-30, 0), 30), true},
        {"flick delivered before the release", {{Step::Move, {100, -50}}, {Step::Deliver}, {Step::Release}}, true},
        {"flick all at once", {{Step::Move, {100, -50}}, {Step::Release}, {Step::Deliver}}, true},
        {"flick in two moves all at once", {{Step::Move, {40, 40}}, {Step::Move, {60, 20}}, {Step::Release}}, true},
        {"tap", {{Step::Release}, {Step::Deliver}}, false},
        {"jitter", {{Step::Move, {d / 3, d / 3}}, {Step::Deliver}, {Step::Release}}, false},
    };
    for (const bool platformMoves : {true, false}) {
        for (const DragCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (platformMoves ? ", window manager's move" : ", following the mouse"));
            QWidget window;
            window.resize(200, 120);
            window.move(300, 300);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            auto* drag = new WindowDrag(&window);
            FakeWindowManager wm;
            wm.window = &window;
            drag->startPlatformMove = [&] { return platformMoves && wm.take(); };
            drag->cancelPlatformMove = [&] { wm.grabbed.reset(); };

            const QPoint start = window.pos();
            wm.pointer = start + QPoint(37, 21);
            const QPoint grabOffset = wm.pointer - start;
            drag->press(wm.pointer);
            for (const Step& s : c.steps) {
                switch (s.kind) {
                case Step::Move:
                    wm.pointer += s.by;
                    if (wm.grabbed) wm.follow();
                    else drag->motion(wm.pointer, Qt::LeftButton);
                    break;
                case Step::Release:
                    if (wm.grabbed) wm.grabbed.reset();
                    else drag->release(wm.pointer);
                    break;
                case Step::Deliver: QApplication::processEvents(); break;
                }
            }
            QApplication::processEvents();
            EXPECT_FALSE(wm.grabbed) << "the window manager's move goes on after the release";
            if (c.moves) EXPECT_EQ(window.pos(), wm.pointer - grabOffset);
            else EXPECT_EQ(window.pos(), start);
        }
    }
}

TEST(SmallDialog, F1OpensTheHelpWhereverTheFocusIs) {
    Window w(RollAxis::Height);
    w.button->setFocus();
    QTest::keyClick(w.button, Qt::Key_F1);
    QTest::keyClick(&w.dialog, Qt::Key_F1);
    EXPECT_EQ(w.helps, 2);
    QTest::keyClick(w.button, Qt::Key_F2);
    EXPECT_EQ(w.helps, 2);
    // A line edit keeps its key releases; F1 typed in one opens the help all the same, once.
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_F1);
    EXPECT_EQ(w.helps, 3);
    // Another window's F1 is not this window's, and a hidden window hears none.
    QDialog other;
    auto* otherEdit = new QLineEdit(&other);
    other.show();
    QTest::keyClick(otherEdit, Qt::Key_F1);
    EXPECT_EQ(w.helps, 3);
    w.dialog.hide();
    QTest::keyClick(w.edit, Qt::Key_F1);
    EXPECT_EQ(w.helps, 3);
    w.dialog.show();
    QTest::keyClick(w.edit, Qt::Key_F1);
    EXPECT_EQ(w.helps, 4);
}

} // namespace
} // namespace quorvane::test
