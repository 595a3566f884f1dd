// The Convert window as a user drives it: opened from the button bar, a target format and the
// options chosen by mouse, a Filter Factory plug-in converted into the other pane's folder, the
// overwrite question answered by its own buttons.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

using namespace quorvane;
using namespace quorvane::journey;
namespace fx = quorvane::fixtures;

namespace {

// A Filter Factory 3.0 plug-in (57344 bytes) named "Soft Glow" with expressions of its own.
QByteArray softGlowPlugin() {
    fx::FFContent c;
    c.title = "Soft Glow";
    c.category = "Glows";
    c.copyright = "(c) Journey";
    c.author = "Tester";
    c.ctlLabel[0] = "Radius";
    c.ctlFlag[0] = 1;
    c.value = {40, 0, 0, 0, 0, 0, 0, 0};
    c.code = {"r+ctl(0)", "g/2", "b*2", "a"};
    const std::string bytes = fx::makeFFPlugin(fx::FFKind::W57344, c);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Sources as Filter Factory saves them: slider values and the four expressions, no title block.
QByteArray untitledSource(bool premiere) {
    fx::SourceContent c;
    c.titleBlock = false;
    const std::string bytes = premiere ? fx::pffSource(c, fx::LineEnd::CRLF) : fx::afsSource(c);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class ConvertJourney : public Journey {
protected:
    // The file selected and the button bar's "&Convert" clicked: the Convert window shows.
    QWidget* openConvert(const QString& file) {
        clickRow(fileView(0), rowOf(0, file));
        click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
        // Shown and given the keyboard, as the user sees it come up.
        if (!waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000))
            return nullptr;
        return window("Convert");
    }
    // The target format chosen from the window's list by mouse.
    static void chooseFormat(QWidget* convert, const QString& format) {
        auto* box = convert->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_TRUE(box);
        const int row = box->findText(format);
        ASSERT_GE(row, 0) << format.toStdString();
        if (box->currentIndex() != row) chooseInCombo(box, row);
        EXPECT_EQ(box->currentText(), format);
    }
    static void setBox(QWidget* convert, const QString& caption, bool on) {
        QCheckBox* box = nullptr;
        for (QCheckBox* c : convert->findChildren<QCheckBox*>())
            if (c->text() == caption) box = c;
        ASSERT_TRUE(box) << caption.toStdString();
        if (box->isChecked() != on) click(box);
        EXPECT_EQ(box->isChecked(), on);
    }
};

// AFS File with the filter's name as the file's name: a file of that name is already in the
// right pane's folder, so the overwrite question comes. Ignore keeps it; Overwrite replaces it.
TEST_F(ConvertJourney, PluginToAfsUnderItsFilterNameWithTheOverwriteQuestion) {
    writeFile("left/glow.8bf", softGlowPlugin());
    const QString target = writeFile("right/Soft Glow.afs", "old");
    startProgram(folder("left"), folder("right"));

    auto convertAnswering = [&](const QString& answer, bool keptNote) {
        SCOPED_TRACE(answer.toStdString());
        QWidget* convert = openConvert("glow.8bf");
        ASSERT_TRUE(convert) << "the Convert window did not show";
        chooseFormat(convert, "AFS File");
        setBox(convert, "Use Filter Name as File Name", true);
        pressKeyWhenModal("Select Folder", Qt::Key_Return); // the right pane's folder
        clickButtonWhenModal("Overwrite?", answer);
        if (keptNote) clickButtonWhenModal("not converted", "OK"); // what was not converted, and why
        click(button(convert, "Convert"));
        ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
        settle(50);
        EXPECT_FALSE(convert->isVisible()) << "Convert hides its window";
    };
    convertAnswering("Ignore", true);
    EXPECT_EQ(contents(target), "old");
    ASSERT_EQ(modalsSeen().size(), 3u);
    EXPECT_EQ(modalsSeen()[0].title, "Select Folder");
    EXPECT_EQ(modalsSeen()[1].title, "Overwrite?");
    EXPECT_TRUE(modalsSeen()[2].text.contains("Soft Glow.afs")) << modalsSeen()[2].text.toStdString();

    convertAnswering("Overwrite", false);
    ASSERT_EQ(modalsSeen().size(), 5u);
    EXPECT_EQ(modalsSeen()[4].title, "Overwrite?");
    const QByteArray afs = contents(target);
    for (const char* code : {"r+ctl(0)", "g/2", "b*2"}) EXPECT_TRUE(afs.contains(code)) << code << " in " << afs.toStdString();
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/glow.8bf")) << "the source stays";
}

// Each format the program writes, from the same plug-in, under the file's own name; the options
// not wanted are switched off by mouse. The written file reads back as the same filter's.
struct FormatCase {
    const char* format;
    const char* written; // the file the right pane's folder then holds
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format; }

class ConvertFormats : public ConvertJourney, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ConvertFormats, WritesTheChosenFormatIntoTheOtherPane) {
    writeFile("left/glow.8bf", softGlowPlugin());
    startProgram(folder("left"), folder("right"));
    QWidget* convert = openConvert("glow.8bf");
    ASSERT_TRUE(convert);
    chooseFormat(convert, GetParam().format);
    setBox(convert, "Use Filter Name as File Name", false);
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);

    QStringList names = QDir(root() + "/right").entryList(QDir::Files);
    EXPECT_EQ(names, QStringList{GetParam().written});
    const QByteArray bytes = contents(root() + "/right/" + GetParam().written);
    if (QString(GetParam().written).endsWith(".8bf")) {
        EXPECT_EQ(bytes.size(), 57344);
        EXPECT_TRUE(bytes.contains("Soft Glow"));
    } else {
        for (const char* code : {"r+ctl(0)", "g/2", "b*2"}) EXPECT_TRUE(bytes.contains(code)) << code;
    }
    // The converted file shows in the right pane.
    EXPECT_TRUE(waitFor([&] { return rowOf(1, GetParam().written) >= 0; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Formats, ConvertFormats,
                         ::testing::Values(FormatCase{"Photoshop FF Plugin", "glow.8bf"}, FormatCase{"AFS File", "glow.afs"},
                                           FormatCase{"Text File", "glow.txt"}));

// Cancel, by its button or by Esc, hides the window and converts nothing.
TEST_F(ConvertJourney, CancelByMouseOrEscConvertsNothing) {
    writeFile("left/glow.8bf", softGlowPlugin());
    startProgram(folder("left"), folder("right"));
    for (bool byEsc : {false, true}) {
        QWidget* convert = openConvert("glow.8bf");
        ASSERT_TRUE(convert);
        chooseFormat(convert, "Text File");
        if (byEsc) press(Qt::Key_Escape);
        else click(button(convert, "Cancel"));
        settle(50);
        EXPECT_FALSE(convert->isVisible()) << (byEsc ? "Esc" : "Cancel");
    }
    EXPECT_TRUE(QDir(root() + "/right").entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(modalsSeen().empty());
}

// Every target of the window's list with each kind of source, chosen and converted by mouse, every
// question answered by its own button: a format the program writes nothing in is refused the
// moment "Convert" is pressed (no folder asked, nothing written, the window stays for another
// choice); a titled filter is written; a source without a filter title is named in the summary
// with what it lacks for that target and how to give it a title.
struct TargetCase {
    const char* format;
    const char* source;  // the file converted from the left pane
    const char* written; // the file the right pane's folder then holds; null: none
    const char* told;    // words of the message shown; null: none
    const char* how;     // words of the summary's advice; null: none
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.format << " from " << c.source; }

class ConvertTargets : public ConvertJourney, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ConvertTargets, EachTargetWritesOrSaysWhyNot) {
    const TargetCase& c = GetParam();
    writeFile("left/glow.8bf", softGlowPlugin());
    writeFile("left/plain.afs", untitledSource(false));
    writeFile("left/plain.pff", untitledSource(true));
    writeFile("right/glow.prm", "kept"); // a file of a refused target's name is neither asked about nor touched
    startProgram(folder("left"), folder("right"));
    QWidget* convert = openConvert(c.source);
    ASSERT_TRUE(convert);
    chooseFormat(convert, c.format);
    const bool refused = c.written == nullptr && c.how == nullptr;
    if (!refused) pressKeyWhenModal("Select Folder", Qt::Key_Return);
    if (c.told) clickButtonWhenModal(QString::fromLatin1(c.told), "OK");
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);

    QStringList expected{"glow.prm"};
    if (c.written) expected << c.written;
    expected.sort();
    EXPECT_EQ(QDir(root() + "/right").entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(contents(root() + "/right/glow.prm"), "kept");
    ASSERT_EQ(modalsSeen().size(), (refused ? 0u : 1u) + (c.told ? 1u : 0u));
    if (c.told) {
        const SeenModal& m = modalsSeen().back();
        EXPECT_EQ(m.title, "Convert");
        EXPECT_EQ(m.buttons, QStringList{"OK"});
        EXPECT_TRUE(m.text.contains(QString::fromLatin1(c.told))) << m.text.toStdString();
        if (c.how) {
            EXPECT_TRUE(m.text.contains(QString::fromLatin1(c.how))) << m.text.toStdString();
        }
    }
    if (refused) {
        // The window stays, its list ready for another format.
        EXPECT_TRUE(convert->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), convert->findChild<QComboBox*>(QStringLiteral("Combo1")));
        press(Qt::Key_Escape);
        settle(20);
    }
    EXPECT_FALSE(convert->isVisible());
}

#define QUORVANE_NO_TITLE "this source has no filter title (Filter Factory does not save one in its .afs and .pff files)"
#define QUORVANE_TITLE_IT "double-click it to open it in the FF Editor, click the filter name, type the title and save it"
INSTANTIATE_TEST_SUITE_P(
    TargetsAndSources, ConvertTargets,
    ::testing::Values(
        TargetCase{"Photoshop FF Plugin", "glow.8bf", "glow.8bf", nullptr, nullptr},
        TargetCase{"Photoshop FF Plugin", "plain.afs", nullptr, "plain.afs: " QUORVANE_NO_TITLE ", so it cannot name a plug-in",
                   QUORVANE_TITLE_IT " from the editor's right-click menu with \"Save (Filter) As\" > \"AFS File\", then "
                                     "convert that file again"},
        TargetCase{"Photoshop FF Plugin", "plain.pff", nullptr, "plain.pff: " QUORVANE_NO_TITLE ", so it cannot name a plug-in",
                   "\"Save (Filter) As\" > \"AFS File\", then convert that file again"},
        TargetCase{"AFS File", "glow.8bf", "glow.afs", nullptr, nullptr},
        TargetCase{"AFS File", "plain.afs", nullptr,
                   "plain.afs: " QUORVANE_NO_TITLE ", so it has no title to write into an .afs file",
                   QUORVANE_TITLE_IT " from the editor's right-click menu with \"Save (Filter) As\" > \"AFS File\": that "
                                     "writes the .afs file with its title."},
        TargetCase{"AFS File", "plain.pff", nullptr,
                   "plain.pff: " QUORVANE_NO_TITLE ", so it has no title to write into an .afs file",
                   "\"AFS File\": that writes the .afs file with its title."},
        TargetCase{"Text File", "glow.8bf", "glow.txt", nullptr, nullptr},
        TargetCase{"Text File", "plain.afs", nullptr,
                   "plain.afs: " QUORVANE_NO_TITLE ", so it has no title to write into a text file",
                   QUORVANE_TITLE_IT " from the editor's right-click menu with \"Save (Filter) As\" > \"Text File\": that "
                                     "writes the text file with its title."},
        TargetCase{"Text File", "plain.pff", nullptr,
                   "plain.pff: " QUORVANE_NO_TITLE ", so it has no title to write into a text file",
                   "\"Text File\": that writes the text file with its title."},
        TargetCase{"Premiere FF Plugin", "glow.8bf", nullptr,
                   "Quorvane reads \"Premiere FF Plugin\" files but cannot write them. Nothing was converted; please "
                   "choose another output format.",
                   nullptr},
        TargetCase{"Premiere FF Plugin", "plain.afs", nullptr, "Quorvane reads \"Premiere FF Plugin\" files but cannot write them.",
                   nullptr},
        TargetCase{"Premiere TF Plugin", "glow.8bf", nullptr,
                   "Quorvane reads \"Premiere TF Plugin\" files but cannot write them. Nothing was converted; please "
                   "choose another output format.",
                   nullptr},
        TargetCase{"Premiere TF Plugin", "plain.pff", nullptr, "Quorvane reads \"Premiere TF Plugin\" files but cannot write them.",
                   nullptr},
        TargetCase{"PFF File", "glow.8bf", nullptr,
                   "Quorvane reads \"PFF File\" files but cannot write them. Nothing was converted; please choose "
                   "another output format.",
                   nullptr},
        TargetCase{"PFF File", "plain.afs", nullptr, "Quorvane reads \"PFF File\" files but cannot write them.", nullptr},
        TargetCase{"PFF File", "plain.pff", nullptr, "Quorvane reads \"PFF File\" files but cannot write them.", nullptr}));
#undef QUORVANE_NO_TITLE
#undef QUORVANE_TITLE_IT

// The help button shows the help sign; a click on it, and F1 anywhere in the window, open the
// window's help page.
TEST_F(ConvertJourney, TheHelpSignOpensTheHelpPage) {
    writeFile("left/glow.8bf", softGlowPlugin());
    startProgram(folder("left"), folder("right"));
    QWidget* convert = openConvert("glow.8bf");
    ASSERT_TRUE(convert);
    QAbstractButton* help = button(convert, "?");
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->icon().isNull()) << "a sign, not a picture";
    EXPECT_EQ(help->toolTip(), "Show Help File");
    click(help);
    ASSERT_EQ(desktop().opened.size(), 1u);
    EXPECT_TRUE(desktop().opened[0].endsWith("buttonbar_Convert.htm")) << desktop().opened[0].toStdString();
    click(convert->findChild<QComboBox*>(QStringLiteral("Combo1")));
    press(Qt::Key_Escape); // closes the list
    press(Qt::Key_F1);
    ASSERT_EQ(desktop().opened.size(), 2u);
    EXPECT_TRUE(desktop().opened[1].endsWith("buttonbar_Convert.htm"));
    EXPECT_TRUE(modalsSeen().empty());
}

// The summary of what was not converted: the heading counts in the right number ("1 of 1 file
// was", "1 of 2 files was", "2 of 2 files were") and every reason is a whole sentence.
struct SummaryCase {
    std::vector<const char*> sources; // selected in the left pane, first by a click, the others by Ctrl+click
    const char* said;                 // the summary up to the advice that follows it
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
    for (const char* s : c.sources) *os << s << ' ';
}

class ConvertSummary : public ConvertJourney, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(ConvertSummary, CountsInTheRightNumberAndEndsEachReason) {
    writeFile("left/glow.8bf", softGlowPlugin());
    writeFile("left/plain.afs", untitledSource(false));
    writeFile("left/plain.pff", untitledSource(true));
    startProgram(folder("left"), folder("right"));
    const std::vector<const char*>& sources = GetParam().sources;
    for (std::size_t i = 0; i < sources.size(); ++i)
        clickRow(fileView(0), rowOf(0, sources[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
    ASSERT_TRUE(waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000));
    QWidget* convert = window("Convert");
    chooseFormat(convert, "Photoshop FF Plugin");
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    clickButtonWhenModal("not converted", "OK");
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    ASSERT_EQ(modalsSeen().size(), 2u);
    const QString text = modalsSeen()[1].text;
    EXPECT_EQ(modalsSeen()[1].title, "Convert");
    EXPECT_EQ(text.section(QStringLiteral("\n\n"), 0, 1).toStdString(), GetParam().said);
    EXPECT_TRUE(text.section(QStringLiteral("\n\n"), 2).startsWith("To give a source its filter title")) << text.toStdString();
}

#define QUORVANE_NO_TITLE "this source has no filter title (Filter Factory does not save one in its .afs and .pff files)"
INSTANTIATE_TEST_SUITE_P(
    Counts, ConvertSummary,
    ::testing::Values(SummaryCase{{"plain.afs"},
                                  "1 of 1 file was not converted:\n\nplain.afs: " QUORVANE_NO_TITLE ", so it cannot name a plug-in."},
                      SummaryCase{{"glow.8bf", "plain.afs"},
                                  "1 of 2 files was not converted:\n\nplain.afs: " QUORVANE_NO_TITLE
                                  ", so it cannot name a plug-in."},
                      SummaryCase{{"plain.afs", "plain.pff"},
                                  "2 of 2 files were not converted:\n\nplain.afs: " QUORVANE_NO_TITLE
                                  ", so it cannot name a plug-in.\nplain.pff: " QUORVANE_NO_TITLE
                                  ", so it cannot name a plug-in."}));
#undef QUORVANE_NO_TITLE

// A library whose count promises two filters and whose one entry ends early: nothing of it can be
// written, and why is told once, in the summary, not first in an error box as well.
TEST_F(ConvertJourney, ALibraryCutShortIsToldOnce) {
    fx::FflEntry entry;
    const std::vector<std::string> entryLines = entry.lines();
    QByteArray library = "FFL1.1\r\n2\r\n";
    for (std::size_t i = 0; i < entryLines.size() / 2; ++i) library += QByteArray::fromStdString(entryLines[i]) + "\r\n";
    writeFile("left/cut.ffl", library);
    startProgram(folder("left"), folder("right"));
    QWidget* convert = openConvert("cut.ffl");
    ASSERT_TRUE(convert);
    chooseFormat(convert, "Text File");
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    clickButtonWhenModal("not converted", "OK");
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);
    ASSERT_EQ(modalsSeen().size(), 2u) << "the error was shown more than once";
    EXPECT_EQ(modalsSeen()[1].title, "Convert");
    EXPECT_EQ(modalsSeen()[1].text.toStdString(),
              "1 of 1 file was not converted:\n\ncut.ffl: 0 of its 2 filters were written. Input past end of file: the "
              "library ends inside an entry.");
    EXPECT_TRUE(QDir(root() + "/right").entryList(QDir::Files).isEmpty());
}

// Libraries that are none, or that end early: each is told once, in the summary at the end, by its
// name, and no box comes before it. An empty file named .ffl is no library; one that ends before
// the count its second line states, inside an entry, between two entries or right after the count
// line, says how many of its filters were written.
struct LibraryCase {
    const char* what;
    QByteArray library;
    const char* said;      // the summary
    QStringList written;   // the files the right pane's folder then holds
};

void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.what; }

class ConvertLibraries : public ConvertJourney, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(ConvertLibraries, EachIsToldOnceByItsName) {
    const LibraryCase& c = GetParam();
    writeFile("left/pack.ffl", c.library);
    startProgram(folder("left"), folder("right"));
    QWidget* convert = openConvert("pack.ffl");
    ASSERT_TRUE(convert);
    chooseFormat(convert, "Text File");
    pressKeyWhenModal("Select Folder", Qt::Key_Return);
    clickButtonWhenModal(QString::fromLatin1(c.said), "OK");
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);
    ASSERT_EQ(modalsSeen().size(), 2u) << "the library was told of more than once";
    EXPECT_EQ(modalsSeen()[1].title, "Convert");
    EXPECT_EQ(modalsSeen()[1].text.toStdString(), c.said);
    EXPECT_EQ(QDir(root() + "/right").entryList(QDir::Files, QDir::Name), c.written);
}

namespace {
// A library whose count line says three and whose third entry ends after its title line.
QByteArray cutAfterTwoOfThree() {
    fx::FflEntry a, b;
    a.fileName = "A.8bf";
    b.fileName = "B.8bf";
    std::string bytes = fx::makeFfl({a, b}, "FFL1.1", "3");
    for (std::size_t i = 0; i < 3; ++i) bytes += a.lines()[i] + "\r\n";
    return QByteArray::fromStdString(bytes);
}
// A library whose count line says three and that ends after its first whole entry.
QByteArray oneWholeEntryOfThree() {
    fx::FflEntry a;
    a.fileName = "A.8bf";
    return QByteArray::fromStdString(fx::makeFfl({a}, "FFL1.1", "3"));
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Libraries, ConvertLibraries,
    ::testing::Values(LibraryCase{"an empty file", QByteArray(),
                                  "1 of 1 file was not converted:\n\npack.ffl: not a Filter Factory library.", {}},
                      LibraryCase{"two of three filters written", cutAfterTwoOfThree(),
                                  "1 library was converted only in part:\n\npack.ffl: 2 of its 3 filters were written. "
                                  "Input past end of file: the library ends inside an entry.",
                                  {"A.txt", "B.txt"}},
                      LibraryCase{"one whole entry of three", oneWholeEntryOfThree(),
                                  "1 library was converted only in part:\n\npack.ffl: 1 of its 3 filters was written. "
                                  "Input past end of file: the library ends after 1 whole entry.",
                                  {"A.txt"}},
                      LibraryCase{"its count line and no entry", "FFL1.1\r\n3\r\n",
                                  "1 of 1 file was not converted:\n\npack.ffl: 0 of its 3 filters were written. "
                                  "Input past end of file: the library ends after its count line.",
                                  {}}));

// "Automatically create sub folder(s)" ticked in the folder chooser: each library goes into a
// folder of its own name. Libraries that end before their count are told once, each by its name;
// the folder made for one of which nothing was written is gone, a folder of that name that was
// there before stays, and the folder holding what was written stays.
TEST_F(ConvertJourney, AutoSubFoldersLeaveNoEmptyFolderOfTheirOwnBehind) {
    writeFile("left/bare.ffl", "FFL1.1\r\n3\r\n");
    writeFile("left/cut.ffl", oneWholeEntryOfThree());
    writeFile("left/kept.ffl", "FFL1.1\r\n  2\r\n");
    folder("right/kept");
    startProgram(folder("left"), folder("right"));
    clickRow(fileView(0), rowOf(0, "bare.ffl"));
    clickRow(fileView(0), rowOf(0, "cut.ffl"), Qt::ControlModifier);
    clickRow(fileView(0), rowOf(0, "kept.ffl"), Qt::ControlModifier);
    click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
    ASSERT_TRUE(waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000));
    QWidget* convert = window("Convert");
    chooseFormat(convert, "Text File");
    whenModal("Select Folder", [](QWidget* chooser) {
        QCheckBox* sub = nullptr;
        for (QCheckBox* c : chooser->findChildren<QCheckBox*>())
            if (c->text() == "Automatically create sub folder(s)") sub = c;
        if (!sub || !sub->isVisible()) return ADD_FAILURE() << "no sub folder box shown";
        if (!sub->isChecked()) click(sub);
        EXPECT_TRUE(sub->isChecked());
        press(Qt::Key_Return);
    });
    const std::string said =
        "2 of 3 files were not converted:\n\n"
        "bare.ffl: 0 of its 3 filters were written. Input past end of file: the library ends after its count line.\n"
        "kept.ffl: 0 of its 2 filters were written. Input past end of file: the library ends after its count line.\n\n"
        "1 library was converted only in part:\n\n"
        "cut.ffl: 1 of its 3 filters was written. Input past end of file: the library ends after 1 whole entry.";
    clickButtonWhenModal(QString::fromStdString(said), "OK");
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);
    ASSERT_EQ(modalsSeen().size(), 2u) << "a library was told of more than once";
    EXPECT_EQ(modalsSeen()[1].title, "Convert");
    EXPECT_EQ(modalsSeen()[1].text.toStdString(), said);
    const QStringList there = QDir(root() + "/right").entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(there.join(u' ').toStdString(), "cut kept");
    EXPECT_EQ(QDir(root() + "/right/cut").entryList(QDir::Files), QStringList{"A.txt"});
    EXPECT_TRUE(QDir(root() + "/right/kept").isEmpty()) << "the folder that was there before is kept as it was";
    // The right pane shows the folders as they are now.
    EXPECT_TRUE(waitFor([&] { return rowOf(1, "cut") >= 0; }, 3000));
    EXPECT_GE(rowOf(1, "kept"), 0);
    EXPECT_LT(rowOf(1, "bare"), 0);
}

// "Macintosh FF (Mac Binary)" chosen in the Preferences, and four plug-ins converted: with a
// MacBinary Filter Factory plug-in chosen in the template box (by "Browse" and the file dialog),
// Convert writes the Macintosh form of each from it; without one, what to choose is said once,
// when "Convert" is pressed, before any folder is asked, and the window stays for "Output
// Settings".
struct MacCase {
    const char* name;
    bool macTemplate; // a MacBinary plug-in is chosen in the template box first
};

void PrintTo(const MacCase& c, std::ostream* os) { *os << c.name; }

class ConvertMacintosh : public ConvertJourney, public ::testing::WithParamInterface<MacCase> {};

TEST_P(ConvertMacintosh, UsesTheChosenMacBinaryTemplateOrSaysWhatToChooseOnce) {
    const QStringList plugins{"glow1.8bf", "glow2.8bf", "glow3.8bf", "glow4.8bf"};
    for (const QString& name : plugins) writeFile("left/" + name, softGlowPlugin());
    fx::FFContent content = fx::sentinelContent(fx::FFKind::Mac99712);
    content.showDialog = 1;
    const QString macTemplate =
        writeFile("templates/mac.bin", QByteArray::fromStdString(fx::makeFFPlugin(fx::FFKind::Mac99712, content)));
    startProgram(folder("left"), folder("right"));

    whenModal("Preferences", [&](QWidget* prefs) {
        auto* tabs = prefs->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        if (!tabs) return ADD_FAILURE() << "no pages";
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == "FF/TF") click(bar, bar->tabRect(i).center());
        if (GetParam().macTemplate) {
            whenModal("Choose Photoshop Filter Factory plugin", [&](QWidget* dialog) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name) return ADD_FAILURE() << "no file name box";
                if (QApplication::focusWidget() != name) click(name);
                press(Qt::Key_A, Qt::ControlModifier);
                type(macTemplate);
                press(Qt::Key_Return);
            });
            click(prefs->findChild<QAbstractButton*>(QStringLiteral("Command2_1")));
            settle(50);
        }
        auto* mac = prefs->findChild<QRadioButton*>(QStringLiteral("Option4_3"));
        if (!mac) return ADD_FAILURE() << "no Macintosh option";
        EXPECT_EQ(mac->text(), "Macintosh FF (Mac Binary)");
        // On its round button, where a hand clicks it.
        QStyleOptionButton option;
        option.initFrom(mac);
        click(mac, mac->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, mac).center());
        EXPECT_TRUE(mac->isChecked());
        click(button(prefs, "Ok"));
    });
    chooseMenu(&mainWindow(), "File", "Preferences...");
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));

    for (int i = 0; i < plugins.size(); ++i)
        clickRow(fileView(0), rowOf(0, plugins[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
    ASSERT_TRUE(waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000));
    QWidget* convert = window("Convert");
    chooseFormat(convert, "Photoshop FF Plugin");
    const std::size_t before = modalsSeen().size();
    const std::string whatToChoose =
        "\"Macintosh FF (Mac Binary)\" writes a copy of a MacBinary Filter Factory plug-in, and Quorvane has none of "
        "its own: in the Preferences (FF/TF, \"Photoshop FF Compilation\"), choose a MacBinary Filter Factory plug-in "
        "(a .bin file) in the template box with \"Browse\", and then the option beside the template box or \"Macintosh "
        "FF (Mac Binary)\".";
    if (GetParam().macTemplate) pressKeyWhenModal("Select Folder", Qt::Key_Return);
    else clickButtonWhenModal(QString::fromStdString(whatToChoose), "OK");
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    settle(50);
    const QStringList written = QDir(root() + "/right").entryList(QDir::Files, QDir::Name);
    if (GetParam().macTemplate) {
        EXPECT_EQ(written, (QStringList{"glow1.bin", "glow2.bin", "glow3.bin", "glow4.bin"}));
        EXPECT_EQ(contents(root() + "/right/glow1.bin").size(), 99712);
        EXPECT_TRUE(contents(root() + "/right/glow1.bin").contains("SoftGlow")); // the Macintosh title has no blanks
        EXPECT_EQ(modalsSeen().size(), before + 1) << "only the folder was asked";
        EXPECT_FALSE(convert->isVisible());
    } else {
        EXPECT_TRUE(written.isEmpty());
        ASSERT_EQ(modalsSeen().size(), before + 1) << "what to choose was said more than once";
        EXPECT_EQ(modalsSeen().back().title, "Convert");
        EXPECT_EQ(modalsSeen().back().text.toStdString(),
                  whatToChoose + "\n\nNothing was converted. \"Output Settings\" opens the Preferences' FF/TF page.");
        EXPECT_EQ(modalsSeen().back().buttons, QStringList{"OK"});
        EXPECT_TRUE(convert->isVisible()) << "the window stays for \"Output Settings\"";
        press(Qt::Key_Escape);
        settle(20);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, ConvertMacintosh,
                         ::testing::Values(MacCase{"with a MacBinary template", true}, MacCase{"without a template", false}));

// The summary comes right after the Convert window hid itself to convert (no folder is asked
// for: the passive pane's folder is the target), before the window manager has handed the
// keyboard on: it belongs to the main window, which the Convert window belongs to. The window
// system is told so, and the box shows the main window's icon.
TEST_F(ConvertJourney, TheSummaryBelongsToTheMainWindow) {
    writeFile("left/plain.afs", untitledSource(false));
    presetting(QStringLiteral("Settings"), QStringLiteral("PassivePaneFolder"), QStringLiteral("1"));
    startProgram(folder("left"), folder("right"));
    QWidget* convert = openConvert("plain.afs");
    ASSERT_TRUE(convert);
    chooseFormat(convert, "Photoshop FF Plugin");
    bool asked = false;
    whenModal("not converted", [&](QWidget* box) {
        asked = true;
        QWidget* parent = box->parentWidget();
        EXPECT_EQ(parent ? parent->window() : nullptr, &mainWindow()) << "it is no window's child";
        EXPECT_EQ(toldOwner(box), &mainWindow()) << "the window system was not told it belongs to the main window";
        EXPECT_EQ(box->windowIcon().cacheKey(), mainWindow().windowIcon().cacheKey()) << "it shows another icon";
        click(button(box, "OK"));
    });
    click(button(convert, "Convert"));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000));
    EXPECT_TRUE(asked);
}
