// Saving the editor's filter, emptying the editor and random slider values, on real folders.
#include "editor_fixture.h"

#include "ffeditor/model/saving.h"
#include "ffformats/dispatch.h"
#include "ffformats/overwrite.h"
#include "imaging/picturebox.h"
#include "program/catalogue.h"
#include "program/folderchooser.h"
#include "support/pe_fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace quorvane::ffeditor::test {
namespace {

// Gives the same answer to each overwrite question and records the path that would be overwritten,
// so a test can tell both whether it was asked and about which file.
struct ScriptedPrompt final : ff::IOverwritePrompt {
    int ask(const std::string&, const std::string& over) override {
        asked.push_back(over);
        return answer;
    }
    int answer = ff::OverwriteOne;
    std::vector<std::string> asked;
};

// Returns the folder set in answer and records the pane it was asked for. An empty answer plays
// the part of a cancelled choice.
struct Chooser final : IFolderChooser {
    FolderChoice SelectFolder(int activePane, bool) override {
        asked.push_back(activePane);
        return {answer, false};
    }
    QString answer;
    std::vector<int> asked;
};

// Only invalidateFolder leaves a trace, in stale; the other calls do nothing or return a fixed
// value, since saving is judged here by the folders it reports as changed.
struct Catalogue final : IPluginCatalogue {
    QString PluginPath(int, int) const override { return {}; }
    bool PluginViewValid(int) const override { return true; }
    bool ScanBusy(int) const override { return false; }
    void SSTab1_Click(int, int) override {}
    void markStale(int) override {}
    void invalidateFolder(const QString& folder) override { stale << folder; }
    void cmd_EnableDisable() override {}
    void cmd_ChangeCategory() override {}
    bool cmd_PlugInInformation(const QString&) override { return false; }
    QStringList stale;
};

// Sets up an editor that saves into real pane folders below a temporary root, with scripted
// answers in place of dialogs. Tests fill the record through showFilter, call SaveFilterAs, and
// then compare the files on disk, the panes refreshed and the folders reported to the catalogue.
class SavingTest : public EditorTest {
protected:
    SavingTest() : checker(prompt) {
        root = tmp.path();
        QDir(root).mkpath(QStringLiteral("panes/target"));
        QDir(root).mkpath(QStringLiteral("panes/other"));
        folders = {root + QStringLiteral("/panes/target"), root + QStringLiteral("/panes/other")};
        // The editor gets the addresses of the fixture's members, and the lambdas read folders and
        // refreshed through this, so a test can change an answer after set-up and the next save
        // sees it.
        editor->setSaving(&chooser, &checker, &catalogue, [this](int pane) { return folders[pane]; },
                          [this](int pane) { refreshed.push_back(pane); });
        // With this on, saves go to the passive pane's folder without asking the chooser; in these
        // tests that is pane 0, folders[0].
        prefs->setPassivePaneFolder(true);
        c().Check2->setChecked(false);
    }

    // Fills the record and then shows it. FilterToEditor has to come last, because changes to
    // rec() reach the window's controls only through it. A save writes the new file name back to
    // the record, so tests that loop over names or kinds call this again each round. The values 10
    // and 200 belong to sliders 2 and 3, the pair of map 1.
    void showFilter(const char* fileName) {
        rec().FileName = fileName;
        rec().Title = "Blur";
        rec().Category = "Tests";
        rec().CodeR = "r+ctl(0)";
        rec().CodeG = "g";
        rec().CodeB = "b/2";
        rec().CodeA = "a";
        rec().CtlLabel[0] = "Amount";
        rec().CtlValue[0] = 42;
        rec().MapLabel[1] = "Range";
        rec().CtlValue[2] = 10;
        rec().CtlValue[3] = 200;
        window().FilterToEditor();
    }

    // Every file below the temporary root, relative to it.
    QStringList allFiles() const {
        QStringList out;
        // Hidden files are listed too, so a stray dot file left by a save would make the
        // comparisons fail.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
        // QDirIterator promises no order; sorting lets tests compare against a fixed list.
        out.sort();
        return out;
    }

    QTemporaryDir tmp;
    QString root;
    ScriptedPrompt prompt;
    // Must stay declared after prompt: members are built in declaration order, and the checker is
    // constructed from the prompt.
    ff::OverwriteChecker checker;
    Chooser chooser;
    Catalogue catalogue;
    std::array<QString, 2> folders;
    std::vector<int> refreshed;
};

TEST_F(SavingTest, NameEndingsAndTheFileWritten) {
    struct Case { int kind; const char* label; const char* written; };
    const Case cases[] = {{SaveText, "Blur.8bf", "Blur.txt"},
                          {SaveAfs, "My.Blur.8bf", "My.afs"},
                          {SavePlugin, "Blur", "Blur.8bf"}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.label);
        showFilter(cs.label);
        // The derived name has to turn up in three places after a save: on the label, in the
        // record and on disk. My.Blur.8bf saved as SaveAfs shows as My.afs in all of them.
        EXPECT_TRUE(window().SaveFilterAs(cs.kind));
        EXPECT_EQ(c().Label6[0]->text(), QLatin1String(cs.written));
        EXPECT_EQ(rec().FileName, cs.written);
        EXPECT_TRUE(QFile::exists(folders[0] + '/' + QLatin1String(cs.written)));
        EXPECT_TRUE(rec().pFlag);
    }
    // The whole tree is compared, so a save that left an extra file anywhere below the root would
    // be noticed.
    EXPECT_EQ(allFiles(), (QStringList{"panes/target/Blur.8bf", "panes/target/Blur.txt", "panes/target/My.afs"}));
    EXPECT_EQ(refreshed, (std::vector<int>{0, 0, 0}));
    // Only a written plug-in makes the catalogue stale.
    EXPECT_EQ(catalogue.stale, QStringList{folders[0]});
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// With a plug-in made by Filter Factory 3.0 named as the template in the Preferences, a title
// longer than its 34-character name property is refused with the field and its limit, and
// nothing is written; one that fits is saved.
TEST_F(SavingTest, ARealTemplateRefusesATitleLongerThanItsNameField) {
    const QString templ = root + QStringLiteral("/Real30.8bf");
    QFile f(templ);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(fixtures::makeFilterFactory30().pe.bytes));
    f.close();
    prefs->addTemplate(0, templ);
    prefs->setTemplateOption(UserTemplate);
    showFilter("Blur");
    rec().Title = std::string(40, 't');
    // Changing the record alone is not enough; the window has to take over the new title before
    // the save.
    window().FilterToEditor();
    fakes.messages.expect(AnsOK, QStringLiteral("The title is longer than the 34 characters its field holds (40 characters)."));
    EXPECT_FALSE(window().SaveFilterAs(SavePlugin));
    // An empty script means the expected message was really shown, not merely that the save
    // returned false.
    EXPECT_TRUE(fakes.messages.script.empty());
    EXPECT_FALSE(QFile::exists(folders[0] + QStringLiteral("/Blur.8bf")));
    // Exactly 34 characters, the longest title the field takes, so the limit itself is tested as
    // allowed.
    rec().Title = std::string(34, 't');
    window().FilterToEditor();
    EXPECT_TRUE(window().SaveFilterAs(SavePlugin));
    EXPECT_TRUE(QFile::exists(folders[0] + QStringLiteral("/Blur.8bf")));
}

TEST_F(SavingTest, NoNameOrNoWriterWritesNothing) {
    // An empty name is not specified; any other says what is wrong with it.
    const std::pair<const char*, const char*> names[] = {{"", "Filename isn't specified!"},
                                                         {"Filename", "Filename isn't specified!"},
                                                         {"..", "\"..\" is not a filename."},
                                                         {"dir/", "\"dir/\" is not a filename."},
                                                         {"..8bf", "\"..8bf\" has no name before its first \".\""}};
    for (const auto& [label, message] : names) {
        showFilter(label);
        // The label is set by hand after the filter is shown, so it carries the tested caption
        // whatever FilterToEditor puts there for such a name.
        c().Label6[0]->setText(QLatin1String(label));
        fakes.messages.expect(AnsOK, QLatin1String(message));
        EXPECT_FALSE(window().SaveFilterAs(SavePlugin)) << label;
    }
    // The formats without a writer say so, even over an existing file, and ask nothing.
    showFilter("Blur.8bf");
    QFile existing(folders[0] + QStringLiteral("/Blur.prm"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    for (int kind : {SavePremiere, SavePff}) {
        fakes.messages.expect(AnsOK, QStringLiteral("This format cannot be saved."));
        EXPECT_FALSE(window().SaveFilterAs(kind));
    }
    // Holds for the bad names as well as for the formats without a writer: each is turned down
    // before the overwrite check, and the only file left is the one this test made.
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(allFiles(), QStringList{"panes/target/Blur.prm"});
    EXPECT_TRUE(fakes.messages.script.empty());
}

TEST_F(SavingTest, NamesFromFilesNeverLeaveTheTargetFolder) {
    // A filter text on the clipboard names its file; so can a plug-in or an .afs.
    const char* const labels[] = {"../x.8bf", "a/b.8bf", "../../escape", "/tmp/absolute.8bf", "..\\..\\win.8bf"};
    // The results of the two saves are not looked at; what counts is where files end up. The
    // second save starts from the name the first one wrote back, so a/b.8bf becomes b.8bf and then
    // b.txt.
    for (const char* label : labels) {
        showFilter(label);
        window().SaveFilterAs(SavePlugin);
        window().SaveFilterAs(SaveText);
    }
    // A filter text pasted from the clipboard names a file outside.
    QApplication::clipboard()->setText(QStringLiteral("Filename: ../../pasted.8bf\nTitle: Pasted\nCategory: Tests\nR:r\n\nG:g\n\nB:b\n"));
    fakes.messages.expect(AnsOK, QStringLiteral("Delete the current filter?"));
    ASSERT_TRUE(window().PasteFilter());
    EXPECT_TRUE(window().SaveFilterAs(SaveText));
    EXPECT_TRUE(QFile::exists(folders[0] + QStringLiteral("/pasted.txt")));
    // From panes/target, ../x.8bf would land in panes and ../../pasted.txt in the root itself.
    // Both are inside the listed tree, so an escape shows up as a path without this prefix.
    for (const QString& f : allFiles()) EXPECT_TRUE(f.startsWith(QLatin1String("panes/target/"))) << f.toStdString();
    EXPECT_TRUE(QFile::exists(folders[0] + QStringLiteral("/x.8bf")));
    // A file in a subfolder panes/target/a would still pass the prefix test, so b.txt is looked
    // for directly in the target folder.
    EXPECT_TRUE(QFile::exists(folders[0] + QStringLiteral("/b.txt")));
    EXPECT_TRUE(QFile::exists(folders[0] + QStringLiteral("/escape.8bf")));
    // This path is outside the temporary root, where allFiles does not look, so it needs a check
    // of its own.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absolute.8bf")));
}

TEST_F(SavingTest, EachKindReadsBackIntoTheSameFilter) {
    for (int kind : {SavePlugin, SaveAfs, SaveText}) {
        SCOPED_TRACE(kind);
        showFilter("Round.8bf");
        ASSERT_TRUE(window().SaveFilterAs(kind));
        // Copied after the save, so that the comparison is with the record as the save left it.
        const ff::FilterRecord saved = rec();
        ff::FilterRecord back;
        // The label holds the name with the ending of the kind just saved, which is what LoadIt
        // has to be given.
        const QString path = folders[0] + '/' + c().Label6[0]->text();
        ASSERT_TRUE(ff::LoadIt(path.toStdString(), back, {}));
        EXPECT_EQ(back.CodeR, saved.CodeR);
        EXPECT_EQ(back.CodeG, saved.CodeG);
        EXPECT_EQ(back.CodeB, saved.CodeB);
        EXPECT_EQ(back.CtlValue[0], 42);
        EXPECT_EQ(back.CtlValue[3], 200);
        // A source file holds no names.
        if (kind != SaveAfs) {
            EXPECT_EQ(back.MapLabel[1], "Range");
            EXPECT_EQ(back.Title, saved.Title);
            EXPECT_EQ(back.CtlLabel[0], "Amount");
        }
    }
}

// The saved file must hold what the preview runs: with one box on, the red expression replaces
// green and blue, so g and b/2 both read back as r+ctl(0).
TEST_F(SavingTest, OneBoxIsSavedAsPreviewed) {
    showFilter("One.afs");
    c().Command10->click(); // one box: red stands for all three
    ASSERT_TRUE(window().SaveFilterAs(SaveAfs));
    ff::FilterRecord back;
    ASSERT_TRUE(ff::LoadIt((folders[0] + QStringLiteral("/One.afs")).toStdString(), back, {}));
    EXPECT_EQ(back.CodeG, "r+ctl(0)");
    EXPECT_EQ(back.CodeB, "r+ctl(0)");
}

TEST_F(SavingTest, OverwriteAnswers) {
    showFilter("Same.txt");
    ASSERT_TRUE(window().SaveFilterAs(SaveText));
    const QString path = folders[0] + QStringLiteral("/Same.txt");
    // Opens the file anew on each call, so it returns what is on disk after the save rather than
    // an earlier reading.
    auto content = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    struct Case { int answer; bool written; };
    for (const Case& cs : {Case{ff::OverwriteOne, true}, Case{ff::OverwriteAll, true}, Case{ff::IgnoreOne, false},
                           Case{ff::IgnoreAll, false}, Case{ff::OverwriteCancel, false}}) {
        // Each round starts from a file holding "old", because the rounds that overwrite have
        // replaced its content.
        QFile::remove(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        prompt.answer = cs.answer;
        prompt.asked.clear();
        EXPECT_EQ(window().SaveFilterAs(SaveText), cs.written) << cs.answer;
        // One question in each round, also in the one after OverwriteAll: had that answer been
        // kept, the IgnoreOne round would have asked nothing.
        EXPECT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(content() != "old", cs.written) << cs.answer;
        // An answer for all files does not carry over to the next save.
        EXPECT_EQ(checker.remembered(), 0);
    }
}

// A filter that cannot be written is refused with the reason before anything is asked, and the
// file already there stays as it was; the overwrite question comes only for what can be written.
TEST_F(SavingTest, WhatCannotBeWrittenIsRefusedBeforeTheOverwriteQuestion) {
    // One row for each reason to refuse, plus two filters that can be written. The long expression
    // is r followed by 600 times +0, which makes 1201 characters against a limit of 1020.
    struct Case {
        const char* what;
        int kind;
        const char* target;
        std::function<void()> setUp;
        const char* refusal; // "" when the filter can be written
    };
    const Case cases[] = {
        {"an expression longer than its field", SavePlugin, "Blur.8bf",
         [this] { c().Text5[1]->setPlainText(QString("r") + QString("+0").repeated(600)); },
         "longer than the 1020 characters"},
        {"a template that is not there", SavePlugin, "Blur.8bf",
         [this] {
             prefs->addTemplate(0, root + QStringLiteral("/gone.8bf"));
             prefs->setTemplateOption(UserTemplate);
         },
         "does not exist"},
        {"a plug-in that can be written", SavePlugin, "Blur.8bf", [] {}, ""},
        {"a source that can be written", SaveAfs, "Blur.afs", [] {}, ""},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        // Goes back to FF30 each round, since the missing-template row leaves UserTemplate
        // selected and the rows after it must be writable.
        prefs->setTemplateOption(FF30);
        showFilter("Blur.8bf");
        // Has to follow showFilter, which fills the expression boxes from the record and would
        // wipe out the long expression.
        cs.setUp();
        const QString path = folders[0] + '/' + QLatin1String(cs.target);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        prompt.asked.clear();
        // With this answer the writable rows are not saved either, so SaveFilterAs returns false
        // in all four. What tells them apart is whether a message or the overwrite question came.
        prompt.answer = ff::IgnoreOne;
        const bool refused = *cs.refusal != '\0';
        if (refused) fakes.messages.expect(AnsOK, QLatin1String(cs.refusal));
        EXPECT_FALSE(window().SaveFilterAs(cs.kind));
        EXPECT_TRUE(fakes.messages.script.empty());
        EXPECT_EQ(prompt.asked.empty(), refused);
        if (!refused) {
            EXPECT_EQ(prompt.asked, std::vector<std::string>{path.toStdString()});
        }
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "old");
    }
}

TEST_F(SavingTest, TheChooserPicksTheActivePanesFolder) {
    // Turning this off makes SaveFilterAs ask the chooser for the target folder.
    prefs->setPassivePaneFolder(false);
    state.Switchy = 1;
    showFilter("Chosen.afs");
    chooser.answer.clear();
    EXPECT_FALSE(window().SaveFilterAs(SaveAfs)); // cancelled
    // The cancelled path has to put Switchy back as well, or the panes would stay swapped after a
    // save that did nothing.
    EXPECT_EQ(state.Switchy, 1);
    chooser.answer = folders[1];
    EXPECT_TRUE(window().SaveFilterAs(SaveAfs));
    // Asked with the panes' roles swapped, then the active pane is the same again.
    EXPECT_EQ(chooser.asked, (std::vector<int>{0, 0}));
    EXPECT_EQ(state.Switchy, 1);
    EXPECT_TRUE(QFile::exists(folders[1] + QStringLiteral("/Chosen.afs")));
    // One refresh for two attempts: the cancelled one touches no pane, and the other refreshes
    // pane 1, whose folder was chosen.
    EXPECT_EQ(refreshed, std::vector<int>{1});
}

TEST_F(SavingTest, ResetEmptiesTheEditorButKeepsSpotsAndLocks) {
    showFilter("Blur.8bf");
    rec().Presets[3] = 99;
    window().setSliderLocked(0, true);
    // Answering Cancel must leave the filter as it was, so its title is still on the label
    // afterwards.
    fakes.messages.expect(AnsCancel, QStringLiteral("Delete the current filter?"));
    EXPECT_FALSE(window().ResetEditor());
    EXPECT_EQ(c().Label6[2]->text(), QStringLiteral("Blur"));

    fakes.messages.expect(AnsOK, QStringLiteral("Delete the current filter?"));
    EXPECT_TRUE(window().ResetEditor());
    // The first of these, Filename, is also the caption a save treats as not specified, so an
    // emptied editor cannot be saved until it gets a name.
    const char* const placeholders[5] = {"Filename", "Category", "Filtername", "Author", "Copyright"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c().Label6[i]->text(), QLatin1String(placeholders[i]));
    // Box 0 holds alpha, and the colours start at box 1 with red. After a reset each channel
    // passes its own value through.
    EXPECT_EQ(c().Text5[0]->toPlainText(), QStringLiteral("a"));
    EXPECT_EQ(c().Text5[1]->toPlainText(), QStringLiteral("r"));
    EXPECT_EQ(c().Text5[3]->toPlainText(), QStringLiteral("b"));
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(window().sliderShown(k)) << k;
        EXPECT_EQ(c().Label1[k]->text(), QStringLiteral("0"));
        EXPECT_EQ(c().HScroll1[k]->value(), 0);
        EXPECT_TRUE(c().Label7[k]->text().isEmpty());
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(c().Check1[i]->isChecked());
        EXPECT_TRUE(rec().MapLabel[i].empty());
    }
    // Spots and locks are not part of what a reset empties: the stored preset and the lock on
    // slider 0 are still there.
    EXPECT_EQ(rec().Presets[3], 99);
    EXPECT_TRUE(window().sliderLocked(0));
    // The box shows the unfiltered thumbnail.
    QImage thumb(*imaging.lib().image(imaging.ThumbnailImage));
    // The thumbnail is converted to RGB32 first so that both pixel values have the same form;
    // otherwise an alpha byte could make equal colours differ.
    EXPECT_EQ(c().Picture1->canvas().pixel(5, 5), thumb.convertToFormat(QImage::Format_RGB32).pixel(5, 5));
}

TEST_F(SavingTest, RandomizeSkipsLockedHiddenAndStruckMapSliders) {
    rec().CtlLabel[0] = "Free";
    rec().CtlLabel[1] = "Locked";
    rec().MapLabel[1] = "Map locked"; // sliders 2 and 3
    rec().CtlLabel[4] = "Also free";  // slider 5 has no name: hidden
    for (int k = 0; k < 8; ++k) rec().CtlValue[k] = 7;
    window().FilterToEditor();
    window().setSliderLocked(1, true);
    window().setSliderLocked(2, true);
    window().setSliderLocked(3, true);
    // Only sliders 0 and 4 may draw: 0.5 gives 128, and 0.999 gives 254.745, rounded to 255. The
    // third value is spare; a slider wrongly included would take it and no longer show 7.
    fakes.random.values = {0.5, 0.999, 0.25};
    QSignalSpy previews(&window(), &FFEditorWindow::previewUpdated);
    window().RandomizeSliders();
    // Two sliders changed but one preview ran, so the update comes once after all values are set
    // and not once per slider.
    EXPECT_EQ(previews.count(), 1);
    const int expected[8] = {128, 7, 7, 7, 255, 7, 7, 7};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(c().Label1[k]->text().toInt(), expected[k]) << k;
        EXPECT_EQ(c().HScroll1[k]->value(), expected[k]) << k;
    }
    // Nothing to change still previews once, auto preview or not.
    fakes.messages.expect(AnsOK);
    window().ResetEditor();
    window().RandomizeSliders();
    // The count rises by just one over the reset and the second randomizing together.
    EXPECT_EQ(previews.count(), 2);
}

TEST_F(SavingTest, SavingTheFilteredPictureGoesThroughThePictureEditor) {
    showFilter("Blur.8bf");
    // Emits the label's signal directly, which stands for a click by the user. The picture must
    // then reach the picture editor, be shown once and have its save called once.
    c().Label9[4]->clicked();
    ASSERT_EQ(pictures.shown.size(), 1u);
    EXPECT_EQ(pictures.saveAsCalls, 1);
    EXPECT_FALSE(pictures.lastImage.isNull());
}

} // namespace
} // namespace quorvane::ffeditor::test
