/*
 * Shows the window, then tests its flags and sizes with non-fatal expectations, so one mismatch
 * still lets the later checks and the final hide run.
 */
#include "support/title_bar_checks.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvane::test {

void expectOwnButtonsAndFixedSize(QWidget& window, bool minimise) {
    window.show();
    // Handles events that showing has queued, such as layout requests, before sizes are read.
    QApplication::processEvents();
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the platform's default buttons are left to it";
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // Compared with the argument, so an unwanted minimise button fails as well as a missing one.
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the border can be dragged";
    EXPECT_EQ(window.size(), window.minimumSize());
    window.hide();
}

} // namespace quorvane::test
