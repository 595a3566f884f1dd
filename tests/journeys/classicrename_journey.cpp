// Renaming a file in the classic file list: F2 asks for the new name, and a name that is taken
// brings the "Overwrite?" question, which OK answers by renaming over the old file and Cancel
// (or Esc) by keeping both.
#include "journeys/journey.h"

#include "browser/panes.h"
#include "shell/form1.h"

#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QToolButton>

#include <functional>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ClassicRenameJourney : public Journey {
protected:
    QListView* files() { return mainWindow().findChild<QListView*>(QStringLiteral("File1_0")); }
    void showClassicLists() {
        click(mainWindow().findChild<QToolButton*>(QStringLiteral("Image2_0")));
        choosePopupEntry(mainWindow().panes()->mnuFileViewMenu, "Classic");
        ASSERT_TRUE(waitFor([&] { return files()->isVisible(); }));
    }
    void selectFile(const QString& name) {
        for (int r = 0; r < files()->model()->rowCount(); ++r)
            if (files()->model()->index(r, 0).data().toString() == name) {
                clickRow(files(), r);
                return;
            }
        FAIL() << "no file " << name.toStdString();
    }
    // F2, the new name typed over the offered one and Enter; `overwrite` arms the answer to the
    // question that follows.
    void renameTo(const QString& name, const std::function<void()>& overwrite) {
        whenModal("Rename File", [name](QWidget*) {
            press(Qt::Key_A, Qt::ControlModifier);
            type(name);
            press(Qt::Key_Return);
        });
        overwrite();
        press(Qt::Key_F2);
    }
};

} // namespace

TEST_F(ClassicRenameJourney, ANameThatIsTakenAsksToOverwrite) {
    const QString a = writeFile("left/a.txt", "A"), b = writeFile("left/b.txt", "B");
    const QString c = writeFile("left/c.txt", "C"), d = writeFile("left/d.txt", "D");
    startProgram(folder("left"), folder("right"));
    showClassicLists();

    // Cancel, by mouse: both files stay.
    selectFile("c.txt");
    renameTo("d.txt", [&] { clickButtonWhenModal("Overwrite d.txt ?", "Cancel"); });
    settle(50);
    EXPECT_EQ(contentOf(c), "C");
    EXPECT_EQ(contentOf(d), "D");
    // Esc: the same.
    selectFile("c.txt");
    renameTo("d.txt", [&] { pressKeyWhenModal("Overwrite d.txt ?", Qt::Key_Escape); });
    settle(50);
    EXPECT_EQ(contentOf(c), "C");
    EXPECT_EQ(contentOf(d), "D");

    // OK: a.txt takes the place of b.txt.
    selectFile("a.txt");
    renameTo("b.txt", [&] { clickButtonWhenModal("Overwrite b.txt ?", "OK"); });
    settle(50);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(contentOf(b), "A");

    EXPECT_EQ(answersLeft(), 0);
    ASSERT_EQ(modalsSeen().size(), 6u);
    for (size_t i = 1; i < modalsSeen().size(); i += 2) {
        EXPECT_EQ(modalsSeen()[i].title, "Overwrite?");
        EXPECT_TRUE(modalsSeen()[i].text.startsWith("Overwrite ")) << modalsSeen()[i].text.toStdString();
        EXPECT_TRUE(modalsSeen()[i].text.endsWith(".txt ?")) << modalsSeen()[i].text.toStdString();
    }
}
