// The editor's menus: copy, paste, print, the popups, F8; and one way through the real controls.
#include "editor_fixture.h"

#include "ffeditor/model/listing.h"
#include "ffeditor/model/saving.h"
#include "ffformats/dispatch.h"
#include "ffformats/afs.h"
#include "ffformats/filter_text.h"
#include "imaging/picturebox.h"
#include "program/folderchooser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane::ffeditor::test {
namespace {

// Fills a filter whose texts and values differ, so that a mix-up shows. Slider k holds k + 1; map
// 0 covers sliders 0 and 1, and sliders 2 and 3 have labels, so the values 1 to 4 are the ones a
// copy carries.
class MenusTest : public EditorTest {
protected:
    MenusTest() {
        editor->setOwner(nullptr);
        rec().Category = "Cat";
        rec().Title = "Title";
        rec().Copyright = "(c)";
        rec().Author = "Me";
        rec().FileName = "Blur.8bf";
        rec().CodeR = "r+val(0,0,10)";
        rec().CodeG = "g";
        rec().CodeB = "b";
        rec().CodeA = "a";
        rec().MapLabel[0] = "Map";
        rec().CtlLabel[2] = "Two";
        rec().CtlLabel[3] = "Three";
        for (int k = 0; k < 8; ++k) rec().CtlValue[k] = static_cast<std::uint8_t>(k + 1);
        window().FilterToEditor();
        // With auto preview off, the previews counted below come from the commands themselves and
        // not from changed controls.
        c().Check2->setChecked(false);
    }
};

// The code stands as R, G, B, A here, while the printed listing puts A first. Sliders 4 to 7 have
// neither label nor map, so their values 5 to 8 are missing from the text.
TEST_F(MenusTest, CopyGivesTheWholeText) {
    editor->menus().action(QStringLiteral("mnuCopyFilter2Clip_FFE"))->trigger();
    const QString expected = QStringLiteral(
        "Category: Cat\r\nTitle: Title\r\nCopyright: (c)\r\nAuthor: Me\r\nFilename: Blur.8bf\r\n\r\n"
        "R:r+val(0,0,10)\r\n\r\nG:g\r\n\r\nB:b\r\n\r\nA:a\r\n\r\n"
        "map[0]: Map\r\nctl[2]: Two\r\nctl[3]: Three\r\n\r\n"
        "val[0]: 1\r\nval[1]: 2\r\nval[2]: 3\r\nval[3]: 4\r\n\r\n");
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(MenusTest, CopyThenPasteGivesTheSameFilterInEachLineEnding) {
    window().CopyFilter();
    // Copied by value, as the pastes below write to the record.
    const ff::FilterRecord copied = rec();
    const QString text = QApplication::clipboard()->text();
    for (const QString& ends : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), ends);
        QApplication::clipboard()->setText(t);
        rec().Presets[0] = 55;
        fakes.messages.expect(AnsOK, QStringLiteral("Delete the current filter?"));
        QSignalSpy previews(&window(), &FFEditorWindow::previewUpdated);
        EXPECT_TRUE(window().PasteFilter());
        // One paste gives one preview, however many controls it fills.
        EXPECT_EQ(previews.count(), 1);
        // Reads the controls back into the record, so the checks below cover what the window holds
        // after the paste.
        window().EditorToFilter();
        EXPECT_EQ(rec().Title, copied.Title);
        EXPECT_EQ(rec().FileName, copied.FileName);
        EXPECT_EQ(rec().CodeR, copied.CodeR);
        EXPECT_EQ(rec().CodeB, copied.CodeB);
        EXPECT_EQ(rec().MapLabel[0], "Map");
        EXPECT_EQ(rec().CtlLabel[3], "Three");
        for (int k = 0; k < 4; ++k) EXPECT_EQ(rec().CtlValue[k], k + 1);
        EXPECT_EQ(rec().Presets[0], 55); // the spots are no part of the copy
    }
}

TEST_F(MenusTest, PasteAfterCancelOrFromAnEmptyClipboardChangesNothing) {
    QApplication::clipboard()->setText(QStringLiteral("Title: Other\r\nR:255-r\r\n"));
    fakes.messages.expect(AnsCancel, QStringLiteral("Delete the current filter?"));
    QSignalSpy previews(&window(), &FFEditorWindow::previewUpdated);
    EXPECT_FALSE(window().PasteFilter());
    // Had the cancelled paste gone through, "Other" and "255-r" would stand in these two controls.
    EXPECT_EQ(c().Label6[2]->text(), QStringLiteral("Title"));
    EXPECT_EQ(c().Text5[1]->toPlainText(), QStringLiteral("r+val(0,0,10)"));
    QApplication::clipboard()->clear();
    EXPECT_FALSE(window().PasteFilter()); // no question either
    EXPECT_EQ(previews.count(), 0);
    // An empty script shows that the one expected question was asked and its answer used up; the
    // paste from the empty clipboard had no answer waiting.
    EXPECT_TRUE(fakes.messages.script.empty());
}

TEST_F(MenusTest, PastedPresetLinesMarkTheirSpots) {
    QApplication::clipboard()->setText(QStringLiteral("Title: P\r\nR:r\r\n\r\nG:g\r\n\r\nB:b\r\n\r\nset[4]: 1,2,3,4,5,6,7,8\r\n"));
    fakes.messages.expect(AnsOK);
    EXPECT_TRUE(window().PasteFilter());
    EXPECT_TRUE(window().spotFilled(4));
    // The eight numbers of the set line are the slider values of spot 4 in order, so the last
    // slider, 7, gets 8.
    EXPECT_EQ(rec().Presets[ff::FilterRecord::presetIndex(4, 7)], 8);
}

TEST_F(MenusTest, PrintCancelledPrintsNothingAndALongListingPaginates) {
    // An empty path from the scripted print dialog stands for Cancel; a real path makes the
    // listing go to a PDF file there.
    fakes.dialogs.printScript.push_back(QString());
    EXPECT_FALSE(window().PrintFilter());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    for (QPlainTextEdit* box : c().Text5) box->setPlainText(QString(1000, u'x'));
    fakes.dialogs.printScript.push_back(pdf);
    EXPECT_TRUE(window().PrintFilter());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The count below wants a newline or blank after "/Page", which keeps out "/Type /Pages", the
    // node of the PDF page tree that is not a page itself.
    const QByteArray bytes = f.readAll();
    // Four 1,000-character boxes take 68 lines of code alone: more than one page at 12 points.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2) << bytes.size();
}

// The visible items are compared in menu order, so an item that should be hidden, or one that has
// moved, changes the list.
TEST_F(MenusTest, ProjectMenuItemsAndHiddenOnes) {
    QMenu* project = editor->menus().project();
    EXPECT_EQ(project->title(), QStringLiteral("&Project"));
    QStringList visible;
    for (QAction* a : project->actions())
        if (a->isVisible() && !a->isSeparator()) visible << a->text();
    EXPECT_EQ(visible, (QStringList{"Copy Filter to Clipboard", "Paste Filter from Clipboard", "Alpha Channel Display",
                                    "Update Preview", "Apply (Filter)", "Randomize", "Reset", "Open Picture...",
                                    "Save Picture...", "Save (Filter) As", "Copy Preview to Clipboard",
                                    "Print Filter..."}));
    QStringList kinds;
    for (QAction* a : editor->menus().project()->findChild<QMenu*>(QStringLiteral("mnuSaveAs_FFE"))->actions())
        if (a->isVisible()) kinds << a->text();
    EXPECT_EQ(kinds, (QStringList{"Photoshop Plugin", "AFS File", "Text File"}));
    // The alpha switch only changes the switch.
    QSignalSpy previews(&window(), &FFEditorWindow::previewUpdated);
    editor->menus().action(QStringLiteral("mnuAlphaChannel"))->trigger();
    EXPECT_TRUE(window().alphaDisplay());
    EXPECT_EQ(previews.count(), 0);
    // The lock items act on the first slider.
    editor->menus().action(QStringLiteral("mnuDeactivate_FFE"))->trigger();
    EXPECT_TRUE(window().sliderLocked(0));
    editor->menus().action(QStringLiteral("mnuActivate_FFE"))->trigger();
    EXPECT_FALSE(window().sliderLocked(0));
    // The expression items go into the open code box.
    window().Label2_Click(1);
    // A code box opens with its text selected. Moving the cursor to the end drops the selection,
    // so the item is added after the code instead of replacing it.
    c().Text5[1]->moveCursor(QTextCursor::End);
    editor->menus().action(QStringLiteral("mnuFunc2_1"))->trigger();
    EXPECT_TRUE(c().Text5[1]->toPlainText().endsWith(QLatin1String("c2m(,)")));
    // Copy Preview puts the preview's picture on the clipboard.
    editor->menus().action(QStringLiteral("mnuCopyPreview_FFE"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), c().Picture1->canvas().size());
}

TEST_F(MenusTest, F8ShowsAndHides) {
    editor->mnuFFE_Click();
    EXPECT_TRUE(window().isVisible());
    editor->mnuFFE_Click();
    EXPECT_FALSE(window().isVisible());
    // With "OFF" as the interface file the same click no longer brings the window up.
    prefs->setInterfaceFile(QStringLiteral("OFF"));
    editor->mnuFFE_Click();
    EXPECT_FALSE(window().isVisible());
}

// The whole way through the real controls: a filter is opened, a slider moved, the values kept in
// spot 3, changed, called back, and the filter saved as an .afs source and read back.
TEST_F(MenusTest, ThroughTheControlsFromOpeningToSaving) {
    struct Folder final : IFolderChooser {
        FolderChoice SelectFolder(int, bool) override { return {}; }
    } chooser;
    QTemporaryDir dir;
    ff::FilterRecord original;
    original.Title = "Through";
    original.Category = "Tests";
    original.FileName = "Through.afs";
    original.CodeR = "r*ctl(0)/255";
    original.CodeG = "g";
    original.CodeB = "b";
    original.CodeA = "a";
    original.CtlLabel[0] = "Strength";
    original.CtlValue[0] = 10;
    // original stays untouched as the reference for the last check; the writer gets its own copy.
    ff::FilterRecord written = original;
    ASSERT_TRUE(ff::Writeafspff(written, dir.path().toStdString(), 0).ok());
    ASSERT_TRUE(editor->LoadintoFFEditor(dir.filePath(QStringLiteral("Through.afs")), false));
    // The chooser above gives back an empty choice; the folder callback names the temporary
    // folder, where the test looks for the saved file.
    editor->setSaving(&chooser, nullptr, nullptr, [&dir](int) { return dir.path(); }, [](int) {});
    prefs->setPassivePaneFolder(true);
    window().show();
    // Keys and clicks go to real widgets, so the window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QScrollBar* slider = c().HScroll1[0];
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp); // 16 a page
    QTest::keyClick(slider, Qt::Key_Right);
    // The new value is read from the label instead of being fixed in the test, which needs only
    // that it left the 10 from the file.
    const QString moved = c().Label1[0]->text();
    EXPECT_NE(moved, QStringLiteral("10"));
    // Spot 3 is still empty, so this click stores the present values. The same click further down
    // finds the spot filled and calls them back, after Home has set the slider to 0.
    QTest::mouseClick(c().Command7[3], Qt::LeftButton);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(c().Label1[0]->text(), QStringLiteral("0"));
    QTest::mouseClick(c().Command7[3], Qt::LeftButton);
    EXPECT_EQ(c().Label1[0]->text(), moved);
    // The kind of file is chosen first, because the click on the label saves in the kind Combo2
    // shows.
    c().Combo2->setCurrentIndex(SaveAfs);
    c().Label9[7]->clicked();
    ff::FilterRecord back;
    ASSERT_TRUE(ff::LoadIt(dir.filePath(QStringLiteral("Through.afs")).toStdString(), back, {}));
    // The same path already held the source written at the start, with the value 10. As moved
    // differs from 10, a save that wrote nothing would fail here.
    EXPECT_EQ(back.CtlValue[0], moved.toInt());
    EXPECT_EQ(back.CodeR, original.CodeR);
}

} // namespace
} // namespace quorvane::ffeditor::test
