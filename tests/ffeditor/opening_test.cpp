// Opening a filter: every kind of source into the editor with a fresh preview, and the original
// editor's route through the Picture Editor.
#include "editor_fixture.h"

#include "ffformats/filter_text.h"
#include "imaging/picturebox.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>

namespace quorvane::ffeditor::test {
namespace {

// write() puts a source into the user folder and hands back its path; expectShown() checks the
// title, the R code and the preview count after opening. It asks editor->window(), which is null
// until a window has been loaded, so the check does not itself create the window it looks for.
class OpeningTest : public EditorTest {
protected:
    QString write(const QString& name, const std::string& bytes) {
        const QString path = user(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is passed along because plug-in bytes can contain zeros. The file is flushed
        // and closed when f goes out of scope, before the caller uses the path.
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    void expectShown(const char* title, const char* codeR) {
        FFEditorWindow* w = editor->window();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->controls().Label6[2]->text(), QLatin1String(title));
        EXPECT_EQ(w->controls().Text5[1]->toPlainText(), QLatin1String(codeR));
        // One opening gives one preview, although title, code and sliders are all filled in.
        EXPECT_EQ(w->previewCount(), 1);
    }
};

TEST_F(OpeningTest, APlugInOpensWithAFreshPreview) {
    fixtures::FFContent content;
    content.title = "Negative";
    content.category = "Tests";
    content.code = {"255-r", "255-g", "255-b", "a"};
    content.ctlLabel[0] = "Amount";
    content.ctlFlag[0] = 1;
    content.value[0] = 42;
    const QString path = write(QStringLiteral("Negative.8bf"), fixtures::makeFFPlugin(fixtures::FFKind::W57344, content));
    ASSERT_TRUE(editor->LoadintoFFEditor(path, false));
    expectShown("Negative", "255-r");
    EXPECT_EQ(editor->window()->controls().Label1[0]->text(), "42");
    EXPECT_TRUE(editor->window()->sliderShown(0));
}

TEST_F(OpeningTest, APlainAfsWithoutTitleBlockOpens) {
    fixtures::SourceContent content;
    content.titleBlock = false; // as Filter Factory writes it: the conversion refuses it, the editor takes it
    // R holds "g" and not its default "r", so the text found in the box has to come from the file.
    content.codeR = "g";
    const QString path = write(QStringLiteral("Plain.afs"), fixtures::afsSource(content));
    ASSERT_TRUE(editor->LoadintoFFEditor(path, false));
    FFEditorWindow* w = editor->window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controls().Text5[1]->toPlainText(), "g");
    EXPECT_EQ(w->previewCount(), 1);
}

TEST_F(OpeningTest, AFilterTextOpens) {
    ff::FilterRecord r;
    r.Title = "From text";
    r.CodeR = "b";
    r.CodeG = "g";
    r.CodeB = "r";
    r.CodeA = "a";
    // The text comes from the program's own filterText, so writer and reader are tested together.
    const QString path = write(QStringLiteral("Swap.txt"), ff::filterText(r));
    ASSERT_TRUE(editor->openTextSource(path));
    expectShown("From text", "b");
}

TEST_F(OpeningTest, ALibraryEntryOpens) {
    fixtures::FflEntry entry;
    entry.title = "Library soft";
    entry.codeR = "r/2";
    const std::string bytes = fixtures::makeFfl({entry});
    const QString path = write(QStringLiteral("Lib.ffl"), bytes);
    const std::size_t at = bytes.find("Soft.8bf");
    ASSERT_NE(at, std::string::npos);
    // The entry is addressed by the place where its file name starts, counted from 1, while find()
    // counts from 0, hence the + 1. Position 0 therefore names no entry and is refused below.
    ASSERT_TRUE(editor->openLibraryEntry(path, static_cast<qint64>(at) + 1));
    expectShown("Library soft", "r/2");
    EXPECT_FALSE(editor->openLibraryEntry(path, 0));
}

TEST_F(OpeningTest, WhatIsNoFilterIsNotOpened) {
    const QString path = write(QStringLiteral("Picture.8bf"), std::string(1000, 'x'));
    EXPECT_FALSE(editor->LoadintoFFEditor(path, false));
    // The refusal leaves no window behind, not even a hidden one.
    EXPECT_EQ(editor->window(), nullptr);
}

TEST_F(OpeningTest, ASecondFilterRefillsTheMinimisedWindow) {
    rec().MapLabel[0] = "Map";
    rec().CodeR = "r";
    // With true and an empty path the filter is taken from the shared record instead of a file.
    ASSERT_TRUE(editor->LoadintoFFEditor({}, true));
    EXPECT_TRUE(editor->window()->controls().Check1[0]->isChecked());
    editor->window()->showMinimized();
    ff::FilterRecord second;
    second.CodeR = "g";
    rec() = second;
    ASSERT_TRUE(editor->LoadintoFFEditor({}, true));
    EXPECT_FALSE(editor->window()->isMinimized());
    // The second filter has no map labels, so the check mark set by the first one must be gone.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(editor->window()->controls().Check1[i]->isChecked());
}

TEST_F(OpeningTest, OriginalEditorRunsThePictureEditorRoute) {
    prefs->setInterfaceFile(QStringLiteral("OFF"));
    // R is the constant 0, so a red of 0 in the picture handed over is the filter's doing.
    rec().CodeR = "0";
    rec().CodeG = "g";
    rec().CodeB = "b";
    rec().CodeA = "a";
    ASSERT_TRUE(editor->LoadintoFFEditor({}, true));
    EXPECT_EQ(editor->window(), nullptr); // the editor window is neither filled nor shown
    ASSERT_EQ(pictures.shown.size(), 1u);
    EXPECT_EQ(pictures.shown[0].name, QString());
    // This is the full size of "Test.bmp", not that of the small preview.
    ASSERT_EQ(pictures.lastImage.size(), QSize(640, 480));
    EXPECT_EQ(qRed(pictures.lastImage.pixel(320, 240)), 0); // what is shown is the filtered picture
    EXPECT_EQ(prefs->interfaceFile(), "OFF");
    EXPECT_FALSE(prefs->editorPlugin(0));
}

} // namespace
} // namespace quorvane::ffeditor::test
