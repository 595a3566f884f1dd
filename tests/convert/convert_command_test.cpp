#include "convert_fixture.h"
#include "ffformats/readers.h"
#include "ffformats/write8bf.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"
#include "support/pe_fixtures.h"

#include <QTest>

using namespace quorvane;
using namespace quorvane::test;
namespace fx = quorvane::fixtures;

namespace {

const std::string kText = "Filename: Glow.8bf\nCategory: Glows\nTitle: Glow\nR:r\nG:g\nB:b\n";

class ConvertBatch : public ConvertFixture {
protected:
    void SetUp() override {
        ConvertFixture::SetUp();
        put(src() + "/Plug.8bf", fx::makeFFPlugin(fx::FFKind::W57344, fx::sentinelContent(fx::FFKind::W57344)));
        put(src() + "/Src.afs", fx::afsSource(fx::SourceContent{}, fx::LineEnd::CRLF));
        put(src() + "/Text.txt", kText);
    }
    int overwriteQuestions() const {
        return static_cast<int>(std::count(fakes.dialogs.titles.begin(), fakes.dialogs.titles.end(), QStringLiteral("Overwrite?")));
    }
};

} // namespace

TEST_F(ConvertBatch, ASelectionIsConvertedIntoThePassivePaneAndAskedAboutOnTheNextRun) {
    select({"Plug.8bf", "Src.afs", "Text.txt"});
    ConvertRun run = convert(ff::DestAFS);
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(run.written, 3);
    EXPECT_EQ(names(dst()), (QStringList{"Glow.afs", "Plug.afs", "Src.afs"}));
    EXPECT_EQ(passiveRows(), (QStringList{"Glow.afs", "Plug.afs", "Src.afs"})); // the pane was refreshed
    EXPECT_EQ(status, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}, {0, 0}}));
    EXPECT_EQ(staleCatalogues.folders, QStringList{panes->pane(1)->folderPath()});
    ff::FilterRecord back;
    ASSERT_TRUE(ff::ReadAFS(dst().toStdString(), "Plug.afs", back, {}));
    EXPECT_EQ(back.Title, "T57344");
    EXPECT_TRUE(dialog->isHidden());

    // Again: the first existing target is asked about; "Ignore All" skips the rest without asking.
    put(dst() + "/Plug.afs", "old");
    QStringList shown;
    answerOverwrite(ff::IgnoreAll, &shown);
    fakes.messages.expect(AnsOK, "3 of 3 files were not converted");
    run = convert(ff::DestAFS);
    EXPECT_TRUE(fakes.messages.shown.at(0).text.contains("Plug.8bf: \"Plug.afs\" is already in the target folder and was kept"))
        << fakes.messages.shown.at(0).text.toStdString();
    EXPECT_EQ(run.written, 0);
    EXPECT_EQ(overwriteQuestions(), 1);
    EXPECT_EQ(get(dst() + "/Plug.afs"), "old");
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(dst() + "/Plug.afs  (3 bytes, ")) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].endsWith(" ?"));
    EXPECT_EQ(shown[1], "With: ");
    EXPECT_TRUE(shown[2].startsWith(src() + "/Plug.8bf  (57344 bytes, ")) << shown[2].toStdString();
    EXPECT_TRUE(shown[2].endsWith(") ?"));

    // The next command asks again: the answer for all files ended with the last one.
    answerOverwrite(ff::OverwriteOne);
    answerOverwrite(ff::OverwriteAll);
    run = convert(ff::DestAFS);
    EXPECT_EQ(run.written, 3);
    EXPECT_EQ(overwriteQuestions(), 3);
    EXPECT_NE(get(dst() + "/Plug.afs"), "old");
    EXPECT_EQ(overwrite.checker.remembered(), 0);
}

// Every selected file of which nothing was written is counted and named with its reason at the
// end: sources no reader took, and a write the writer refused through the error question, whether
// the user went on (Yes) or ended the batch there (No, the files after it never reached).
TEST_F(ConvertBatch, TheSummaryNamesEveryFileNotWrittenWithItsReason) {
    fx::SourceContent plain;
    plain.titleBlock = false;
    put(src() + "/Plain.afs", fx::afsSource(plain));
    put(src() + "/Notes.txt", "just some notes\n");
    put(src() + "/Long.txt", "Category: Glows\nTitle: " + std::string(60, 'L') + "\nR:r\nG:g\nB:b\n");
    select({"Long.txt", "Notes.txt", "Plain.afs", "Text.txt"});
    fakes.messages.expect(AnsYes, "The title is longer than the 50 characters its field holds (60 characters).");
    fakes.messages.expect(AnsOK, "3 of 4 files were not converted");
    ConvertRun run = convert(ff::DestPlugin);
    EXPECT_EQ(run.skipped, 2);
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.written, 1);
    EXPECT_EQ(names(dst()), QStringList{"Glow.8bf"});
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[1].title, "Convert");
    EXPECT_EQ(fakes.messages.shown[1].text.toStdString(),
              "3 of 4 files were not converted:\n\n"
              "Long.txt: The title is longer than the 50 characters its field holds (60 characters).\n"
              "Notes.txt: the text holds no red expression.\n"
              "Plain.afs: this source has no filter title (Filter Factory does not save one in its .afs and .pff "
              "files), so it cannot name a plug-in.\n\n"
              "To give a source its filter title, double-click it to open it in the FF Editor, click the filter name, "
              "type the title and save it from the editor's right-click menu with \"Save (Filter) As\" > \"AFS "
              "File\", then convert that file again (or choose \"Photoshop Plugin\" there to write the plug-in at "
              "once).");

    fakes.messages.shown.clear();
    QFile::remove(dst() + "/Glow.8bf");
    fakes.messages.expect(AnsNo, "Continue anyway?");
    fakes.messages.expect(AnsOK);
    run = convert(ff::DestPlugin);
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(names(dst()).isEmpty());
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[1].text.toStdString(),
              "4 of 4 files were not converted:\n\n"
              "Long.txt: The title is longer than the 50 characters its field holds (60 characters).\n"
              "Notes.txt: the conversion was stopped before it was written.\n"
              "Plain.afs: the conversion was stopped before it was written.\n"
              "Text.txt: the conversion was stopped before it was written.");
}

// Options with which no plug-in can be written, whatever the filter: "Encrypted" with the built-in
// template (a plug-in nothing reads back), "Macintosh FF (Mac Binary)" with no MacBinary plug-in
// chosen. The writer's refusal, with what to do instead, is told once when "Convert" is pressed,
// however many files are selected: no folder is asked, nothing is written, and the window stays
// for "Output Settings".
TEST_F(ConvertBatch, OptionsNoPluginCanBeWrittenWithAreToldOnceBeforeAnything) {
    put(src() + "/Two.txt", "Category: Glows\nTitle: Two\nR:r\nG:g\nB:b\n");
    fx::FflEntry entry;
    put(src() + "/Pack.ffl", fx::makeFfl({entry, entry}));
    prefs->setPassivePaneFolder(false); // the folder chooser would come first for a batch
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string why;
    };
    const Case cases[] = {
        {"Encrypted", [this] { prefs->setEncrypt(0, true); }, ff::kEncryptedNeedsFFTemplate},
        {"Macintosh without a MacBinary plug-in", [this] {
             prefs->setEncrypt(0, false);
             prefs->setTemplateOption(MacBinary);
         }, ff::kMacTemplateText},
    };
    dialog->showWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        select({"Pack.ffl", "Plug.8bf", "Src.afs", "Text.txt", "Two.txt"});
        fakes.messages.shown.clear();
        fakes.messages.expect(AnsOK);
        const ConvertRun run = convert(ff::DestPlugin);
        EXPECT_FALSE(run.ran);
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].title, "Convert");
        EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
                  c.why + "\n\nNothing was converted. \"Output Settings\" opens the Preferences' FF/TF page.");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(names(dst()).isEmpty());
        EXPECT_TRUE(fakes.dialogs.titles.empty());
        EXPECT_TRUE(status.empty());
    }
}

// A filter without a category or without a title is written by no target: the Plugin View
// would list the file under "[Unknown]" or not at all. The question and the summary say why.
TEST_F(ConvertBatch, AFilterWithoutCategoryOrTitleIsWrittenByNoTarget) {
    put(src() + "/Nocat.txt", "Title: Glow\nR:r\nG:g\nB:b\n");
    put(src() + "/Notitle.txt", "Category: Glows\nR:r\nG:g\nB:b\n");
    for (const ff::DestType dest : {ff::DestPlugin, ff::DestAFS, ff::DestText}) {
        SCOPED_TRACE(dest);
        select({"Nocat.txt", "Notitle.txt"});
        fakes.messages.expect(AnsYes, "The filter has no category");
        fakes.messages.expect(AnsYes, "The filter has no title");
        fakes.messages.expect(AnsOK, "2 of 2 files were not converted");
        const ConvertRun run = convert(dest);
        EXPECT_EQ(run.written, 0);
        EXPECT_EQ(run.failed, 2);
        EXPECT_TRUE(names(dst()).isEmpty());
        EXPECT_TRUE(fakes.messages.script.empty());
    }
}

// A title longer than its field: the question says that this file (or this filter of a library)
// is skipped and that Yes goes on with the others, which it then does.
TEST_F(ConvertBatch, TheTitleQuestionSaysWhatIsSkippedAndThatYesGoesOn) {
    put(src() + "/Long.txt", "Category: Glows\nTitle: " + std::string(60, 'L') + "\nR:r\nG:g\nB:b\n");
    fx::FflEntry fits, tooLong;
    fits.fileName = "Fits.8bf";
    tooLong.fileName = "Long.8bf";
    tooLong.title = std::string(60, 'T');
    put(src() + "/Pack.ffl", fx::makeFfl({tooLong, fits}));
    select({"Long.txt", "Pack.ffl", "Text.txt"});
    fakes.messages.expect(AnsYes, "Long.txt is skipped");
    fakes.messages.expect(AnsYes, "This filter of Pack.ffl is skipped");
    fakes.messages.expect(AnsOK, "1 of 3 files was not converted");
    const ConvertRun run = convert(ff::DestPlugin);
    EXPECT_EQ(run.failed, 2);
    EXPECT_EQ(run.written, 2);
    EXPECT_EQ(names(dst()), (QStringList{"Fits.8bf", "Glow.8bf"}));
    ASSERT_EQ(fakes.messages.shown.size(), 3u);
    EXPECT_EQ(fakes.messages.shown[0].title, "An error occured, but don't panik!");
    EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
              "Quov Error 380: The title is longer than the 50 characters its field holds (60 characters).\n\n"
              "Long.txt is skipped. Yes goes on with the other files, No stops the conversion.\n\n"
              "Continue anyway?");
    EXPECT_EQ(fakes.messages.shown[1].text.toStdString(),
              "Quov Error 380: The title is longer than the 50 characters its field holds (60 characters).\n\n"
              "This filter of Pack.ffl is skipped. Yes goes on with the library's other filters and the other "
              "files, No stops the conversion.\n\n"
              "Continue anyway?");
}

// With a plug-in made by Filter Factory 3.0 named as the template in the Preferences, the
// conversion takes the rooms of its name and category properties: a longer title is refused by
// name and limit, and only the filters that fit are written.
TEST_F(ConvertBatch, ARealTemplateRefusesTitlesLongerThanItsNameField) {
    put(src() + "/Real30.8bf", fx::makeFilterFactory30().pe.bytes);
    prefs->addTemplate(0, src() + "/Real30.8bf");
    prefs->setTemplateOption(UserTemplate);
    put(src() + "/Long.txt", "Filename: Long.8bf\nCategory: Glows\nTitle: " + std::string(35, 'L') + "\nR:r\nG:g\nB:b\n");
    put(src() + "/Fits.txt", "Filename: Fits.8bf\nCategory: Glows\nTitle: " + std::string(34, 'F') + "\nR:r\nG:g\nB:b\n");
    select({"Fits.txt", "Long.txt"});
    fakes.messages.expect(AnsYes, "The title is longer than the 34 characters its field holds (35 characters).");
    fakes.messages.expect(AnsOK, "Long.txt: The title is longer than the 34 characters its field holds (35 characters).");
    const ConvertRun run = convert(ff::DestPlugin);
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.written, 1);
    EXPECT_EQ(names(dst()), QStringList{"Fits.8bf"});
}

TEST_F(ConvertBatch, TheFolderChooserDecidesTheTargetAndCancelConvertsNothing) {
    prefs->setPassivePaneFolder(false);
    QDir().mkpath(root.filePath("chosen"));
    select({"Text.txt"});
    std::vector<bool> boxes;
    links.choose = [&](bool box) {
        boxes.push_back(box);
        return FolderChoice{}; // Cancel
    };
    EXPECT_FALSE(convert(ff::DestText).ran);
    EXPECT_TRUE(names(dst()).isEmpty());

    links.choose = [&](bool box) {
        boxes.push_back(box);
        return FolderChoice{root.filePath("chosen"), false};
    };
    EXPECT_EQ(convert(ff::DestText).written, 1);
    EXPECT_EQ(names(root.filePath("chosen")), QStringList{"Glow.txt"});
    EXPECT_EQ(boxes, (std::vector<bool>{true, true})); // the files branch offers the sub folder box
}

TEST_F(ConvertBatch, LibrariesGoIntoAFolderOfTheirOwnWhenAsked) {
    prefs->setPassivePaneFolder(false);
    fx::FflEntry a, b;
    a.fileName = "../A.8bf";
    b.fileName = "B.8bf";
    put(src() + "/Pack.ffl", fx::makeFfl({a, b}));
    put(src() + "/Bad.ffl", "FFL2.0\r\n0\r\n");
    bool boxShown = false;
    links.choose = [&](bool box) {
        boxShown = box;
        return FolderChoice{dst(), true};
    };
    select({"Bad.ffl", "Pack.ffl"});
    fakes.messages.expect(AnsOK, "1 of 2 files was not converted:\n\nBad.ffl: not a Filter Factory library.");
    const ConvertRun run = convert(ff::DestText);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(run.written, 2);
    EXPECT_EQ(fakes.messages.shown.size(), 1u) << "a library that is none is told once, in the summary";
    EXPECT_EQ(names(dst() + "/Pack"), (QStringList{"A.txt", "B.txt"}));
    EXPECT_FALSE(QDir(dst() + "/Bad").exists());
    EXPECT_EQ(labels, (QStringList{"", " 1 of  2", " 2 of  2", ""}));
}

// Libraries cut short: one after two of its three filters were written, one before any. Each is
// told once, in the summary at the end, by its name: the one written in part with how many of its
// filters were written, the other among the files not converted. No box comes before it.
TEST_F(ConvertBatch, ALibraryCutShortIsNamedOnceWithWhatWasWritten) {
    fx::FflEntry a, b;
    a.fileName = "A.8bf";
    b.fileName = "B.8bf";
    // The library's count says three; its third entry ends after its title line.
    std::string cut = fx::makeFfl({a, b}, "FFL1.1", "3");
    for (std::size_t i = 0; i < 3; ++i) cut += a.lines()[i] + "\r\n";
    put(src() + "/Cut.ffl", cut);
    // The count says two; the first entry ends after ten of its lines.
    std::string early = fx::makeFfl({}, "FFL1.1", "2");
    for (std::size_t i = 0; i < 10; ++i) early += a.lines()[i] + "\r\n";
    put(src() + "/Early.ffl", early);
    select({"Cut.ffl", "Early.ffl", "Text.txt"});
    fakes.messages.expect(AnsOK);
    const ConvertRun run = convert(ff::DestText);
    EXPECT_EQ(run.written, 3);
    EXPECT_EQ(names(dst()), (QStringList{"A.txt", "B.txt", "Glow.txt"}));
    ASSERT_EQ(fakes.messages.shown.size(), 1u) << "the error was shown more than once";
    EXPECT_EQ(fakes.messages.shown[0].title, "Convert");
    EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
              "1 of 3 files was not converted:\n\n"
              "Early.ffl: 0 of its 2 filters were written. Input past end of file: the library ends inside an "
              "entry.\n\n"
              "1 library was converted only in part:\n\n"
              "Cut.ffl: 2 of its 3 filters were written. Input past end of file: the library ends inside an entry.");
}

TEST_F(ConvertBatch, EscStopsTheBatchAfterTheItemInWork) {
    select({"Plug.8bf", "Src.afs", "Text.txt"});
    links.display = [this](int current, int total) {
        status.emplace_back(current, total);
        if (current == 1) QTest::keyClick(panes->pane(0)->ListView1->details(), Qt::Key_Escape);
    };
    fakes.messages.expect(AnsOK, "2 of 3 files were not converted:\n\n"
                                 "Src.afs: the conversion was stopped before it was written.\n"
                                 "Text.txt: the conversion was stopped before it was written.");
    const ConvertRun run = convert(ff::DestAFS);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(names(dst()), QStringList{"Plug.afs"});
    EXPECT_EQ(status, (std::vector<std::pair<int, int>>{{1, 3}, {0, 0}}));
    EXPECT_EQ(staleCatalogues.folders, QStringList{panes->pane(1)->folderPath()}); // the end of a batch, however it ends
}

TEST_F(ConvertBatch, AFailedWriteIsReportedAndTheUserChoosesWhetherToGoOn) {
    QDir().mkpath(dst() + "/Plug.afs"); // a folder stands where the file would go
    select({"Plug.8bf", "Src.afs"});
    fakes.messages.expect(AnsYes, "Continue anyway?");
    fakes.messages.expect(AnsOK, "1 of 2 files was not converted:\n\nPlug.8bf: ");
    ConvertRun run = convert(ff::DestAFS);
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.written, 1);
    EXPECT_EQ(fakes.messages.shown.at(0).title, "An error occured, but don't panik!");
    QFile::remove(dst() + "/Src.afs");
    fakes.messages.expect(AnsNo);
    fakes.messages.expect(AnsOK, "2 of 2 files were not converted");
    run = convert(ff::DestAFS);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(QFile::exists(dst() + "/Src.afs"));
}

// A target nothing can be written in is refused when "Convert" is pressed, before anything is
// done: the message names the format, no folder chooser or overwrite question comes, nothing is
// written, and the window stays open for another choice.
TEST_F(ConvertBatch, TargetsWithoutAWriterAreRefusedWithoutAQuestion) {
    select({"Text.txt"});
    put(dst() + "/Glow.prm", "x");
    prefs->setPassivePaneFolder(false); // the folder chooser would come first for any other target
    dialog->showWindow();
    for (int dest : {ff::DestPremiere, ff::DestTransition, ff::DestPFF}) {
        fakes.messages.expect(AnsOK, "cannot write them");
        convert(dest);
        ASSERT_FALSE(fakes.messages.shown.empty());
        EXPECT_EQ(fakes.messages.shown.back().text,
                  QStringLiteral("Quorvane reads \"%1\" files but cannot write them. Nothing was converted; please "
                                 "choose another output format.")
                      .arg(QString::fromLatin1(ff::kDestTypeNames[dest])));
        EXPECT_TRUE(dialog->isVisible()) << dest;
    }
    EXPECT_EQ(names(dst()), QStringList{"Glow.prm"});
    EXPECT_TRUE(fakes.dialogs.titles.empty());
    EXPECT_TRUE(status.empty());
}

// A source without a filter title of its own (an .afs or .pff as Filter Factory saves it, an .ffx
// titled only by its file name) is skipped for every target; the summary says what it lacks in the
// chosen target's words and, once, how to give it a title in the editor.
TEST_F(ConvertBatch, AnUntitledSourceIsToldInTheTargetsWordsWithHowToTitleIt) {
    fx::SourceContent plain;
    plain.titleBlock = false;
    put(src() + "/Plain.afs", fx::afsSource(plain));
    put(src() + "/Plain.pff", fx::pffSource(plain, fx::LineEnd::CRLF));
    fx::FfxContent named;
    named.title = "Named.ffx";
    put(src() + "/Named.ffx", fx::makeFfx(named));
    const QString lacks = "this source has no filter title (Filter Factory does not save one in its .afs and .pff files)";
    const QString steps = "To give a source its filter title, double-click it to open it in the FF Editor, click the "
                          "filter name, type the title and save it from the editor's right-click menu with \"Save "
                          "(Filter) As\" > ";
    struct Case {
        int dest;
        const char* meaning;
        QString remedy;
    };
    const Case cases[] = {
        {ff::DestPlugin, ", so it cannot name a plug-in",
         steps + "\"AFS File\", then convert that file again (or choose \"Photoshop Plugin\" there to write the "
                 "plug-in at once)."},
        {ff::DestAFS, ", so it has no title to write into an .afs file",
         steps + "\"AFS File\": that writes the .afs file with its title."},
        {ff::DestText, ", so it has no title to write into a text file",
         steps + "\"Text File\": that writes the text file with its title."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ff::kDestTypeNames[c.dest]);
        select({"Named.ffx", "Plain.afs", "Plain.pff"});
        fakes.messages.shown.clear();
        fakes.messages.expect(AnsOK, "3 of 3 files were not converted");
        const ConvertRun run = convert(c.dest);
        EXPECT_EQ(run.skipped, 3);
        EXPECT_TRUE(names(dst()).isEmpty());
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
                  ("3 of 3 files were not converted:\n\n"
                   "Named.ffx: the filter has no title but its file name" + QString(c.meaning) + ".\n" +
                   "Plain.afs: " + lacks + c.meaning + ".\n" +
                   "Plain.pff: " + lacks + c.meaning + ".\n\n" + c.remedy)
                      .toStdString());
    }

    // A picture given a source's ending is no source: said so, and no title would help it.
    put(src() + "/Picture.afs", fx::pngStart());
    select({"Picture.afs"});
    fakes.messages.shown.clear();
    fakes.messages.expect(AnsOK, "1 of 1 file was not converted");
    convert(ff::DestAFS);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
              "1 of 1 file was not converted:\n\n"
              "Picture.afs: not a Filter Factory source: the file holds binary data, not text.");
}

TEST_F(ConvertBatch, TheFflViewConvertsOnlyTheClipboard) {
    select({"Text.txt"});
    state.ViewMode[0] = 3;
    EXPECT_FALSE(convert(ff::DestText).ran);
    clipboard = QString::fromStdString(kText);
    EXPECT_EQ(convert(ff::DestText, true).written, 1);
}

TEST_F(ConvertBatch, FilterNamesKeepTheirBlanksForFiles) {
    put(src() + "/Text.txt", "Category: Glows\nTitle: Soft Glow 2.0\nR:r\nG:g\nB:b\n");
    select({"Text.txt"});
    EXPECT_EQ(convert(ff::DestAFS, false, true).written, 1);
    EXPECT_EQ(names(dst()), QStringList{"Soft Glow 20.afs"});
}

TEST_F(ConvertFixture, TheClipboardConvertsWithoutAWorkingFile) {
    const QStringList programFiles = names(fakes.folder.userDir());
    // An empty clipboard touches nothing and keeps the box on.
    dialog->Check1->setChecked(true);
    EXPECT_FALSE(convert(ff::DestAFS, true).ran);
    EXPECT_TRUE(dialog->Check1->isChecked());

    clipboard = "Category: Glows\nTitle: Soft Glow 2.0\nR:r+1\nG:g\nB:b\nA:a"; // LF only, as the clipboard gives it
    ConvertRun run = convert(ff::DestAFS, true, true);
    EXPECT_EQ(run.written, 1);
    EXPECT_EQ(names(dst()), QStringList{"SoftGlow20.afs"});
    EXPECT_FALSE(dialog->Check1->isChecked());
    EXPECT_TRUE(staleCatalogues.folders.empty()); // not after a clipboard conversion

    // Cancel in the question: nothing written, the box stays on, no file left behind.
    QStringList shown;
    answerOverwrite(ff::OverwriteCancel, &shown);
    run = convert(ff::DestAFS, true, true);
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(dialog->Check1->isChecked());
    EXPECT_TRUE(shown.value(0).endsWith(") ?"));
    EXPECT_EQ(shown.value(1), "<hidden>");
    EXPECT_EQ(shown.value(2), "<hidden>");
    EXPECT_EQ(names(fakes.folder.userDir()), programFiles);

    // A text that is no filter converts nothing; a malformed one says why.
    clipboard = "hello";
    EXPECT_EQ(convert(ff::DestAFS, true).written, 0);
    clipboard = "val[0]: 999\nR:r\nG:g\nB:b\n";
    fakes.messages.expect(AnsOK, "Quov Error 6");
    EXPECT_EQ(convert(ff::DestAFS, true).written, 0);
}
