// A window opened from another window than the main one belongs to the window that opened it: it
// comes up as that window's child, and once it is closed, by its Ok, its Cancel or Esc, that
// window is the active one again with the keyboard where the user left it. Each pair is opened
// the way a user opens it, from the Convert window on.
#include "journeys/journey.h"

#include "shell/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QString describe(QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// How the opened window is closed: its own "Ok" button, its "Cancel" button, or Esc.
enum class Close { Ok, Cancel, Esc };

const char* name(Close c) {
    switch (c) {
    case Close::Ok: return "Ok";
    case Close::Cancel: return "Cancel";
    case Close::Esc: return "Esc";
    }
    return "?";
}

} // namespace

class WindowOwnersJourney : public Journey {
protected:
    // The file selected and the button bar's "&Convert" clicked: the Convert window shows.
    QWidget* openConvert() {
        writeFile("left/glow.afs", "x");
        startProgram(folder("left"), folder("right"));
        clickRow(fileView(0), rowOf(0, "glow.afs"));
        click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
        if (!waitFor([] { return window("Convert") && QApplication::activeWindow() == window("Convert"); }, 3000))
            return nullptr;
        return window("Convert");
    }

    static void openPage(QWidget* prefs, const QString& page) {
        auto* tabs = prefs->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        ASSERT_TRUE(tabs);
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == page) {
                click(bar, bar->tabRect(i).center());
                return;
            }
        FAIL() << "no page " << page.toStdString();
    }

    // Arms the answer for the window `title` that `opener` opens: it must be the opener's child;
    // `fill` readies it for Ok, then it is closed the way `how` says by its `ok` or "Cancel" button
    // or by Esc. The control clicked then opens it, and afterwards the opener must be the active
    // window with the keyboard on that control again.
    void openAndClose(QWidget* opener, QAbstractButton* control, const QString& title, const QString& ok, Close how,
                      std::function<void(QWidget*)> fill = {}) {
        SCOPED_TRACE(title.toStdString() + " closed by " + name(how));
        ASSERT_TRUE(opener && control);
        bool asked = false;
        whenModal(title, [&, opener, how, ok, fill](QWidget* child) {
            asked = true;
            QWidget* parent = child->parentWidget();
            EXPECT_EQ(parent ? parent->window() : nullptr, opener)
                << "it belongs to " << describe(parent ? parent->window() : nullptr).toStdString();
            switch (how) {
            case Close::Ok:
                if (fill) fill(child);
                click(button(child, ok));
                break;
            case Close::Cancel: click(button(child, QStringLiteral("Cancel"))); break;
            case Close::Esc: press(Qt::Key_Escape); break;
            }
        });
        click(control);
        EXPECT_TRUE(asked) << "the window did not come up";
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == opener; }, 2000))
            << "active afterwards: " << describe(QApplication::activeWindow()).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), control)
            << "the keyboard is at " << describe(QApplication::focusWidget()).toStdString();
    }
};

// Convert's "Output Settings" opens the Preferences on its second page; the Preferences' "Add"
// buttons open the plug-in type dialog and the folder picker. Each is closed three ways.
TEST_F(WindowOwnersJourney, WindowsOpenedFromConvertAndThePreferencesBelongToThem) {
    QWidget* convert = openConvert();
    ASSERT_TRUE(convert) << "the Convert window did not show";
    auto* outputSettings = convert->findChild<QAbstractButton*>(QStringLiteral("Command3"));

    for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
        openAndClose(convert, outputSettings, QStringLiteral("Preferences"), QStringLiteral("Ok"), how);

    // Inside the Preferences opened from Convert, the windows it opens in turn.
    whenModal(QStringLiteral("Preferences"), [&](QWidget* prefs) {
        openPage(prefs, QStringLiteral("Plugin Types"));
        auto* addType = prefs->findChild<QAbstractButton*>(QStringLiteral("Command3_3"));
        for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
            openAndClose(prefs, addType, QStringLiteral("Add Plugin Type"), QStringLiteral("OK"), how,
                         [](QWidget* dialog) {
                             click(dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0")));
                             type(QStringLiteral("Journey Type"));
                             click(dialog->findChild<QLineEdit*>(QStringLiteral("Text1_1")));
                             type(QStringLiteral("jty"));
                         });
        openPage(prefs, QStringLiteral("Folders"));
        auto* addFolder = prefs->findChild<QAbstractButton*>(QStringLiteral("Command3_0"));
        for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
            openAndClose(prefs, addFolder, QStringLiteral("Please select a plugin folder ..."),
                         QStringLiteral("Choose"), how);
        click(button(prefs, QStringLiteral("Cancel")));
    });
    click(outputSettings);
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == convert; }, 2000))
        << "active afterwards: " << describe(QApplication::activeWindow()).toStdString();
    EXPECT_EQ(answersLeft(), 0);
}
