// A plug-in the program wrote, as the user meets it again: a filter source converted through the
// Convert window with the default template into the other pane's folder, that folder's Plugin
// View listing it under its category and title, its category changed by typing, and the plug-in
// opened in the editor by a double click.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "ffeditor/ffeditorwindow.h"
#include "shell/form1.h"
#include "support/ff_text_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>

using namespace quorvane;
using namespace quorvane::journey;
namespace fx = quorvane::fixtures;

namespace {

class WrittenPluginJourney : public Journey {
protected:
    ffeditor::FFEditorWindow* editor() {
        return mainWindow().findChild<ffeditor::FFEditorWindow*>(QStringLiteral("FFEditorType1"));
    }
    QString editorLabel(const QString& name) {
        auto* label = editor() ? editor()->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }
    // Pane p's Plugin View line, clicked.
    void clickLine(QListView* list, const QStringList& lines, const QString& line) {
        const int row = static_cast<int>(lines.indexOf(line));
        ASSERT_GE(row, 0) << line.toStdString() << " is not in " << lines.join(" | ").toStdString();
        clickRow(list, row);
    }
};

} // namespace

TEST_F(WrittenPluginJourney, ConvertedWithTheDefaultTemplateItIsListedTakesANewCategoryAndOpens) {
    fx::SourceContent source;
    source.title = "Soft Glow";
    source.category = "Glows";
    source.codeR = "r+ctl(0)/4";
    writeFile("left/glow.afs", QByteArray::fromStdString(fx::afsSource(source)));
    startProgram(folder("left"), folder("right"));

    // Convert, "Photoshop FF Plugin" (the default template), into the right pane's folder.
    clickRow(fileView(0), rowOf(0, "glow.afs"));
    click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
    ASSERT_TRUE(waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000))
        << "the Convert window did not show";
    QWidget* convert = window("Convert");
    EXPECT_EQ(convert->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), "Photoshop FF Plugin");
    pressKeyWhenModal("Select Folder", Qt::Key_Return); // the right pane's folder
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);
    const QString plugin = root() + "/right/glow.8bf";
    ASSERT_EQ(QDir(root() + "/right").entryList(QDir::Files), QStringList{"glow.8bf"});
    ASSERT_EQ(modalsSeen().size(), 1u) << "Convert said something: " << modalsSeen().back().text.toStdString();

    // The right pane's Plugin View lists it under its category, with its title. (The user is back
    // at the main window: the window manager gives it the keyboard, which the offscreen platform
    // leaves with the hidden folder chooser.)
    QApplication::setActiveWindow(&mainWindow());
    showPluginView(1);
    EXPECT_EQ(pane(1).categoryLines(), QStringList{"Glows"});
    EXPECT_EQ(pane(1).pluginLines(), QStringList{"+ Soft Glow"});

    // Ctrl+H, a new category typed and Enter: taken, and only the category's field changes.
    const QByteArray before = contents(plugin);
    ASSERT_EQ(before.size(), 57344);
    clickLine(pane(1).List2, pane(1).categoryLines(), "Glows");
    clickLine(pane(1).List3, pane(1).pluginLines(), "+ Soft Glow");
    whenModal("Choose or enter a new category", [](QWidget*) {
        press(Qt::Key_A, Qt::ControlModifier);
        type("Warped Things");
        press(Qt::Key_Return);
    });
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(answersLeft(), 0) << "the category dialog did not come up";
    waitForScan(1);
    EXPECT_EQ(modalsSeen().size(), 2u) << "the change was refused: " << modalsSeen().back().text.toStdString();
    EXPECT_EQ(pane(1).selectedCategories(), QStringList{"Warped Things"});
    EXPECT_EQ(pane(1).pluginLines(), QStringList{"+ Soft Glow"});
    const QByteArray after = contents(plugin);
    ASSERT_EQ(after.size(), before.size());
    // The field: the length byte at 31,063 and the room after it, up to the mode word at 31,155.
    constexpr qsizetype kField = 31063 - 1, kFieldBytes = 92;
    EXPECT_EQ(after.mid(kField, kFieldBytes),
              QByteArray("\x0D" "Warped Things") + QByteArray(kFieldBytes - 14, '\0'));
    QByteArray expected = before;
    expected.replace(kField, kFieldBytes, after.mid(kField, kFieldBytes));
    EXPECT_TRUE(after == expected) << "bytes outside the category field changed";

    // A double click on its line opens it in the editor, in its new category.
    clickLine(pane(1).List3, pane(1).pluginLines(), "+ Soft Glow");
    doubleClickRow(pane(1).List3, 0);
    ASSERT_TRUE(waitFor([this] { return editor() && editor()->isVisible(); })) << "the editor did not open";
    EXPECT_EQ(editorLabel("Label6_1"), "Warped Things");
    EXPECT_EQ(editorLabel("Label6_2"), "Soft Glow");
    EXPECT_EQ(editorLabel("Label6_0"), "glow.8bf");
    EXPECT_EQ(modalsSeen().size(), 2u);
}
