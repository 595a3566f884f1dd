// The journeys' own harness: an answer armed for one question is given to that question only.
#include "journeys/journey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest-spi.h>

#include <string>

using namespace quorvane::journey;

class JourneyHarness : public Journey {};

// Enter is armed for the overwrite question, and Del brings the trash question first: the journey
// fails, naming both; the trash question is closed without the Enter (its Yes), so the file stays;
// the Enter stays armed and goes to the overwrite question when a rename onto a file brings it.
TEST_F(JourneyHarness, AnAnswerGoesOnlyToTheQuestionItNames) {
    writeFile("left/a.txt", "a");
    const QString b = writeFile("left/b.txt", "b");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);
    clickRow(view, rowOf(0, "b.txt"));
    pressKeyWhenModal("Overwrite?", Qt::Key_Return);

    ::testing::TestPartResultArray failures;
    {
        // The harness's own failure is caught here and checked below, not counted against this test.
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        press(Qt::Key_Delete);
        waitFor([&] { return failures.size() > 0 && !QApplication::activeModalWidget(); });
        settle(50);
    }
    EXPECT_EQ(contents(b), "b") << "the trash question took the answer armed for another";
    ASSERT_EQ(failures.size(), 1) << "the journey was not failed";
    const ::testing::TestPartResult& failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.nonfatally_failed());
    const std::string message = failure.message();
    EXPECT_NE(message.find("expected \"Overwrite?\""), std::string::npos) << message;
    EXPECT_NE(message.find("Move 1 file to the trash?"), std::string::npos) << message;
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].title, "Delete");
    EXPECT_EQ(answersLeft(), 1);

    press(Qt::Key_F2);
    ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000)) << "the name editor did not open";
    press(Qt::Key_A, Qt::ControlModifier);
    type("a.txt");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[1].text, "Overwrite a.txt ?");
    EXPECT_EQ(contents(root() + "/left/a.txt"), "b");
    EXPECT_FALSE(QFileInfo::exists(b));
}
