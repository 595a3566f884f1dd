#include "platform/busyscope.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane;

TEST(BusyScope, EscCancelsAndEverythingIsRestored) {
    QWidget w;
    w.show();
    {
        BusyScope busy;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The window keeps painting: the progress shows while the loop runs.
        EXPECT_TRUE(w.updatesEnabled());
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&w, &other);
        EXPECT_FALSE(busy.cancelled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
        EXPECT_TRUE(busy.cancelled());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyScope, RestoresOnAnEarlyReturnPath) {
    QWidget w;
    auto run = [&]() -> bool {
        BusyScope busy;
        return true; // e.g. a "No" answer to a batch error
    };
    EXPECT_TRUE(run());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A question the loop asks takes clicks and keys under the normal pointer, its Esc is its own,
// while the window behind it stays shut.
TEST(BusyScope, AQuestionAskedInTheLoopTakesTheUsersInput) {
    QWidget main;
    auto* behind = new QPushButton(QStringLiteral("Behind"), &main);
    int behindClicks = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++behindClicks; });
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    BusyScope busy;
    QTest::mouseClick(behind, Qt::LeftButton);
    EXPECT_EQ(behindClicks, 0);

    QDialog question(&main);
    auto* answer = new QPushButton(QStringLiteral("Ignore"), &question);
    (new QVBoxLayout(&question))->addWidget(answer);
    QObject::connect(answer, &QPushButton::clicked, &question, &QDialog::accept);
    Qt::CursorShape shapeDuring = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        shapeDuring = QApplication::overrideCursor()->shape();
        QTest::mouseClick(answer, Qt::LeftButton);
    });
    EXPECT_EQ(question.exec(), QDialog::Accepted);
    EXPECT_EQ(shapeDuring, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QTimer::singleShot(0, [&] { QTest::keyClick(&question, Qt::Key_Escape); });
    EXPECT_EQ(question.exec(), QDialog::Rejected);
    EXPECT_FALSE(busy.cancelled());

    // A list that pops up from the question without a parent (as a completer's does) is part of it.
    QPushButton popup(QStringLiteral("a/b/c"));
    popup.setWindowFlag(Qt::Popup);
    int popupClicks = 0;
    QObject::connect(&popup, &QPushButton::clicked, [&] { ++popupClicks; });
    QTimer::singleShot(0, [&] {
        popup.show();
        QTest::mouseClick(&popup, Qt::LeftButton);
        popup.close();
        QTest::mouseClick(answer, Qt::LeftButton);
    });
    EXPECT_EQ(question.exec(), QDialog::Accepted);
    EXPECT_EQ(popupClicks, 1);
    // Without a question on the screen, such a popup is shut out like every other window.
    popup.show();
    QTest::mouseClick(&popup, Qt::LeftButton);
    popup.close();
    EXPECT_EQ(popupClicks, 1);
}
