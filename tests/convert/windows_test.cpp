#include "convert_fixture.h"
#include "platform/fsnames.h"
#include "platform/smalldialog.h"
#include "settings/form2.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <utility>

using namespace quorvane;
using namespace quorvane::test;

TEST_F(ConvertFixture, ConvertWindowControlsAndTheirInterlock) {
    EXPECT_EQ(dialog->windowTitle(), "Convert");
    EXPECT_FALSE(dialog->isModal());
    QStringList items;
    for (int i = 0; i < dialog->Combo1->count(); ++i) items << dialog->Combo1->itemText(i);
    EXPECT_EQ(items, (QStringList{"Photoshop FF Plugin", "Premiere FF Plugin", "Premiere TF Plugin", "AFS File",
                                  "PFF File", "Text File"}));
    EXPECT_EQ(dialog->Combo1->currentIndex(), 0);
    EXPECT_EQ(dialog->Check1->toolTip(), "Ignore the selected files and read FF source code from the clipboard instead");
    EXPECT_EQ(dialog->Check2->toolTip(), "Activate, if you dislike 8+3 file names");
    EXPECT_EQ(dialog->findChild<QGroupBox*>("Frame1")->title(), "Output Format");
    // The help button shows the help sign the Preferences window's shows, no picture of the style's.
    EXPECT_EQ(dialog->Command4->text(), "?");
    EXPECT_TRUE(dialog->Command4->icon().isNull());
    EXPECT_EQ(dialog->Command4->toolTip(), "Show Help File");
    struct Case {
        int index;
        bool outputSettings;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{5, false}, Case{1, true}}) {
        dialog->Combo1->setCurrentIndex(c.index);
        dialog->Combo1_Click();
        EXPECT_EQ(dialog->Command3->isEnabled(), c.outputSettings) << c.index;
        EXPECT_EQ(dialog->Check3->isEnabled(), !c.outputSettings) << c.index;
    }
}

TEST_F(ConvertFixture, ConvertWindowIsHiddenNotClosedAndKeepsItsChoices) {
    dialog->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->Combo1->setCurrentIndex(5);
    dialog->Check2->setChecked(true);
    dialog->Command2->click();
    EXPECT_TRUE(dialog->isHidden());
    dialog->showWindow();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isHidden());
    dialog->showWindow();
    EXPECT_EQ(dialog->Combo1->currentIndex(), 5);
    EXPECT_TRUE(dialog->Check2->isChecked());
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    dialog->Command4->click();
    EXPECT_EQ(helpPages, (QStringList{"buttonbar_Convert.htm", "buttonbar_Convert.htm"}));
    // A double click on the window narrows it to a strip and back.
    const int width = dialog->width();
    dialog->behaviour->Form_DblClick();
    EXPECT_EQ(dialog->width(), dialog->behaviour->rolledExtent());
    dialog->behaviour->Form_DblClick();
    EXPECT_EQ(dialog->width(), width);
}

TEST_F(ConvertFixture, OutputSettingsOpenThePreferencesOnTheirSecondPage) {
    Form2 preferences(*prefs, fakes.services());
    command->context().showOutputSettings = [&] { preferences.showModal(2); };
    int shownTab = -1;
    fakes.dialogs.expectExec([&](QDialog& d) {
        shownTab = d.findChild<QTabWidget*>()->currentIndex();
        return 0;
    });
    dialog->Command3->click();
    EXPECT_EQ(shownTab, 1); // "FF/TF"
}

TEST_F(ConvertFixture, OverwriteWindowAnswersAndLabels) {
    put(dst() + "/a.afs", "12345");
    OverwritePrompt prompt(fakes.dialogs, &window, [this](const QString& p) { helpPages << p; });
    const std::string target = (dst() + "/a.afs").toStdString();
    for (int button = 0; button < 5; ++button) {
        fakes.dialogs.expectExec([button](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
            return d.result();
        });
        EXPECT_EQ(prompt.ask("", target), button);
        EXPECT_TRUE(prompt.window()->isHidden());
    }
    EXPECT_EQ(prompt.window()->Command1[2]->text(), "Overwrite All");
    // Esc, or a window closed without an answer, cancels.
    fakes.dialogs.expectExec([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(prompt.ask("", target), ff::OverwriteCancel);
    fakes.dialogs.expectExec([](QDialog&) { return 0; });
    EXPECT_EQ(prompt.ask("", target), ff::OverwriteCancel);

    Overwrite* w = prompt.window();
    EXPECT_EQ(w->windowTitle(), "Overwrite?");
    w->fill(QString(), dst() + "/a.afs");
    EXPECT_TRUE(w->Label1->text().startsWith(dst() + "/a.afs  (5 bytes, "));
    EXPECT_TRUE(w->Label1->text().endsWith(") ?"));
    EXPECT_TRUE(w->Label2->isHidden());
    EXPECT_TRUE(w->Label3->isHidden());
    w->fill(dst() + "/a.afs", dst() + "/a.afs");
    EXPECT_TRUE(w->Label1->text().endsWith(")"));
    EXPECT_FALSE(w->Label3->isHidden());
    EXPECT_EQ(w->Label2->text(), "With: ");
    w->show();
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(helpPages.value(0), "buttonbar_Convert.htm");
}

// The question describes the file the command met, by its own bytes: for a name that is not valid
// UTF-8 its size and time, never those of the file whose name its shown text spells.
TEST_F(ConvertFixture, TheOverwriteQuestionDescribesAFileWhoseNameIsNotUtf8ByItsOwnBytes) {
    const std::string odd = fsBytes(dst()) + "/r\xe9sum\xe9.afs";
    const std::string twin = fsBytes(dst()) + "/r\xef\xbf\xbdsum\xef\xbf\xbd.afs";
    for (const auto& [path, bytes] : {std::pair{odd, std::string("the odd file")}, std::pair{twin, std::string("twin")}}) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    OverwritePrompt prompt(fakes.dialogs, &window, {});
    QString shown;
    fakes.dialogs.expectExec([&shown](QDialog& d) {
        shown = static_cast<Overwrite&>(d).Label1->text();
        return 0;
    });
    prompt.ask("", odd);
    EXPECT_TRUE(shown.startsWith(dst() + QString::fromUtf8("/r\xef\xbf\xbdsum\xef\xbf\xbd.afs  (12 bytes, ")))
        << shown.toStdString();
}
