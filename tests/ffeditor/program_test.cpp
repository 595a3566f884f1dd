// The editor inside the whole program: a fresh user's start finds the shipped skins, and a
// filter opened from a pane shows in the editor with a fresh preview.
#include "ffeditor/ffeditor.h"
#include "ffformats/templates.h"
#include "shell/application.h"
#include "shell/form1.h"
#include "support/fakes.h"
#include "support/ff_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace quorvane::ffeditor::test {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        fakes.folder.seed(); // what main() does for a new user
        std::string error;
        EXPECT_TRUE(ff::installTemplates(fakes.folder.userDir().toStdString(), error)) << error;
        filters = fakes.root + QStringLiteral("/filters");
        QDir().mkpath(filters);
        // A folder for pane 0, so the first start asks for none.
        fakes.settings.save(QStringLiteral("Folders"), QStringLiteral("Folder1"), filters);
    }
    quorvane::test::FakeServices fakes;
    QString filters;
};

TEST_F(ProgramTest, AFreshUsersFirstStartShowsNoInterfaceError) {
    Application app(fakes.services());
    app.start();
    EXPECT_EQ(app.mainWindow().StartupErrorCount, 0);
    EXPECT_TRUE(fakes.messages.shown.empty()); // no "Can't find FF Editor interface files."
    app.mainWindow().action(QStringLiteral("mnuExiting"))->trigger();
}

TEST_F(ProgramTest, AFilterOpenedFromAPaneShowsInTheEditor) {
    fixtures::FFContent content;
    content.title = "Negative";
    content.code = {"255-r", "255-g", "255-b", "a"};
    const QString path = filters + QStringLiteral("/Negative.8bf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = fixtures::makeFFPlugin(fixtures::FFKind::W57344, content);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();

    Application app(fakes.services());
    app.start(path); // the command line's file is double-clicked in pane 0
    auto& editor = static_cast<FFEditor&>(app.editor());
    ASSERT_NE(editor.window(), nullptr);
    EXPECT_TRUE(editor.window()->isVisible());
    EXPECT_EQ(editor.window()->controls().Label6[2]->text(), "Negative");
    EXPECT_EQ(editor.window()->controls().Text5[1]->toPlainText(), "255-r");
    EXPECT_EQ(editor.window()->previewCount(), 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
    app.mainWindow().action(QStringLiteral("mnuExiting"))->trigger();
    EXPECT_FALSE(fakes.settings.get(QStringLiteral("Settings"), QStringLiteral("PreviewPic")).isEmpty());
}

TEST_F(ProgramTest, F8ShowsAndHidesTheEditorWithoutAPreview) {
    Application app(fakes.services());
    app.start();
    auto& editor = static_cast<FFEditor&>(app.editor());
    QAction* f8 = app.mainWindow().action(QStringLiteral("mnuFFE"));
    ASSERT_EQ(f8->shortcut(), QKeySequence(Qt::Key_F8));
    f8->trigger();
    ASSERT_NE(editor.window(), nullptr);
    EXPECT_TRUE(editor.window()->isVisible());
    EXPECT_EQ(editor.window()->previewCount(), 0);
    // Shown, the editor comes to the front and the window manager makes it the active window:
    // the next F8 hides it.
    QApplication::setActiveWindow(editor.window());
    f8->trigger();
    EXPECT_FALSE(editor.window()->isVisible());
    app.mainWindow().action(QStringLiteral("mnuExiting"))->trigger();
}

} // namespace
} // namespace quorvane::ffeditor::test
