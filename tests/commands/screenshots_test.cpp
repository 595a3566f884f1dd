// Pictures of the commands' windows to look at by eye, saved where QUORVANE_SCREENSHOTS names a
// folder (run under xvfb-run with QT_QPA_PLATFORM=xcb for the platform's own look).
#include "commands_fixture.h"

#include "commands/propertieswindow.h"

#include <QCoreApplication>
#include <QMessageBox>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class Screenshots : public CommandsTest {
protected:
    void SetUp() override {
        // Read before the base is set up, so a run without the variable skips without building
        // panes or commands.
        folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty()) GTEST_SKIP() << "set QUORVANE_SCREENSHOTS to a folder to take them";
        CommandsTest::SetUp();
        window.resize(900, 560);
        window.show();
    }
    void save(QWidget& w, const QString& name) {
        // Lets pending layout and paint events run first, so the picture shows the finished
        // window.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name.toStdString();
    }
    // The box a request would show, built only to be pictured.
    void saveBox(const MessageRequest& r, const QString& name) {
        // Critical keeps its icon and any other becomes a question; YesNo gets two buttons and any
        // other set a single OK. The box is shown, not executed, so nothing waits for a click.
        QMessageBox box(r.icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Question,
                        r.title.isEmpty() ? kProductName : r.title, r.text,
                        r.buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        box.show();
        save(box, name);
    }
    QString folder;
};

TEST_F(Screenshots, OverwriteQuestionPropertiesAndTrash) {
    // The two files differ in size, so the length of the copy tells which one survived the
    // overwrite.
    put(src() + "/Blur More.8bf", QByteArray(57344, 'b'));
    put(dst() + "/Blur More.8bf", QByteArray(40000, 'o'));
    select(0, {"Blur More.8bf"});
    fakes.dialogs.expectExec([this](QDialog& d) {
        // The handler stands in for the dialog's own loop, so it has to show the window itself
        // before taking the picture.
        d.show();
        save(d, "copy_overwrite_question");
        d.findChild<QPushButton*>("Command1_0")->click();
        return d.result();
    });
    commands->cmd_CopyFiles();
    EXPECT_EQ(get(dst() + "/Blur More.8bf").size(), 57344);

    PropertiesWindow props(dst() + "/Blur More.8bf", &window);
    props.show();
    save(props, "properties_window");

    select(0, {"Blur More.8bf"});
    fakes.messages.expect(AnsYes, "to the trash?");
    commands->cmd_DeleteFiles();
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(fakes.messages.shown.empty());
    saveBox(fakes.messages.shown.back(), "delete_to_trash_question");
    EXPECT_FALSE(QFileInfo::exists(src() + "/Blur More.8bf"));
}

} // namespace
