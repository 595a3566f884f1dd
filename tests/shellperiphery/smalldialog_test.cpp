// The small dialogs' common behaviour: roll up and out, move by the background, F1.
#include "platform/smalldialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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
        behaviour->startMove = [this] {
            ++moves;
            return true;
        };
        dialog.show();
    }
    QPoint background() const { return QPoint(5, 5); }
};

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

TEST(SmallDialog, DoubleClickOnAControlDoesNotRoll) {
    Window w(RollAxis::Height);
    QTest::mouseDClick(w.label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(w.behaviour->rolledUp());
}

TEST(SmallDialog, LeftPressOnTheBackgroundMovesOthersDoNot) {
    Window w(RollAxis::Height);
    QTest::mousePress(&w.dialog, Qt::RightButton, {}, w.background());
    QTest::mouseRelease(&w.dialog, Qt::RightButton, {}, w.background());
    QTest::mouseClick(w.label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(w.moves, 0);
    QTest::mousePress(&w.dialog, Qt::LeftButton, {}, w.background());
    QTest::mouseRelease(&w.dialog, Qt::LeftButton, {}, w.background());
    EXPECT_EQ(w.moves, 1);
    // A widget named as a handle moves the window too.
    w.behaviour->addDragHandle(w.label);
    QTest::mouseClick(w.label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(w.moves, 2);
}

// Where the platform cannot move a window (no window manager's move), the window follows the
// mouse while the left button is held on its background or a handle, and stops on release.
TEST(SmallDialog, WithoutThePlatformsMoveTheWindowFollowsTheMouse) {
    Window w(RollAxis::Height);
    w.behaviour->startMove = [] { return false; };
    w.behaviour->addDragHandle(w.label);
    for (QWidget* pressed : {static_cast<QWidget*>(&w.dialog), static_cast<QWidget*>(w.label)}) {
        const QPoint start = w.dialog.pos();
        const QPoint at = pressed == &w.dialog ? w.background() : QPoint(2, 2);
        const QPoint globalTo = pressed->mapToGlobal(at) + QPoint(30, 20);
        QTest::mousePress(pressed, Qt::LeftButton, {}, at);
        QTest::mouseMove(pressed, pressed->mapFromGlobal(globalTo));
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
