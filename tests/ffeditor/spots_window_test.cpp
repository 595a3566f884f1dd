// The memory spots through their buttons, their panel and marks, and the delete mode.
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

class SpotsTest : public EditorTest {
protected:
    SpotsTest() {
        rec().CtlLabel[0] = "One";
        rec().CtlLabel[1] = "Two";
        for (int k = 0; k < 8; ++k) rec().CtlValue[k] = static_cast<std::uint8_t>(10 + k);
        window().FilterToEditor();
        c().Check2->setChecked(false);
    }
    std::array<int, 8> shown() {
        std::array<int, 8> v{};
        for (int k = 0; k < 8; ++k) v[k] = c().Label1[k]->text().toInt();
        return v;
    }
    void setAll(int value) {
        for (int k = 0; k < 8; ++k) {
            rec().CtlValue[k] = static_cast<std::uint8_t>(value);
        }
        window().FilterToEditor();
    }
};

TEST_F(SpotsTest, StoreAndRecallInBothSliderStylesWithOnePreview) {
    for (const char* skin : {"Interfc5.des", "Interfc4.des"}) {
        SCOPED_TRACE(skin);
        window().LoadInterface(QLatin1String(skin));
        window().ClearSpots();
        setAll(0);
        for (int k = 0; k < 8; ++k) {
            rec().CtlValue[k] = static_cast<std::uint8_t>(20 * k + 5);
        }
        window().FilterToEditor(); // sliders 2..7 are hidden: they are stored too
        const std::array<int, 8> stored = shown();
        c().Command7[3]->click();
        EXPECT_TRUE(c().Command7[3]->font().bold());
        EXPECT_TRUE(window().spotFilled(3));
        setAll(1);
        QSignalSpy previews(&window(), &FFEditorWindow::previewUpdated);
        c().Command7[3]->click(); // bold: recall
        EXPECT_EQ(shown(), stored);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(window().GraphSliders() ? window().KnobValue(k) : c().HScroll1[k]->value(), stored[k]);
        EXPECT_EQ(previews.count(), 1);
    }
}

TEST_F(SpotsTest, PanelMarksAndDeleteMode) {
    window().show();
    // A press on the panel's lower-left square stores into spot 5 and shows its mark.
    QTest::mousePress(c().Picture6, Qt::RightButton, {}, QPoint(2, c().Picture6->height() - 2));
    EXPECT_FALSE(c().Picture7[5]->isHidden());
    EXPECT_FALSE(c().Command7[5]->font().bold()); // the marks are independent
    EXPECT_TRUE(window().spotFilled(5));

    // Delete mode: a press on an empty square does nothing and the mode stays.
    c().Command8->click();
    EXPECT_TRUE(window().deleteMode());
    QTest::mousePress(c().Picture6, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(c().Picture7[0]->isHidden());
    EXPECT_TRUE(window().deleteMode());
    // A click on the mark deletes it and ends the mode; the presets stay.
    const std::int16_t kept = rec().Presets[5];
    QTest::mouseClick(c().Picture7[5], Qt::LeftButton);
    EXPECT_TRUE(c().Picture7[5]->isHidden());
    EXPECT_FALSE(window().deleteMode());
    EXPECT_EQ(rec().Presets[5], kept);

    // Armed, an empty button only ends the mode.
    window().Command8_Click();
    c().Command7[2]->click();
    EXPECT_FALSE(window().deleteMode());
    EXPECT_FALSE(c().Command7[2]->font().bold());
    // After deleting a filled spot, its button stores again instead of recalling.
    c().Command7[1]->click();
    window().Command8_Click();
    c().Command7[1]->click();
    EXPECT_FALSE(c().Command7[1]->font().bold());
    setAll(77);
    c().Command7[1]->click();
    EXPECT_TRUE(c().Command7[1]->font().bold());
    EXPECT_EQ(rec().Presets[ff::FilterRecord::presetIndex(1, 0)], 77);
}

TEST_F(SpotsTest, ClearAllFromTheToolBar) {
    c().Command7[0]->click();
    window().Picture6_MouseDown(QPoint(70, 15));
    window().Command8_Click();
    c().Label9[0]->clicked();
    for (std::int16_t v : rec().Presets) EXPECT_EQ(v, 0);
    for (int n = 0; n < 10; ++n) EXPECT_FALSE(window().spotFilled(n));
    EXPECT_TRUE(window().deleteMode()); // clearing leaves the delete mode on
}

TEST_F(SpotsTest, OpeningATextWithPresetLinesMarksItsSpots) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Spots.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Title: Spots\r\nR:r\r\n\r\nG:g\r\n\r\nB:b\r\n\r\nset[6]: 9,8,7,6,5,4,3,2\r\n");
    f.close();
    c().Command7[1]->click(); // a spot stored before stays filled
    ASSERT_TRUE(editor->LoadintoFFEditor(path, false));
    EXPECT_TRUE(window().spotFilled(6));
    EXPECT_TRUE(window().spotFilled(1));
    EXPECT_FALSE(window().spotFilled(2));
    c().Command7[6]->click(); // filled: recalls
    EXPECT_EQ(c().Label1[0]->text(), QStringLiteral("9"));
}

} // namespace
} // namespace quorvane::ffeditor::test
