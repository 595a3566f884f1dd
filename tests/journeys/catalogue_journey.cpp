// The Plugin View's category change as a user does it: the tab clicked, a plug-in picked,
// Commands > Change Category..., a category typed into the dialog, and the answer read.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/pe_fixtures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CatalogueJourney : public Journey {
protected:
    // The left pane's Plugin View, its category list's first category clicked and its first
    // plug-in picked.
    void pickThePlugin() {
        showPluginView(0);
        clickRow(pane(0).List2, 0);
        clickRow(pane(0).List3, 0);
    }
    // Commands > Change Category..., the text typed into the dialog's box and Enter; the message
    // that follows is answered with OK.
    void changeCategoryTo(const QString& text) {
        whenModal("Choose or enter a new category", [text](QWidget* dialog) {
            QComboBox* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_TRUE(box && box->lineEdit());
            click(box->lineEdit());
            press(Qt::Key_A, Qt::ControlModifier);
            type(text);
            press(Qt::Key_Return);
        });
        clickButtonWhenModal("Changing the category didn't work", "OK");
        chooseMenu(&mainWindow(), "Commands", "Change Category...");
        settle(50);
    }
};

// A plug-in made by Filter Factory 3.0 holds 34 letters of category: 40 typed letters are refused
// with the reason and the limit, and the file stays byte for byte.
TEST_F(CatalogueJourney, ALongCategoryIsRefusedWithItsLimit) {
    fixtures::FilterFactory30 made;
    made.title = "Ripple";
    made.category = "Simple";
    const QByteArray bytes = QByteArray::fromStdString(fixtures::makeFilterFactory30(made).pe.bytes);
    const QString path = writeFile("left/Ripple.8bf", bytes);
    startProgram(folder("left"), folder("right"));
    pickThePlugin();

    changeCategoryTo(QString(40, u'k'));
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0; }));
    ASSERT_FALSE(modalsSeen().empty());
    const QString said = modalsSeen().back().text;
    EXPECT_TRUE(said.contains("Changing the category didn't work for 1 plugin(s).")) << said.toStdString();
    EXPECT_TRUE(said.contains("Ripple.8bf: the new category has 40 characters, but this file holds at most 34."))
        << said.toStdString();
    EXPECT_EQ(readAll(path), bytes);
}
