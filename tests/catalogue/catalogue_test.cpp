// Each pane's catalogue: scans, when a scan is skipped or repeated, an empty folder, Esc and a
// tab change during the scan, and the settings that make catalogues stale.
#include "catalogue_rig.h"

namespace quorvane::test {
namespace {

// Two folders with different plug-ins make a mix-up of the panes visible: each pane must go on
// listing its own categories after the other one was scanned.
TEST_F(CatalogueTest, BothPanesKeepTheirOwnRowsAcrossViewChanges) {
    plugin("a/soft.8bf", {{"Soft", "Blur"}});
    plugin("a/grain.8bf", {{"Grain", "Noise"}});
    plugin("b/glow.8bf", {{"Glow", "Light"}});
    showFolder(0, folder("a"));
    showFolder(1, folder("b"));
    chooseTab(0, 1);
    EXPECT_EQ(pane(0)->categoryLines(), (QStringList{"Blur", "Noise"}));
    chooseTab(0, 0);
    chooseTab(1, 1);
    EXPECT_EQ(pane(1)->categoryLines(), (QStringList{"Light"}));
    chooseTab(0, 1);
    EXPECT_FALSE(catalogue->ScanBusy(0)) << "a current catalogue is shown without a scan";
    ASSERT_EQ(catalogue->rows(0).size(), 2u);
    // Index 1 is the second category line, "Noise", so the list narrows to Grain alone.
    pane(0)->selectCategory(1);
    EXPECT_EQ(pane(0)->pluginLines(), (QStringList{"+ Grain"}));
    // Rows count from 1 and each pane has its own numbering, so row 1 names a different file in
    // each.
    EXPECT_EQ(catalogue->PluginPath(0, 1), base + "/a/grain.8bf");
    EXPECT_EQ(catalogue->PluginPath(1, 1), base + "/b/glow.8bf");
}

TEST_F(CatalogueTest, AnUnchangedFolderIsNotScannedAgainUntilAFileCommandInvalidatesIt) {
    plugin("a/soft.8bf", {{"Soft", "Blur"}});
    plugin("a/deep/old.8bf", {{"Old", "Blur"}});
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    ASSERT_EQ(catalogue->rows(0).size(), 2u);
    // Written behind the catalogue's back: without a call to invalidateFolder nothing tells it of
    // the third file, so the count stays at 2.
    plugin("a/new.8bf", {{"New", "Blur"}});
    chooseTab(0, 0);
    chooseTab(0, 1);
    EXPECT_EQ(catalogue->rows(0).size(), 2u) << "the current catalogue was scanned again";

    // A command changed files in a subfolder of the scanned tree while the Plugin View shows.
    QSignalSpy done(catalogue.get(), &PluginCatalogue::scanFinished);
    // The path lies below the scanned folder and ends in a slash; both must still be matched to
    // the tree. As the Plugin View is showing, the new scan starts at once.
    catalogue->invalidateFolder(base + "/a/deep/");
    ASSERT_TRUE(catalogue->ScanBusy(0));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(catalogue->rows(0).size(), 3u);
    EXPECT_TRUE(catalogue->PluginViewValid(0));

    // A folder outside the tree leaves it alone.
    catalogue->invalidateFolder(base);
    // base is the parent of the scanned folder "a", so a change reported there does not count as
    // one inside the tree.
    EXPECT_TRUE(catalogue->PluginViewValid(0));
}

TEST_F(CatalogueTest, AFolderWithoutPluginsSaysSoAndGoesBackToTheFileView) {
    showFolder(0, folder("empty"));
    // Scripted before the tab is chosen, because the box comes up while chooseTab waits for the
    // scan.
    fakes.messages.expect(AnsOK, QStringLiteral("No plugins or other supported files were found in the current\r\nfolder."));
    chooseTab(0, 1);
    EXPECT_TRUE(fakes.messages.script.empty());
    EXPECT_EQ(pane(0)->SSTab1->currentIndex(), 0);
    // Tabs count from 0 and ViewMode from 1, so tab 0 goes with ViewMode 1.
    EXPECT_EQ(state.ViewMode[0], 1);
    EXPECT_FALSE(catalogue->PluginViewValid(0));
}

// Readers that hold the first file until the test lets them go.
struct HeldReaders {
    // Atomic because the scan's thread and the test's thread share them: the reader sets entered,
    // the test sets release. The object must outlive any scan that uses its readers, since they
    // capture this.
    std::atomic<bool> entered{false}, release{false};
    scan::ScanReaders readers() {
        scan::ScanReaders r = scan::defaultScanReaders();
        auto real = r.com8bf;
        r.com8bf = [this, real](const std::string& folder, const std::string& name) {
            // Once release is true it stays so, and later files pass without a stop.
            entered = true;
            while (!release) std::this_thread::yield();
            return real(folder, name);
        };
        return r;
    }
};

TEST_F(CatalogueTest, EscDuringTheScanCancelsItWithoutAMessageAndTheOtherPaneStaysUsable) {
    for (int i = 0; i < 5; ++i) plugin(QStringLiteral("a/p%1.8bf").arg(i), {{"P", "Blur"}});
    plugin("b/glow.8bf", {{"Glow", "Light"}});
    HeldReaders held;
    catalogue->setReaders(held.readers());
    showFolder(0, folder("a"));
    // Does not wait for the end: the reader is held, so a wait here would run into its time limit.
    chooseTab(0, 1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.entered.load(); }, 10000));
    // The other pane lists its folder and changes its view while the first one scans.
    showFolder(1, folder("b"));
    EXPECT_EQ(pane(1)->model()->rowCount() > 0, true);
    chooseTab(0, 1, false); // the Plugin View of the busy pane again: nothing
    EXPECT_TRUE(catalogue->ScanBusy(0));

    // The order matters: the spy exists before the key, and the reader is let go after it, so the
    // cancel is already asked for when the first file ends.
    QSignalSpy done(catalogue.get(), &PluginCatalogue::scanFinished);
    QTest::keyClick(pane(0)->List2, Qt::Key_Escape);
    held.release = true;
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(window->Label3->text(), QStringLiteral("Scan cancelled"));
    EXPECT_FALSE(catalogue->PluginViewValid(0));
    EXPECT_EQ(pane(0)->SSTab1->currentIndex(), 0);
    // Fewer than the five files on disk shows that the scan stopped early; how many were read
    // before that is left open.
    EXPECT_LT(catalogue->rows(0).size(), 5u);
}

TEST_F(CatalogueTest, AnotherTabOfTheScannedPaneCancelsTheScan) {
    plugin("a/p.8bf", {{"P", "Blur"}});
    HeldReaders held;
    catalogue->setReaders(held.readers());
    showFolder(0, folder("a"));
    chooseTab(0, 1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.entered.load(); }, 10000));
    QSignalSpy done(catalogue.get(), &PluginCatalogue::scanFinished);
    pane(0)->SSTab1->setCurrentIndex(0);
    held.release = true;
    ASSERT_TRUE(done.wait(10000));
    // The folder has a single file and its reader does finish, yet a cancelled scan must not leave
    // a catalogue that counts as current.
    EXPECT_FALSE(catalogue->PluginViewValid(0));
    EXPECT_EQ(state.ViewMode[0], 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CatalogueTest, OtherScanSettingsMakeBothCataloguesStale) {
    plugin("a/p.8bf", {{"P", "Blur"}});
    showFolder(0, folder("a"));
    showFolder(1, folder("a"));
    chooseTab(0, 1);
    chooseTab(1, 1);
    ASSERT_TRUE(catalogue->PluginViewValid(0) && catalogue->PluginViewValid(1));
    catalogue->settingsChanged(); // nothing changed
    EXPECT_TRUE(catalogue->PluginViewValid(0) && catalogue->PluginViewValid(1));
    // The rig's settings link returns a copy of this member at each call, so changing it here is
    // all the catalogue needs to see the difference.
    settings.includeSourceFiles = true;
    catalogue->settingsChanged();
    EXPECT_FALSE(catalogue->PluginViewValid(0));
    EXPECT_FALSE(catalogue->PluginViewValid(1));
}

TEST_F(CatalogueTest, ScanSubDirsOffScansThePaneFolderAlone) {
    plugin("a/top.8bf", {{"Top", "Blur"}});
    plugin("a/sub/low.8bf", {{"Low", "Blur"}});
    // Has to be set before the tab is chosen, since that starts the scan.
    settings.scanSubDirs = false;
    showFolder(0, folder("a"));
    chooseTab(0, 1);
    ASSERT_EQ(catalogue->rows(0).size(), 1u);
    EXPECT_EQ(catalogue->PluginPath(0, 1), base + "/a/top.8bf");
}

} // namespace
} // namespace quorvane::test
