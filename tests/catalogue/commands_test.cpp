// The catalogue's commands on real folders: enabling and disabling by renaming, the category
// change by a drop of plug-in lines onto a category, and the information box.
#include "catalogue_rig.h"
#include "written_plugins.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"
#include "support/pe_fixtures.h"

#include <QItemSelectionModel>

namespace quorvane::test {
namespace {

// Adds to the catalogue rig what the commands need: lines and categories chosen by their text
// instead of by index, and a wait for the rescan that follows a change of files.
class CommandsTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The commands take no pane number, so the state has to name pane 0, the pane these tests
        // work in.
        state.Switchy = 0;
    }
    // Replaces the selection by the given lines, written as the list shows them, with their "+ "
    // or "- " in front. A missing line fails the test and ends this helper, but the calling test
    // runs on.
    void selectLines(int p, const QStringList& lines) {
        QListView* list = pane(p)->List3;
        list->clearSelection();
        for (const QString& l : lines) {
            const int i = int(pane(p)->pluginLines().indexOf(l));
            ASSERT_GE(i, 0) << l.toStdString() << " not in " << pane(p)->pluginLines().join('|').toStdString();
            // Select adds to what is selected, so the lines pile up; the earlier clearSelection()
            // is what removes the old ones.
            list->selectionModel()->select(list->model()->index(i, 0), QItemSelectionModel::Select);
        }
    }
    QStringList selectedLines(int p) {
        QStringList out;
        QModelIndexList rows = pane(p)->List3->selectionModel()->selectedRows();
        // The selection model promises no order, so the rows are sorted to let tests compare with
        // a fixed list.
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex& i : rows) out << i.data().toString();
        return out;
    }
    void selectCategory(int p, const QString& category) {
        const int i = int(pane(p)->categoryLines().indexOf(category));
        ASSERT_GE(i, 0) << category.toStdString();
        pane(p)->selectCategory(i);
    }
    // Runs a command that changes files in the pane's Plugin View and waits for the rescan.
    template <class F> void runAndRescan(F command) {
        // The spy is set up before the command so that the end of a scan cannot be missed. If pane
        // 0 is not busy afterwards, nothing was started or it is already over, and there is
        // nothing to wait for.
        QSignalSpy done(catalogue.get(), &PluginCatalogue::scanFinished);
        command();
        if (catalogue->ScanBusy(0)) {
            ASSERT_TRUE(done.wait(10000));
        }
    }
};

TEST_F(CommandsTest, PluginViewDisablesAThreeFilterFileOnceKeepingItsLetterCase) {
    // The plug-in list shows disabled plug-ins once the Preferences define a plug-in type.
    settings.types = {{"Mine", "8bi", 3}};
    // One file with three filters gives three lines in the list, all with the same path.
    plugin("a/Multi.8BF", {{"One", "Blur"}, {"Two", "Blur"}, {"Three", "Blur"}});
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    // The lines are sorted by title, hence Three before Two; "+" marks an enabled plug-in and "-"
    // a disabled one.
    ASSERT_EQ(pane(0)->pluginLines(), (QStringList{"+ One", "+ Three", "+ Two"}));
    // All three lines lead to the same file, so the command must rename it once: a second turn
    // would look for a name that is gone or switch it back.
    pane(0)->List3->selectAll();
    runAndRescan([&] { catalogue->cmd_EnableDisable(); });
    // The name keeps its capital M, while the ending 8BF becomes _bf in lower case.
    EXPECT_TRUE(QFile::exists(base + "/a/Multi._bf"));
    EXPECT_FALSE(QFile::exists(base + "/a/Multi.8BF"));
    // Every row of the file must follow it to the new name, or later commands on the other two
    // lines would miss it.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(catalogue->PluginPath(0, row), base + "/a/Multi._bf");
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"- One", "- Three", "- Two"}));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CommandsTest, AClashRenamesNothingAndIsReportedOnce) {
    const QString on = plugin("a/Blur.8bf", {{"One", "Blur"}});
    // Takes the very name that disabling Blur.8bf would need.
    const QString off = write("a/Blur._bf", "the user's other file");
    const std::string onBytes = read(on);
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    selectCategory(0, "Blur");
    selectLines(0, {"+ One"});
    // The expected text need only be a part of the box's text; here the name of the file in the
    // way.
    fakes.messages.expect(AnsNo, QStringLiteral("Blur._bf"));
    catalogue->cmd_EnableDisable();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    // Both files are compared by content, since a rename over the other file would leave a file of
    // the right name with the wrong bytes.
    EXPECT_EQ(read(on), onBytes);
    EXPECT_EQ(read(off), "the user's other file");
    EXPECT_EQ(catalogue->PluginPath(0, 1), on);
    EXPECT_TRUE(pane(0)->pluginLines().contains("+ One"));
}

TEST_F(CommandsTest, FileViewSwitchesEndingsBothWaysAndRefusesOtherFiles) {
    // The content does not matter here: in the File View the command goes by the ending alone.
    write("a/Wave.8BF", "x");
    write("a/notes.txt", "x");
    showFolder(0, folder("a"));
    state.ViewMode[0] = 1;
    ASSERT_EQ(pane(0)->selectByName("Wave.8BF"), QStringList{"Wave.8BF"});
    catalogue->cmd_EnableDisable();
    EXPECT_TRUE(QFile::exists(base + "/a/Wave._bf"));
    // The file has a new name after the command, so it must be selected afresh for the way back.
    ASSERT_EQ(pane(0)->selectByName("Wave._bf"), QStringList{"Wave._bf"});
    catalogue->cmd_EnableDisable();
    // The way back writes 8bf in lower case, whatever the file had at first: Wave.8BF, then
    // Wave._bf, then Wave.8bf.
    EXPECT_TRUE(QFile::exists(base + "/a/Wave.8bf"));
    EXPECT_TRUE(fakes.messages.shown.empty());
    ASSERT_EQ(pane(0)->selectByName("notes.txt"), QStringList{"notes.txt"});
    fakes.messages.expect(AnsOK, QStringLiteral("Enabling and disabling of this file type is not possible."));
    catalogue->cmd_EnableDisable();
    EXPECT_TRUE(QFile::exists(base + "/a/notes.txt"));
}

// Plug-ins the program wrote with its built-in template: listed under their category, and
// moved into another by a drop.
TEST_F(CommandsTest, TwoPluginsDroppedOnACategoryAreMovedIntoIt) {
    const QString fa = write("a/Alpha.8bf", writtenPlugin(filterNamed("Alpha", "C57344")));
    // Lies in a subfolder, so the two dropped lines stand for files in different folders of the
    // tree.
    const QString fb = write("a/sub/Beta.8bf", writtenPlugin(filterNamed("Beta", "C57344")));
    const std::string before = read(fa);
    plugin("a/Other.8bf", {{"Soft", "Blur"}});
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    ASSERT_EQ(pane(0)->categoryLines(), (QStringList{"Blur", "C57344"}));
    selectCategory(0, "C57344");
    selectLines(0, {"+ Alpha", "+ Beta"});
    // What a drop does: the drag highlights the category under the pointer, the drop runs the command.
    catalogue->setPluginDragActive(true);
    selectCategory(0, "Blur");
    runAndRescan([&] { catalogue->cmd_ChangeCategory(); });
    EXPECT_TRUE(fakes.messages.shown.empty());
    // The command ends the drag itself; a flag left standing would make the next category change
    // look like a drop.
    EXPECT_FALSE(catalogue->pluginDragActive());
    // C57344 lost both its plug-ins and so drops out of the list after the rescan.
    EXPECT_EQ(pane(0)->categoryLines(), (QStringList{"Blur"}));
    EXPECT_EQ(pane(0)->selectedCategories(), (QStringList{"Blur"}));
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Alpha", "+ Beta", "+ Soft"}));
    // Position 31063 counts from 1, so the string offset is 31062. The 92 bytes are the length
    // byte and 91 of room: for "Blur" that is 1 + 4 + 87 zeros.
    const std::string after = read(fa);
    // The field: the length byte, the text and zeros to the end of its room (91 bytes: the
    // built-in template holds the field up to the mode word).
    EXPECT_EQ(after.substr(31063 - 1, 92), std::string("\x04" "Blur", 5) + std::string(87, '\0'));
    // Puts the field's new bytes into the old file and compares the whole, which proves that no
    // byte outside the field changed.
    std::string expected = before;
    expected.replace(31063 - 1, 92, after.substr(31063 - 1, 92));
    EXPECT_TRUE(after == expected);
    EXPECT_EQ(read(fb).substr(31063 - 1, 5), "\x04" "Blur");
}

TEST_F(CommandsTest, ChangeCategoryRefusalsAndCountedFailures) {
    write("a/Alpha.8bf", writtenPlugin(filterNamed("Alpha", "C57344")));
    // Shares the category with Alpha but comes from another builder, so one command meets a file
    // it can change and one it must refuse.
    const QString other = plugin("a/Other.8bf", {{"Soft", "C57344"}});
    const std::string otherBytes = read(other);
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    selectCategory(0, "C57344");
    selectLines(0, {"+ Alpha", "+ Soft"});
    // A bracketed category is a view of ours, not a category of the files.
    catalogue->setLinks([&] {
        PluginCatalogue::Links l = baseLinks();
        l.chooseCategory = [](const QStringList& choices) -> std::optional<QString> {
            EXPECT_TRUE(choices.contains("C57344"));
            for (const QString& c : choices) EXPECT_FALSE(c.startsWith('[')) << c.toStdString();
            // The counter lives on between the dialogs and steers three commands: the first gets
            // "[Unknown]", the second "[Premiere FF]" and then "Sharp", the third "Typed".
            static int call = 0;
            ++call;
            return call == 1   ? QStringLiteral("[Unknown]")
                   : call == 2 ? QStringLiteral("[Premiere FF]")
                   : call == 3 ? QStringLiteral("Sharp")
                               : QStringLiteral("Typed");
        };
        return l;
    }());
    // The first command ends with this box: the name is not asked for again, and no file is
    // touched.
    fakes.messages.expect(AnsOK, QStringLiteral("[Unknown] is only a virtual category!"));
    catalogue->cmd_ChangeCategory();
    // A typed "[Premiere" category is refused with the reason and the dialog comes again.
    fakes.messages.expect(AnsOK, QStringLiteral("Categories beginning with \"[Premiere\" are Quorvane's own."));
    fakes.messages.expect(AnsOK, QStringLiteral("Changing the category didn't work for 1 plugin.\n\n"
                                                "Other.8bf: Quorvane changes the category only inside Windows plug-ins made by Filter Factory"));
    // A partial success: Alpha moves to Sharp and causes the rescan, while Other.8bf is counted
    // and named in the box.
    runAndRescan([&] { catalogue->cmd_ChangeCategory(); });
    EXPECT_EQ(read(other), otherBytes);
    // C57344 remains because Soft is still in it; the list below shows the new category's plug-in
    // alone.
    EXPECT_EQ(pane(0)->categoryLines(), (QStringList{"C57344", "Sharp"}));
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Alpha"}));
    // Every file refused: the typed category is listed all the same.
    selectCategory(0, "C57344");
    selectLines(0, {"+ Soft"});
    fakes.messages.expect(AnsOK, QStringLiteral("Changing the category didn't work for 1 plugin.\n\n"
                                                "Other.8bf: Quorvane changes the category only inside Windows plug-ins made by Filter Factory"));
    // No file is written this time, so there is no rescan to wait for.
    catalogue->cmd_ChangeCategory();
    EXPECT_TRUE(pane(0)->categoryLines().contains("Typed"));
    // The plug-in stays where it is, highlighted with its category.
    EXPECT_EQ(pane(0)->selectedCategories(), QStringList{"C57344"});
    EXPECT_EQ(pane(0)->pluginLines(), QStringList{"+ Soft"});
    EXPECT_EQ(selectedLines(0), QStringList{"+ Soft"});
    // ViewMode 1 is the File View, where the command must refuse before it asks for a category.
    state.ViewMode[0] = 1;
    fakes.messages.expect(AnsOK, QStringLiteral("Change Category only works in Plugin View."));
    catalogue->cmd_ChangeCategory();
}

// A plug-in made by Filter Factory 3.0 holds 34 letters of category: a longer one is refused
// with the reason and the limit, and the file stays byte for byte; 34 letters are written.
TEST_F(CommandsTest, ChangeCategoryOfARealFilterFactoryPluginKeepsToItsRoom) {
    fixtures::FilterFactory30 ff;
    ff.title = "Ripple";
    ff.category = "Simple";
    ff.categoryLeftover = "ic";
    const QString path = write("a/Ripple.8bf", fixtures::makeFilterFactory30(ff).pe.bytes);
    const std::string before = read(path);
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    selectCategory(0, "Simple");
    selectLines(0, {"+ Ripple"});
    // The chooser captures this by reference, so one set of links serves every length tried below.
    QString typed;
    catalogue->setLinks([&] {
        PluginCatalogue::Links l = baseLinks();
        l.chooseCategory = [&typed](const QStringList&) -> std::optional<QString> { return typed; };
        return l;
    }());
    // 35 is the first length over the limit and 40 lies well beyond it; the message must name the
    // length that was typed.
    for (const int letters : {35, 40}) {
        SCOPED_TRACE(letters);
        typed = QString(letters, u'k');
        fakes.messages.expect(AnsOK, QStringLiteral("Changing the category didn't work for 1 plugin.\n\n"
                                                    "Ripple.8bf: the new category has %1 characters, but this file "
                                                    "holds at most 34.")
                                         .arg(letters));
        catalogue->cmd_ChangeCategory();
        // An empty script means the expected box really came up, not merely that nothing else did.
        EXPECT_TRUE(fakes.messages.script.empty());
        EXPECT_TRUE(read(path) == before) << "a refused category changed the file";
        // The typed category joins the list; the plug-in's own stays highlighted, the plug-in selected.
        EXPECT_TRUE(pane(0)->categoryLines().contains(typed));
        // The kept highlight and selection are also what the next round relies on, as the loop
        // does not select the plug-in again.
        EXPECT_EQ(pane(0)->selectedCategories(), QStringList{"Simple"});
        EXPECT_EQ(pane(0)->pluginLines(), QStringList{"+ Ripple"});
        EXPECT_EQ(selectedLines(0), QStringList{"+ Ripple"});
    }
    typed = QString(34, u'k');
    selectCategory(0, "Simple");
    selectLines(0, {"+ Ripple"});
    runAndRescan([&] { catalogue->cmd_ChangeCategory(); });
    // The two boxes are the refusals of 35 and 40 letters; a third would mean that 34 was refused
    // or reported too.
    EXPECT_TRUE(fakes.messages.shown.size() == 2) << "34 letters are taken without a message";
    // 36 bytes: the length byte \x22, which is 34, then 34 letters and a closing zero.
    EXPECT_EQ(read(path).substr(31063 - 1, 36), std::string(1, '\x22') + std::string(34, 'k') + '\0');
    EXPECT_EQ(pane(0)->selectedCategories(), QStringList{typed});
}

// A plug-in the program wrote with its built-in template: listed under its category and title,
// shown by "Plugin Information" as a Filter Factory plug-in with the room Change Category then
// takes, and a category of that many letters written into its field alone.
TEST_F(CommandsTest, APluginTheProgramWroteTakesTheCategoryItsInformationPromises) {
    // The file's name, its title and its category all differ, so a mix-up of the three would show
    // in the box or the lists.
    const QString path = write("a/Soft.8bf", writtenPlugin(filterNamed("Soft Glow", "Glows")));
    const std::string before = read(path);
    showFolder(0, folder("a"));
    state.ViewMode[0] = 1;
    ASSERT_EQ(pane(0)->selectByName("Soft.8bf"), QStringList{"Soft.8bf"});
    // &H7957 is 31063, the position counted from 1 that the byte checks below use. The 90 letters
    // are the 91 bytes of room less a closing zero.
    fakes.messages.expect(AnsOK, QStringLiteral("Type: Photoshop Filter Factory 3.0\nMax. Category Name: 90 letters\n"
                                                "Category at &H7957\n"));
    catalogue->mnuPlugInfo_Click();
    ASSERT_FALSE(fakes.messages.shown.empty());
    EXPECT_TRUE(fakes.messages.shown.back().text.startsWith("Glows: Soft Glow\n-")) << fakes.messages.shown.back().text.toStdString();
    EXPECT_FALSE(fakes.messages.shown.back().text.contains("isn't a Filter Factory plugin"));

    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    ASSERT_EQ(pane(0)->categoryLines(), QStringList{"Glows"});
    ASSERT_EQ(pane(0)->pluginLines(), QStringList{"+ Soft Glow"});
    selectLines(0, {"+ Soft Glow"});

    // One letter more than the box promised, to test the limit at its edge.
    QString typed = QString(91, u'w');
    catalogue->setLinks([&] {
        PluginCatalogue::Links l = baseLinks();
        l.chooseCategory = [&typed](const QStringList&) -> std::optional<QString> { return typed; };
        return l;
    }());
    fakes.messages.expect(AnsOK, QStringLiteral("Soft.8bf: the new category has 91 characters, but this file holds at most 90."));
    catalogue->cmd_ChangeCategory();
    EXPECT_TRUE(fakes.messages.script.empty());
    EXPECT_TRUE(read(path) == before) << "a refused category changed the file";

    typed = QString(90, u'w');
    selectCategory(0, "Glows");
    selectLines(0, {"+ Soft Glow"});
    // Two boxes have been shown by now, so the count is compared before and after instead of with
    // a fixed number.
    const std::size_t shown = fakes.messages.shown.size();
    runAndRescan([&] { catalogue->cmd_ChangeCategory(); });
    EXPECT_EQ(fakes.messages.shown.size(), shown) << "90 letters are taken without a message";
    const std::string after = read(path);
    // At the limit the field is full: \x5A is 90, then come 90 letters and one zero, 92 bytes in
    // all.
    EXPECT_EQ(after.substr(31063 - 1, 92), std::string(1, '\x5A') + std::string(90, 'w') + '\0');
    std::string expected = before;
    expected.replace(31063 - 1, 92, after.substr(31063 - 1, 92));
    EXPECT_TRUE(after == expected) << "bytes outside the category field changed";
    EXPECT_EQ(pane(0)->selectedCategories(), QStringList{typed});
    EXPECT_EQ(pane(0)->pluginLines(), QStringList{"+ Soft Glow"});
}

// (.txt sources: tests/scan/source_category_test.cpp.)
TEST_F(CommandsTest, SourcesChangeTheirCategoryInPlaceAndPffCountsAsNotChanged) {
    // Has to be set before the tab is chosen, or the scan would leave the sources out.
    settings.includeSourceFiles = true;
    // One content is reused for both files with a new title each time; the category stays "Old"
    // for both.
    fixtures::SourceContent c;
    c.category = "Old";
    c.title = "Ripple";
    const QString afs = write("a/Ripple.afs", fixtures::afsSource(c, fixtures::LineEnd::CRLF));
    c.title = "Twirl";
    const QString pff = write("a/Twirl.pff", fixtures::pffSource(c));
    plugin("a/Soft.8bf", {{"Soft", "Untouched"}});
    const std::string pffBytes = read(pff);
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    state.ViewMode[0] = 2;
    selectCategory(0, "Old");
    // Sources carry no "+" or "-" and show their ending in brackets instead.
    ASSERT_EQ(pane(0)->pluginLines(), (QStringList{"Ripple (.afs)", "Twirl (.pff)"}));
    pane(0)->List3->selectAll();
    catalogue->setPluginDragActive(true);
    selectCategory(0, "Untouched");
    // Two files are dropped and one is refused, so the box counts 1 and names that file alone.
    fakes.messages.expect(AnsOK, QStringLiteral("Changing the category didn't work for 1 plugin.\n\n"
                                                "Twirl.pff: Quorvane does not write .pff sources"));
    runAndRescan([&] { catalogue->cmd_ChangeCategory(); });
    // The content still describes Twirl, so the title is set back along with the new category
    // before the expected file is built.
    c.title = "Ripple";
    c.category = "Untouched";
    // The changed source must equal one freshly made with the new category, its CRLF line ends
    // included.
    EXPECT_EQ(read(afs), fixtures::afsSource(c, fixtures::LineEnd::CRLF));
    EXPECT_EQ(read(pff), pffBytes);
    // Twirl is missing here because its file still says "Old".
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Soft", "Ripple (.afs)"}));
}

TEST_F(CommandsTest, AboutBoxByEndingAndKind) {
    ff::FilterRecord ripple = filterNamed("Ripple", "C57344");
    ripple.Copyright = "(c)57344";
    // The same bytes go under three names, so a difference in behaviour can come from the ending
    // alone.
    const std::string ffBytes = writtenPlugin(ripple);
    write("a/Ripple.8BF", ffBytes);
    write("a/Off._bf", ffBytes);
    write("a/Bare_8bf", ffBytes);
    write("a/Move.prm", "x");
    plugin("a/Other.8bf", {{"Soft", "Blur"}});
    showFolder(0, folder("a"));
    state.ViewMode[0] = 1;
    struct Case {
        const char* file;
        int answer; // the question's answer, 0: no question
        const char* shown; // the last box's text part; nullptr: no box after the question
    };
    // "Bare_8bf" has no dot before its ending and so brings the question first; it stands twice,
    // once for No, which ends the matter, and once for Yes, which shows the box.
    const Case cases[] = {
        {"Ripple.8BF", 0, "Ripple\r\nCategory: C57344\r\n(c)57344\r\nby Ann"},
        {"Off._bf", 0, "Ripple\r\nCategory: C57344"},
        {"Bare_8bf", AnsNo, nullptr},
        {"Bare_8bf", AnsYes, "Ripple\r\nCategory: C57344"},
        {"Move.prm", 0, "Please select a Photoshop-compatible plugin to execute this function."},
        {"Other.8bf", 0, "Only a Windows image editor can show it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(pane(0)->selectByName(c.file), QStringList{c.file});
        // The script is filled in the order the boxes come: the question, then the text. With
        // answer 0 no question is expected.
        if (c.answer) fakes.messages.expect(c.answer, QStringLiteral("Do you want to execute this plugin anyway?"));
        if (c.shown) fakes.messages.expect(AnsOK, QString::fromUtf8(c.shown));
        catalogue->mnuPluginAbout_Click();
        EXPECT_TRUE(fakes.messages.script.empty());
    }
    // In this view the command does nothing at all, not even a message, so the count of boxes must
    // stay the same.
    state.ViewMode[0] = 3;
    const size_t before = fakes.messages.shown.size();
    catalogue->mnuPluginAbout_Click();
    EXPECT_EQ(fakes.messages.shown.size(), before);
}

TEST_F(CommandsTest, InformationBoxOfAFilterFactoryPluginAndTheRefusals) {
    // A plug-in made by Filter Factory 3.0.
    fixtures::FilterFactory30 ff;
    ff.title = "Ripple";
    ff.category = "C57344";
    write("a/Ripple.8bf", fixtures::makeFilterFactory30(ff).pe.bytes);
    showFolder(0, folder("a"));
    state.ViewMode[0] = 1;
    fakes.messages.expect(AnsOK, QStringLiteral("Please select a plugin or other supported file."));
    // Row -1 is no row, which leaves the pane without a selected file and brings the request to
    // select one.
    pane(0)->selectRow(-1);
    catalogue->mnuPlugInfo_Click();
    ASSERT_EQ(pane(0)->selectByName("Ripple.8bf"), QStringList{"Ripple.8bf"});
    // Just a fragment to let the box through; its title and text are checked one by one below.
    fakes.messages.expect(AnsOK, QStringLiteral("Type: "));
    catalogue->mnuPlugInfo_Click();
    ASSERT_FALSE(fakes.messages.shown.empty());
    const MessageRequest& box = fakes.messages.shown.back();
    EXPECT_EQ(box.title, "Plugin Information");
    EXPECT_TRUE(box.text.startsWith("C57344: Ripple\n-")) << box.text.toStdString();
    // The category sits at the same position as in a plug-in written by the program, but the room
    // differs: 34 letters here, 90 there.
    EXPECT_TRUE(box.text.contains("Type: Photoshop Filter Factory 3.0\nMax. Category Name: 34 letters\nCategory at &H7957\n"))
        << box.text.toStdString();
    EXPECT_FALSE(box.text.contains("isn't a Filter Factory plugin"));
    state.ViewMode[0] = 3;
    fakes.messages.expect(AnsOK, QStringLiteral("Plugin Information only works in File and Plugin View."));
    catalogue->mnuPlugInfo_Click();
}

// Plug-ins whose category Change Category does not write, each as the Plugin View lists it:
// "Plugin Information" states no room for them and says in one line why, and Change Category then
// refuses them with that same reason, leaving the file as it was.
TEST_F(CommandsTest, PluginInformationGivesTheReasonChangeCategoryRefusesWith) {
    // The full sentence; the tests above match its first part, which works because an expected
    // text may be a part of the box.
    const QString notFF = QStringLiteral("Quorvane changes the category only inside Windows plug-ins made by Filter "
                                         "Factory and inside .afs and .txt sources");
    struct Case {
        const char* file;
        std::string bytes;
        const char* line; // the plug-in list's line
        QString why;
    };
    // Title and category are the same in both cases, so the same category can be selected for
    // each.
    fixtures::FF30File whole = fixtures::makeFilterFactory30([] {
        fixtures::FilterFactory30 c;
        c.title = "Ripple";
        c.category = "Effects";
        return c;
    }());
    // Takes the first of the prepared damages; the list must not be empty.
    const fixtures::FF30Damage damage = fixtures::ff30Damages(whole).front();
    const Case cases[] = {
        {"Other.8bf",
         fixtures::makeOtherBuilderPlugin(fixtures::OtherBuilderForm::Library64, "Ripple", "Effects").bytes,
         "+ Ripple", notFF},
        {"Damaged.8bf", fixtures::damagedCopy(whole, damage), "+ Ripple",
         QStringLiteral("the property list around the category is damaged")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case gets its own folder, named "k" and the file, so the plug-in of one case is not
        // listed in the next.
        const QString folderName = QStringLiteral("k") + QString::fromLatin1(c.file);
        const QString path = write(folderName + "/" + QString::fromLatin1(c.file), c.bytes);
        showFolder(0, folder(folderName));
        // The round before ended in the Plugin View, and selecting by file name needs the File
        // View.
        chooseTab(0, 0);
        state.ViewMode[0] = 1;
        ASSERT_EQ(pane(0)->selectByName(QString::fromLatin1(c.file)), QStringList{QString::fromLatin1(c.file)});
        fakes.messages.expect(AnsOK, QStringLiteral("\nThe category can't be changed here: ") + c.why);
        catalogue->mnuPlugInfo_Click();
        ASSERT_FALSE(fakes.messages.shown.empty());
        // A copy, since more boxes are shown before the reason is used.
        const QString box = fakes.messages.shown.back().text;
        EXPECT_FALSE(box.contains("Max. Category Name")) << box.toStdString();
        const qsizetype at = box.indexOf(QStringLiteral("The category can't be changed here: "));
        ASSERT_GE(at, 0) << box.toStdString();
        // Cuts out the reason: from the phrase to the end of its line, less the phrase's own 36
        // characters, its closing blank included.
        const QString reason = box.mid(at).section(QLatin1Char('\n'), 0, 0).mid(36);
        ASSERT_TRUE(reason.endsWith('.'));

        chooseTab(0, 1);
        state.ViewMode[0] = 2;
        selectCategory(0, "Effects");
        selectLines(0, {QString::fromLatin1(c.line)});
        // No drag is active, so the command asks for a category; "Blur" is short enough that
        // length cannot be the cause of the refusal.
        catalogue->setLinks([&] {
            PluginCatalogue::Links l = baseLinks();
            l.chooseCategory = [](const QStringList&) -> std::optional<QString> { return QStringLiteral("Blur"); };
            return l;
        }());
        // The change's reason is the box's, word for word.
        fakes.messages.expect(AnsOK, QStringLiteral("Changing the category didn't work for 1 plugin.\n\n") +
                                         QString::fromLatin1(c.file) + ": " + reason);
        // The file is refused, so a rescan need not follow; the helper waits just in case one is
        // running.
        runAndRescan([&] { catalogue->cmd_ChangeCategory(); });
        EXPECT_EQ(fakes.messages.script.size(), 0u);
        // Compared with the bytes first written, so neither the information box nor the refused
        // change may have touched the file.
        EXPECT_TRUE(read(path) == c.bytes);
    }
}

} // namespace
} // namespace quorvane::test
