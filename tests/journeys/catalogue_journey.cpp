// The Plugin View's category change as a user does it: the tab clicked, a plug-in picked,
// Commands > Change Category..., a category typed into the dialog, and the answer read.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>

#include <map>
#include <ostream>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CatalogueJourney : public Journey {
protected:
    // The left pane's Plugin View, its category list's first category clicked and its first
    // plug-in picked.
    void pickThePlugin() {
        showPluginView(0);
        clickRow(pane(0).List2, 0);
        clickRow(pane(0).List3, 0);
    }
    // Commands > Change Category..., the text typed into the dialog's box and Enter; the message
    // that follows is answered with OK.
    void changeCategoryTo(const QString& text) {
        whenModal("Choose or enter a new category", [text](QWidget* dialog) {
            QComboBox* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_TRUE(box && box->lineEdit());
            click(box->lineEdit());
            press(Qt::Key_A, Qt::ControlModifier);
            type(text);
            press(Qt::Key_Return);
        });
        clickButtonWhenModal("Changing the category didn't work", "OK");
        chooseMenu(&mainWindow(), "Commands", "Change Category...");
        settle(50);
    }
};

// A plug-in made by Filter Factory 3.0 holds 34 letters of category: 40 typed letters are refused
// with the reason and the limit, and the file stays byte for byte.
TEST_F(CatalogueJourney, ALongCategoryIsRefusedWithItsLimit) {
    fixtures::FilterFactory30 made;
    made.title = "Ripple";
    made.category = "Simple";
    const QByteArray bytes = QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes);
    const QString path = writeFile("left/Ripple.8bf", bytes);
    startProgram(folder("left"), folder("right"));
    pickThePlugin();

    changeCategoryTo(QString(40, u'k'));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0; }));
    ASSERT_FALSE(modalsSeen().empty());
    const QString said = modalsSeen().back().text;
    EXPECT_TRUE(said.contains("Changing the category didn't work for 1 plugin.")) << said.toStdString();
    EXPECT_TRUE(said.contains("Ripple.8bf: the new category has 40 characters, but this file holds at most 34."))
        << said.toStdString();
    EXPECT_EQ(readAll(path), bytes);
}

namespace {

// The lines of a list, and those selected.
QStringList lines(QAbstractItemView* v) {
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out << v->model()->index(r, 0).data().toString();
    return out;
}
QStringList selectedLines(QAbstractItemView* v) {
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        if (v->selectionModel()->isSelected(v->model()->index(r, 0))) out << v->model()->index(r, 0).data().toString();
    return out;
}

// The category text a Filter Factory 3.0 plug-in holds: its length byte at 31063 and the text.
QByteArray storedCategory(const QString& path) {
    const QByteArray bytes = readAll(path);
    const qsizetype lengthAt = 31063 - 1;
    return bytes.mid(lengthAt + 1, static_cast<unsigned char>(bytes.at(lengthAt)));
}

} // namespace

// After a refused category of 35 letters, Ctrl+H again and a different name typed key by key and
// Enter: the box completes nothing from its list, and letter case counts. The name is taken as
// typed: the file holds it and the plug-in shows in it, selected.
namespace {
struct TypedCategory {
    const char* name;
    const char* why;
};

void PrintTo(const TypedCategory& c, std::ostream* os) { *os << c.why; }
} // namespace

class TypedCategoryJourney : public CatalogueJourney, public ::testing::WithParamInterface<TypedCategory> {};

TEST_P(TypedCategoryJourney, IsTakenAsTypedAfterARefusedOne) {
    const QString refused = QStringLiteral("Light and shadow effects, part one,"); // 35 letters
    const QString typed = QString::fromLatin1(GetParam().name);
    fixtures::FilterFactory30 made;
    made.title = "Ripple";
    made.category = "Simple";
    const QString path = writeFile("left/ripple.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    made.title = "Swirl";
    made.category = "Distort";
    writeFile("left/swirl.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickRow(pane(0).List2, static_cast<int>(lines(pane(0).List2).indexOf("Simple")));
    clickRow(pane(0).List3, 0);

    changeCategoryTo(refused);
    ASSERT_EQ(answersLeft(), 0);
    ASSERT_TRUE(modalsSeen().back().text.contains("has 35 characters")) << modalsSeen().back().text.toStdString();
    whenModal("Choose or enter a new category", [typed](QWidget* dialog) {
        QComboBox* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_TRUE(box && box->lineEdit());
        press(Qt::Key_A, Qt::ControlModifier);
        type(typed);
        EXPECT_EQ(box->currentText(), typed) << "the box changed what was typed";
        press(Qt::Key_Return);
    });
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(answersLeft(), 0);
    waitForScan(0);
    // The dialog, the refusal, the dialog again, and nothing after it.
    EXPECT_EQ(modalsSeen().size(), 3u) << "the typed name was refused: " << modalsSeen().back().text.toStdString();
    EXPECT_EQ(QString::fromLatin1(storedCategory(path)), typed);
    EXPECT_EQ(selectedLines(pane(0).List2), QStringList{typed});
    EXPECT_EQ(selectedLines(pane(0).List3), QStringList{"+ Ripple"});
}

INSTANTIATE_TEST_SUITE_P(CatalogueJourney, TypedCategoryJourney,
                         ::testing::Values(TypedCategory{"Light and shadow effects, part one", "34 letters that start like the refused 35"},
                                           TypedCategory{"DISTORT", "a listed category in other letters"}));

// A refused change leaves the user where they were: the plug-ins' own category highlighted, its
// plug-ins listed and the picked one still selected; the typed category joins the list. Refused
// for its length (35 letters, where the plug-in holds 34), and for a plug-in that another tool
// made, whose category Quorvane does not write.
namespace {
struct Refusal {
    const char* plugin; // the line picked
    const char* category;
    const char* why;    // words of the message
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.plugin << " to " << c.category; }
} // namespace

class RefusedCategoryJourney : public CatalogueJourney, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCategoryJourney, LeavesThePluginsCategoryHighlighted) {
    const Refusal& c = GetParam();
    fixtures::FilterFactory30 made;
    made.title = "Ripple";
    made.category = "Distort";
    writeFile("left/ripple.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    made.title = "Swirl";
    writeFile("left/swirl.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    writeFile("left/grain.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Grain", "Distort"}}).bytes));
    writeFile("left/soft.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Soft", "Blur"}}).bytes));
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    clickRow(pane(0).List2, static_cast<int>(lines(pane(0).List2).indexOf("Distort")));
    const QStringList listed = lines(pane(0).List3);
    ASSERT_EQ(listed, (QStringList{"+ Grain", "+ Ripple", "+ Swirl"}));
    clickRow(pane(0).List3, static_cast<int>(listed.indexOf(QString::fromLatin1(c.plugin))));

    changeCategoryTo(QString::fromLatin1(c.category));
    ASSERT_EQ(answersLeft(), 0);
    EXPECT_TRUE(modalsSeen().back().text.contains(QString::fromLatin1(c.why))) << modalsSeen().back().text.toStdString();
    EXPECT_EQ(selectedLines(pane(0).List2), QStringList{"Distort"});
    EXPECT_EQ(lines(pane(0).List3), listed);
    EXPECT_EQ(selectedLines(pane(0).List3), QStringList{QString::fromLatin1(c.plugin)});
    EXPECT_TRUE(lines(pane(0).List2).contains(QString::fromLatin1(c.category)));
    // The next category click is the user's as ever.
    clickRow(pane(0).List2, static_cast<int>(lines(pane(0).List2).indexOf("Blur")));
    EXPECT_EQ(lines(pane(0).List3), QStringList{"+ Soft"});
}

INSTANTIATE_TEST_SUITE_P(CatalogueJourney, RefusedCategoryJourney,
                         ::testing::Values(Refusal{"+ Ripple", "Light and shadow effects, part one,", "has 35 characters"},
                                           Refusal{"+ Grain", "Warp", "only inside Windows plug-ins made by Filter Factory"}));

// Ctrl+H on plug-ins of a category that is not the first one listed: the question comes with an
// empty box, so Enter or OK at once move nothing anywhere. They are refused with the reason and
// the question comes again; Esc then ends it. Every plug-in file stays byte for byte, and the
// user keeps their place: the category, the plug-ins selected and the current line.
namespace {
enum class FirstAnswer { Enter, Ok, Escape, Typed };
struct EmptyBoxCase {
    FirstAnswer answer;
    const char* why;
};
void PrintTo(const EmptyBoxCase& c, std::ostream* os) { *os << c.why; }

std::map<QString, QByteArray> filesIn(const QString& folder) {
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) out[name] = readAll(folder + '/' + name);
    return out;
}
} // namespace

class EmptyCategoryBoxJourney : public CatalogueJourney, public ::testing::WithParamInterface<EmptyBoxCase> {
protected:
    // The question as it must come: its box shown, empty and with the focus.
    static void expectEmptyBox(QWidget* dialog) {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_TRUE(box && box->isVisible() && box->lineEdit());
        EXPECT_EQ(box->lineEdit()->text(), QString()) << "the box came filled in";
        EXPECT_EQ(box->currentIndex(), -1) << "an entry of the list came chosen";
        EXPECT_TRUE(box->lineEdit()->hasFocus());
    }
};

TEST_P(EmptyCategoryBoxJourney, MovesNothingTheUserDidNotChoose) {
    const EmptyBoxCase& c = GetParam();
    fixtures::FilterFactory30 made;
    made.title = "Soft";
    made.category = "Blur"; // the first category listed
    writeFile("left/soft.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    made.category = "Distort";
    made.title = "Ripple";
    const QString ripple = writeFile("left/ripple.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    made.title = "Swirl";
    const QString swirl = writeFile("left/swirl.8bf", QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes));
    writeFile("left/grain.8bf", QByteArray::fromStdString(fixtures::makePiplPlugin({{"Grain", "Distort"}}).bytes));
    const std::map<QString, QByteArray> before = filesIn(folder("left"));
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    ASSERT_EQ(lines(pane(0).List2), (QStringList{"Blur", "Distort"}));
    clickRow(pane(0).List2, 1);
    const QStringList listed = lines(pane(0).List3);
    ASSERT_EQ(listed, (QStringList{"+ Grain", "+ Ripple", "+ Swirl"}));
    clickRow(pane(0).List3, 1);
    clickRow(pane(0).List3, 2, Qt::ControlModifier);
    ASSERT_EQ(selectedLines(pane(0).List3), (QStringList{"+ Ripple", "+ Swirl"}));

    const QString question = QStringLiteral("Choose or enter a new category");
    const QString refusal = QStringLiteral("The new category is empty.\nPlease choose or enter a category.");
    switch (c.answer) {
    case FirstAnswer::Enter:
    case FirstAnswer::Ok:
        whenModal(question, [&c](QWidget* dialog) {
            expectEmptyBox(dialog);
            if (c.answer == FirstAnswer::Enter) press(Qt::Key_Return);
            else click(button(dialog, "OK"));
        });
        clickButtonWhenModal(refusal, "OK");
        whenModal(question, [](QWidget* dialog) {
            expectEmptyBox(dialog);
            press(Qt::Key_Escape);
        });
        break;
    case FirstAnswer::Escape:
        whenModal(question, [](QWidget* dialog) {
            expectEmptyBox(dialog);
            press(Qt::Key_Escape);
        });
        break;
    case FirstAnswer::Typed:
        whenModal(question, [](QWidget* dialog) {
            expectEmptyBox(dialog);
            type("Warp");
            press(Qt::Key_Return);
        });
        break;
    }
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0; })) << answersLeft() << " questions never came";
    settle(50);

    if (c.answer == FirstAnswer::Typed) {
        waitForScan(0);
        EXPECT_EQ(storedCategory(ripple), "Warp");
        EXPECT_EQ(storedCategory(swirl), "Warp");
        EXPECT_EQ(selectedLines(pane(0).List2), QStringList{"Warp"});
        EXPECT_EQ(selectedLines(pane(0).List3), (QStringList{"+ Ripple", "+ Swirl"}));
        return;
    }
    ASSERT_EQ(modalsSeen().size(), c.answer == FirstAnswer::Escape ? 1u : 3u);
    if (c.answer != FirstAnswer::Escape) {
        EXPECT_EQ(modalsSeen().at(1).text, refusal);
    }
    const std::map<QString, QByteArray> after = filesIn(folder("left"));
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(after.count(name)) << name.toStdString() << " is gone";
        EXPECT_TRUE(after.at(name) == bytes) << name.toStdString() << " changed";
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(lines(pane(0).List2), (QStringList{"Blur", "Distort"}));
    EXPECT_EQ(selectedLines(pane(0).List2), QStringList{"Distort"});
    EXPECT_EQ(lines(pane(0).List3), listed);
    EXPECT_EQ(selectedLines(pane(0).List3), (QStringList{"+ Ripple", "+ Swirl"}));
    EXPECT_EQ(pane(0).List3->currentIndex().row(), 2);
}

INSTANTIATE_TEST_SUITE_P(CatalogueJourney, EmptyCategoryBoxJourney,
                         ::testing::Values(EmptyBoxCase{FirstAnswer::Enter, "Enter at once"},
                                           EmptyBoxCase{FirstAnswer::Ok, "OK at once"},
                                           EmptyBoxCase{FirstAnswer::Escape, "Esc"},
                                           EmptyBoxCase{FirstAnswer::Typed, "a category typed"}));

// A damaged copy of a plug-in made by Filter Factory 3.0 whose category's length byte is 0, its
// text "Transparency" and the 0 after it still in place. The Plugin View lists it under
// "Transparency"; Commands > "Plugin Information" says so and states the 34 letters Change
// Category takes; Commands > "Change Category...", "Blur" typed and the dialog's OK clicked: the
// change is taken, the category's property holds "Blur" and not a byte besides changed, and the
// plug-in shows under "Blur", selected.
TEST_F(CatalogueJourney, ACategoryWhoseLengthByteIsZeroIsListedStatedAndChangedOneWay) {
    fixtures::FilterFactory30 content;
    content.title = "Glass";
    content.category = "Transparency";
    const fixtures::FF30File made = fixtures::makeFilterFactory30(content);
    QByteArray damaged = QByteArray::fromStdString(made.pe.bytes);
    const auto field = static_cast<qsizetype>(made.categoryData);
    damaged[field] = '\0';
    const QString path = writeFile("left/glass.8bf", damaged);
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    ASSERT_TRUE(lines(pane(0).List2).contains("Transparency")) << lines(pane(0).List2).join(" | ").toStdString();
    clickRow(pane(0).List2, static_cast<int>(lines(pane(0).List2).indexOf("Transparency")));
    ASSERT_EQ(lines(pane(0).List3), QStringList{"+ Glass"});
    clickRow(pane(0).List3, 0);

    clickButtonWhenModal("Plugin Information", "OK");
    chooseMenu(&mainWindow(), "Commands", "Plugin Information");
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0; }));
    ASSERT_EQ(modalsSeen().size(), 1u);
    const QStringList info = modalsSeen().back().text.split(u'\n');
    EXPECT_EQ(info.value(0), "Transparency: Glass");
    EXPECT_TRUE(info.contains("Max. Category Name: 34 letters")) << info.join(" | ").toStdString();

    whenModal("Choose or enter a new category", [](QWidget* dialog) {
        QComboBox* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_TRUE(box && box->lineEdit());
        click(box->lineEdit());
        type("Blur");
        click(button(dialog, "OK"));
    });
    chooseMenu(&mainWindow(), "Commands", "Change Category...");
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0; }));
    waitForScan(0);
    ASSERT_EQ(modalsSeen().size(), 2u) << "the change was refused: " << modalsSeen().back().text.toStdString();
    const QByteArray after = readAll(path);
    const qsizetype fieldSize = static_cast<qsizetype>(fixtures::kFF30TextData);
    QByteArray written("\x04" "Blur", 5);
    written.append(fieldSize - written.size(), '\0');
    EXPECT_EQ(after.mid(field, fieldSize), written);
    QByteArray expected = damaged;
    expected.replace(field, fieldSize, written);
    EXPECT_TRUE(after == expected) << "a byte outside the category's property changed";
    EXPECT_FALSE(lines(pane(0).List2).contains("Transparency"));
    EXPECT_EQ(selectedLines(pane(0).List2), QStringList{"Blur"});
    EXPECT_EQ(lines(pane(0).List3), QStringList{"+ Glass"});
    EXPECT_EQ(selectedLines(pane(0).List3), QStringList{"+ Glass"});
}
