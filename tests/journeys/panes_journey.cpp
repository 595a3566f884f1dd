// The program starts on two folders and the user browses them.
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

class PanesJourney : public Journey {};

// Into a folder by double click, back by the ".." line, and a selection made with Ctrl.
TEST_F(PanesJourney, BrowseIntoAFolderAndBackAndSelect) {
    writeFile("left/sub/inner.txt", "i");
    writeFile("left/a.txt", "a");
    writeFile("left/b.txt", "b");
    startProgram(folder("left"), folder("right"));
    QAbstractItemView* view = fileView(0);
    ASSERT_TRUE(view);

    doubleClickRow(view, rowOf(0, "sub"));
    ASSERT_TRUE(waitFor([&] { return rowOf(0, "inner.txt") >= 0; }));
    EXPECT_EQ(QDir(pane(0).folder()).canonicalPath(), QDir(root() + "/left/sub").canonicalPath());

    doubleClickRow(view, rowOf(0, ".."));
    ASSERT_TRUE(waitFor([&] { return rowOf(0, "a.txt") >= 0; }));
    EXPECT_EQ(QDir(pane(0).folder()).canonicalPath(), QDir(root() + "/left").canonicalPath());

    clickRow(view, rowOf(0, "a.txt"));
    clickRow(view, rowOf(0, "b.txt"), Qt::ControlModifier);
    QStringList names;
    for (const QString& path : pane(0).GetSelectedItems()) names << QFileInfo(path).fileName();
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.txt", "b.txt"}));
}
