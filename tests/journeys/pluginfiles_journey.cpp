// Plug-in files handled in the File View: renamed in place while the Plugin View keeps a
// catalogue of their folder, and opened by double click.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "program/catalogue.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>

using namespace quorvane;
using namespace quorvane::journey;

class PluginFilesJourney : public Journey {
protected:
    // The files of pane p's catalogue, by name.
    QStringList catalogued(int p) {
        QStringList names;
        for (int row = 1;; ++row) {
            const QString path = app().catalogue().PluginPath(p, row);
            if (path.isEmpty()) break;
            names << QFileInfo(path).fileName();
        }
        return names;
    }
};

// A disabled After Effects plug-in renamed in place (F2, the new name typed, Enter): the Plugin
// View reads the folder again and lists it under its new name.
TEST_F(PluginFilesJourney, RenamingADisabledAfterEffectsPlugInInPlaceRefreshesThePluginView) {
    const std::string plugin = fixtures::makePiplPlugin({fixtures::PiplFilter("Soft Glow", "Blur")}).bytes;
    writeFile("left/x._ex", QByteArray::fromStdString(plugin));
    startProgram(folder("left"), folder("right"));
    showPluginView(0);
    ASSERT_EQ(catalogued(0), QStringList{"x._ex"});

    clickViewTab(0, 0);
    clickRow(fileView(0), rowOf(0, "x._ex"));
    press(Qt::Key_F2);
    ASSERT_TRUE(waitFor([&] { return nameEditor(0) != nullptr; }, 3000)) << "the name editor did not open";
    press(Qt::Key_A, Qt::ControlModifier);
    type("y._ex");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(root() + "/left/y._ex"); }));
    EXPECT_FALSE(app().catalogue().PluginViewValid(0)) << "the catalogue still holds x._ex";

    showPluginView(0);
    EXPECT_EQ(catalogued(0), QStringList{"y._ex"});
}

// A Premiere plug-in the filter readers do not take, double-clicked: the user is told what the
// file is (the plug-in information, or that it is unknown or damaged), and the file goes nowhere
// else. Two kinds: a file too short for any Premiere layout, and one of the size of a Premiere 4
// plug-in not made by Filter Factory.
TEST_F(PluginFilesJourney, DoubleClickOnAnUnreadablePremiereFilterTellsTheUser) {
    writeFile("left/short.prm", QByteArray("MZ not a plug-in at all"));
    writeFile("left/other.prm", QByteArray(63488, '\x01'));
    startProgram(folder("left"), folder("right"));
    for (const QString name : {"short.prm", "other.prm"}) {
        SCOPED_TRACE(name.toStdString());
        const std::size_t before = modalsSeen().size();
        clickButtonWhenModal(name, "OK"); // the box that names the file
        doubleClickRow(fileView(0), rowOf(0, name));
        EXPECT_TRUE(waitFor([&] { return answersLeft() == 0; }, 4000)) << "nothing came up";
        ASSERT_EQ(modalsSeen().size(), before + 1);
        const SeenModal& told = modalsSeen().back();
        EXPECT_TRUE(told.title == "Plugin Information" || told.text.contains(name))
            << told.title.toStdString() << " / " << told.text.toStdString();
        settle(50);
    }
    EXPECT_TRUE(desktop().opened.empty()) << "handed to the desktop: " << desktop().opened.front().toStdString();
}
