// The live preview: when it runs, what it runs, and what a syntax error does.
#include "editor_fixture.h"

#include "imaging/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace quorvane::ffeditor::test {
namespace {

class PreviewTest : public EditorTest {
protected:
    // The unfiltered thumbnail as the preview box shows it.
    QImage thumbnail() {
        const QImage* t = imaging.lib().image(imaging.ThumbnailImage);
        return t ? t->scaled(c().Picture1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : QImage();
    }
    QRgb shown(int x, int y) { return c().Picture1->canvas().pixel(x, y); }
    void setCode(const char* r, const char* g, const char* b, const char* a) {
        rec().CodeR = r;
        rec().CodeG = g;
        rec().CodeB = b;
        rec().CodeA = a;
        window().FilterToEditor();
    }
};

TEST_F(PreviewTest, ShowsTheFilterOnThePreviewPicture) {
    setCode("255-r", "g", "0", "a");
    window().UpdatePreview();
    ASSERT_EQ(window().previewCount(), 1);
    EXPECT_EQ(c().Picture1->size(), QSize(159, 119)); // "Test.bmp" is 640 x 480
    const QImage original = thumbnail();
    for (const QPoint p : {QPoint(3, 3), QPoint(80, 60), QPoint(150, 110)}) {
        const QRgb o = original.pixel(p);
        const QRgb s = shown(p.x(), p.y());
        EXPECT_NEAR(qRed(s), 255 - qRed(o), 2) << p.x();
        EXPECT_NEAR(qGreen(s), qGreen(o), 2) << p.x();
        EXPECT_EQ(qBlue(s), 0) << p.x();
    }
    EXPECT_EQ(window().windowTitle(), "Filter Factory Editor");
}

TEST_F(PreviewTest, EmptyBoxesGetTheirDefaults) {
    setCode("", "", "", "");
    window().UpdatePreview();
    EXPECT_EQ(c().Text5[0]->toPlainText(), "a");
    EXPECT_EQ(c().Text5[1]->toPlainText(), "r");
    EXPECT_EQ(c().Text5[2]->toPlainText(), "g");
    EXPECT_EQ(c().Text5[3]->toPlainText(), "b");
    EXPECT_NEAR(qRed(shown(80, 60)), qRed(thumbnail().pixel(80, 60)), 2);
}

TEST_F(PreviewTest, AutoPreviewDecidesForSliderChanges) {
    rec().CtlLabel[0] = "Amount";
    setCode("ctl(0)", "g", "b", "a");
    c().HScroll1[0]->setValue(200);
    EXPECT_EQ(window().previewCount(), 1);
    EXPECT_EQ(qRed(shown(10, 10)), 200);
    c().Check2->setChecked(false);
    c().HScroll1[0]->setValue(100);
    EXPECT_EQ(window().previewCount(), 1);
    EXPECT_EQ(qRed(shown(10, 10)), 200);
    c().Check2->setChecked(true); // switching auto preview on previews at once
    EXPECT_EQ(window().previewCount(), 2);
    EXPECT_EQ(qRed(shown(10, 10)), 100);
}

TEST_F(PreviewTest, OneBoxRuleAndAlphaDisplay) {
    setCode("r/2", "0", "0", "a");
    c().Command10->click(); // one box: "C=" stands for all three colour channels
    window().UpdatePreview();
    const QRgb one = shown(80, 60);
    EXPECT_NEAR(qGreen(one), qRed(thumbnail().pixel(80, 60)) / 2, 1);
    EXPECT_NEAR(qBlue(one), qRed(thumbnail().pixel(80, 60)) / 2, 1);
    EXPECT_EQ(rec().CodeG, "r/2");
    c().Command10->click();

    // The alpha expression is shown in the colour channels when they are plain.
    setCode("r", "g", "b", "255-a");
    window().UpdatePreview();
    EXPECT_EQ(rec().CodeR, "255-i");
    // Alpha display on, alpha "a": one run, no mark.
    setCode("255-r", "g", "b", "a");
    editor->menus().action(QStringLiteral("mnuAlphaChannel"))->setChecked(true);
    window().UpdatePreview();
    EXPECT_EQ(rec().CodeR, "255-r");
}

TEST_F(PreviewTest, SyntaxErrorKeepsTheLastPictureWithoutABox) {
    setCode("255-r", "g", "b", "a");
    window().UpdatePreview();
    const QImage before = c().Picture1->canvas().copy();
    const int count = window().previewCount();
    setCode("255-r", "g+", "b", "a");
    window().UpdatePreview(); // the fakes fail the test on any message box
    EXPECT_EQ(window().previewCount(), count);
    EXPECT_EQ(c().Picture1->canvas(), before);
    EXPECT_EQ(window().windowTitle(), "Filter Factory Editor");
    EXPECT_TRUE(c().Status->text().contains(QLatin1String(" G "))) << c().Status->text().toStdString();
    setCode("r", "g", "b", "a");
    window().UpdatePreview();
    EXPECT_TRUE(c().Status->text().isEmpty());
}

TEST_F(PreviewTest, CodeEditsPreviewAfterTheRefreshTimer) {
    QSignalSpy previews(&window(), &FFEditorWindow::previewUpdated);
    window().Label2_Click(1);
    c().Text5[1]->insertPlainText(QStringLiteral("+1")); // as typed or pasted
    EXPECT_TRUE(window().refreshTimer().isActive());
    EXPECT_EQ(previews.count(), 0);
    EXPECT_TRUE(previews.wait(5000));
    EXPECT_FALSE(window().refreshTimer().isActive());
    // Inserting from the lists previews once at once and starts no timer.
    const int count = window().previewCount();
    window().InsertCodeText(QStringLiteral("*2"));
    EXPECT_EQ(window().previewCount(), count + 1);
    EXPECT_FALSE(window().refreshTimer().isActive());
    // With no code box open an insert changes nothing.
    window().Label2_Click(1);
    window().InsertCodeText(QStringLiteral("*3"));
    EXPECT_EQ(window().previewCount(), count + 1);
    EXPECT_EQ(c().Text5[1]->toPlainText(), "+1*2"); // the box opened with its text selected
}

TEST_F(PreviewTest, LargePreviewGoesToThePictureEditorUntitled) {
    setCode("255-r", "g", "b", "a");
    window().ShowLargePreview();
    ASSERT_EQ(pictures.shown.size(), 1u);
    EXPECT_EQ(pictures.shown[0].name, QString());
    EXPECT_EQ(pictures.lastImage.size(), QSize(640, 480));
    EXPECT_EQ(imaging.WorkingImage, 0);
}

// Choosing a new preview picture is the picture menu's command; the editor follows the picture
// it is told of.
TEST_F(PreviewTest, OpenPreviewPictureAsksThePicturesAndFollowsTheNewPicture) {
    EXPECT_TRUE(window().OpenPreviewPicture());
    pictures.openPreviewAnswer = false; // cancelled there
    EXPECT_FALSE(window().OpenPreviewPicture());
    EXPECT_EQ(pictures.openPreviewCalls, 2);

    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const QString path = user(QStringLiteral("portrait.png"));
    ASSERT_TRUE(picture.save(path));
    imaging.OriginalBMP = path;
    imaging.CreateThumb();
    editor->previewPictureChanged(path);
    EXPECT_EQ(c().Picture1->size(), QSize(81, 109));
    EXPECT_EQ(window().previewCount(), 0); // the window is hidden: no preview
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(PreviewTest, AClickOnThePreviewPopsUpThePictureMenu) {
    int popups = 0;
    editor->setPictureMenu([&popups](const QPoint&) { ++popups; });
    QTest::mouseClick(c().Picture1, Qt::LeftButton);
    EXPECT_EQ(popups, 1);
    QTest::mouseClick(c().Picture1, Qt::RightButton);
    EXPECT_EQ(popups, 1);
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(PreviewTest, TheCodeBoxFontGoesToAllFourBoxes) {
    QFont chosen(QStringLiteral("Monospace"), 14);
    chosen.setBold(true);
    chosen.setUnderline(true);
    fakes.dialogs.fontScript.push_back(chosen);
    c().Command14->click();
    for (QPlainTextEdit* t : c().Text5) {
        EXPECT_EQ(t->font().pointSize(), 14);
        EXPECT_TRUE(t->font().bold());
        EXPECT_TRUE(t->font().underline());
        EXPECT_FALSE(t->font().italic());
    }
    fakes.dialogs.fontScript.push_back(std::nullopt); // cancelled: nothing changes
    c().Command14->click();
    EXPECT_EQ(c().Text5[2]->font().pointSize(), 14);
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(PreviewTest, FunctionsAndSnippetsGoIntoTheOpenCodeBox) {
    rec().CodeR = "";
    window().FilterToEditor();
    EXPECT_FALSE(c().Combo1[0]->isEnabled()); // no box open
    window().Label2_Click(1);
    ASSERT_TRUE(c().Combo1[0]->isEnabled());
    c().Text5[1]->clear();
    const int add = c().Combo1[0]->findText(QStringLiteral("add(,,)"));
    Q_EMIT c().Combo1[0]->activated(add);
    EXPECT_EQ(c().Text5[1]->toPlainText(), "add(,,)");
    EXPECT_EQ(c().Text5[1]->textCursor().position(), 4); // between "(" and the first ","
    EXPECT_FALSE(c().Text5[1]->textCursor().hasSelection());
    const int count = window().previewCount();
    c().Text5[1]->clear();
    Q_EMIT c().Combo1[1]->activated(0);
    EXPECT_EQ(c().Text5[1]->toPlainText().toStdString(), window().snippets().at(0).code);
    EXPECT_EQ(c().Text5[1]->textCursor().selectedText(), c().Text5[1]->toPlainText()); // the snippet stays selected
    EXPECT_EQ(window().previewCount(), count + 1);
}

} // namespace
} // namespace quorvane::ffeditor::test
