// The file commands as a user gives them: copy and move with every answer to the overwrite
// question, by mouse and by key, delete, kill and the Folders menu.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class FileCommandsJourney : public Journey {};

// The overwrite question during a copy takes the user's key.
TEST_F(FileCommandsJourney, TheOverwriteQuestionOfACopyTakesTheUsersKey) {
    writeFile("left/a.txt", "new");
    writeFile("right/a.txt", "old");
    startProgram(folder("left"), folder("right"));
    auto* list = mainWindow().findChild<QAbstractItemView*>("ListView1_0_details");
    clickRow(list, 1);
    pressKeyWhenModal(Qt::Key_Return); // the folder chooser: the other pane's folder
    pressKeyWhenModal(Qt::Key_Return); // the overwrite question
    press(Qt::Key_F5);
    waitFor([this] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000);
    EXPECT_EQ(contents(root() + "/right/a.txt"), "new");
}
