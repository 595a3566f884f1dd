// A window opened from another window than the main one belongs to the window that opened it: it
// comes up as that window's child, and once it is closed, by its Ok, its Cancel or Esc, that
// window is the active one again with the keyboard where the user left it. Each pair is opened
// the way a user opens it: from the Convert window and the Preferences, from the links window,
// from the Picture Editor and from the Filter Factory editor.
#include "journeys/journey.h"

#include "shell/form1.h"
#include "support/ff_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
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

    // The answer for the window `title` that `opener` opens: it must be the opener's child; `fill`
    // readies it for Ok, then it is closed the way `how` says by its `ok` or "Cancel" button or by
    // Esc. `asked` notes that it came.
    static std::function<void(QWidget*)> closing(QWidget* opener, const QString& ok, Close how,
                                                 std::function<void(QWidget*)> fill, bool& asked) {
        return [&asked, opener, how, ok, fill](QWidget* child) {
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
        };
    }

    // Arms that answer, then `open` opens the window the way a user does; afterwards the opener
    // must be the active window with the keyboard on `focusAfter`.
    void openAndClose(QWidget* opener, const std::function<void()>& open, QWidget* focusAfter, const QString& title,
                      const QString& ok, Close how, std::function<void(QWidget*)> fill = {}) {
        SCOPED_TRACE(title.toStdString() + " closed by " + name(how));
        ASSERT_TRUE(opener && focusAfter);
        bool asked = false;
        whenModal(title, closing(opener, ok, how, std::move(fill), asked));
        open();
        EXPECT_TRUE(asked) << "the window did not come up";
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == opener; }, 2000))
            << "active afterwards: " << describe(QApplication::activeWindow()).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), focusAfter)
            << "the keyboard is at " << describe(QApplication::focusWidget()).toStdString();
    }

    // The window opened by a click on the opener's button `control`: the keyboard is back on it.
    void openAndClose(QWidget* opener, QAbstractButton* control, const QString& title, const QString& ok, Close how,
                      std::function<void(QWidget*)> fill = {}) {
        ASSERT_TRUE(control);
        openAndClose(opener, [control] { click(control); }, control, title, ok, how, std::move(fill));
    }

    // The window opened from the opener's menu or by a key: the keyboard is back where it was.
    void openAndCloseFromHere(QWidget* opener, const std::function<void()>& open, const QString& title,
                              const QString& ok, Close how, std::function<void(QWidget*)> fill = {}) {
        ASSERT_TRUE(opener && opener->isActiveWindow()) << describe(QApplication::activeWindow()).toStdString();
        openAndClose(opener, open, QApplication::focusWidget(), title, ok, how, std::move(fill));
    }

    // The top-level window of class `className`, once it is shown and active.
    static QWidget* activeWindowOf(const char* className) {
        QWidget* found = nullptr;
        waitFor([&] {
            QWidget* w = QApplication::activeWindow();
            found = w && w->inherits(className) ? w : nullptr;
            return found != nullptr;
        }, 5000);
        return found;
    }

    // Replaces the text of the focused line with `text`.
    static void retype(const QString& text) {
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
};

// Convert's "Output Settings" opens the Preferences on its second page; the Preferences' "Add"
// and "Edit" buttons open the plug-in type dialog, its font buttons the font dialog, its "Add"
// buttons the file dialogs for a picture and a program and the folder picker. Each is closed
// three ways where it can be (a file dialog's Ok needs a file of the user's home folder).
TEST_F(WindowOwnersJourney, WindowsOpenedFromConvertAndThePreferencesBelongToThem) {
    QWidget* convert = openConvert();
    ASSERT_TRUE(convert) << "the Convert window did not show";
    auto* outputSettings = convert->findChild<QAbstractButton*>(QStringLiteral("Command3"));

    for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
        openAndClose(convert, outputSettings, QStringLiteral("Preferences"), QStringLiteral("Ok"), how);

    // Inside the Preferences opened from Convert, the windows it opens in turn.
    whenModal(QStringLiteral("Preferences"), [&](QWidget* prefs) {
        openPreferencesPage(prefs, QStringLiteral("Plugin Types"));
        auto* addType = prefs->findChild<QAbstractButton*>(QStringLiteral("Command3_3"));
        for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
            openAndClose(prefs, addType, QStringLiteral("Add Plugin Type"), QStringLiteral("OK"), how,
                         [](QWidget* dialog) {
                             click(dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0")));
                             type(QStringLiteral("Journey Type"));
                             click(dialog->findChild<QLineEdit*>(QStringLiteral("Text1_1")));
                             type(QStringLiteral("jty"));
                         });
        // The plug-in type chosen in the list and edited.
        auto* types = prefs->findChild<QListWidget*>(QStringLiteral("List1_3"));
        ASSERT_TRUE(types && types->count() > 0);
        clickRow(types, 0);
        auto* editType = prefs->findChild<QAbstractButton*>(QStringLiteral("Command15"));
        for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
            openAndClose(prefs, editType, QStringLiteral("Edit Plugin Type"), QStringLiteral("OK"), how);
        // The font of the lists.
        openPreferencesPage(prefs, QStringLiteral("Interface"));
        auto* listFont = prefs->findChild<QAbstractButton*>(QStringLiteral("Command14_0"));
        for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
            openAndClose(prefs, listFont, QStringLiteral("Select Font"), QStringLiteral("OK"), how);
        // A picture and a program for the menus, the file dialogs given up.
        openPreferencesPage(prefs, QStringLiteral("Images"));
        auto* addPicture = prefs->findChild<QAbstractButton*>(QStringLiteral("Command3_1"));
        for (Close how : {Close::Cancel, Close::Esc})
            openAndClose(prefs, addPicture, QStringLiteral("Open Image"), QStringLiteral("Open"), how);
        openPreferencesPage(prefs, QStringLiteral("Apps"));
        auto* addProgram = prefs->findChild<QAbstractButton*>(QStringLiteral("Command3_2"));
        for (Close how : {Close::Cancel, Close::Esc})
            openAndClose(prefs, addProgram, QStringLiteral("Select Executable"), QStringLiteral("Open"), how);
        openPreferencesPage(prefs, QStringLiteral("Folders"));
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

// View > "FX Download" opens the links window; its Edit menu and its keys open the input boxes for
// a new entry's name and address and for an entry's new name, and File > Save asks before it
// writes. Each belongs to the links window, which has the keyboard on its list again afterwards.
TEST_F(WindowOwnersJourney, QuestionsOfTheLinksWindowBelongToIt) {
    startProgram(folder("left"), folder("right"));
    chooseMenu(&mainWindow(), QStringLiteral("View"), QStringLiteral("FX Download"));
    QWidget* links = activeWindowOf("quorvane::frmDownload");
    ASSERT_TRUE(links) << "the links window did not come up";
    auto* list = links->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_TRUE(list);
    ASSERT_EQ(QApplication::focusWidget(), list);
    const auto addFromMenu = [links] { chooseMenu(links, QStringLiteral("Edit"), QStringLiteral("Add...")); };
    const auto typed = [](const QString& text) { return [text](QWidget*) { retype(text); }; };

    for (Close how : {Close::Cancel, Close::Esc})
        openAndCloseFromHere(links, addFromMenu, QStringLiteral("Add item name"), QStringLiteral("OK"), how);
    // The name given, the address is asked next, by the links window too.
    for (Close how : {Close::Ok, Close::Cancel, Close::Esc}) {
        SCOPED_TRACE(std::string("Add item URL closed by ") + name(how));
        bool urlAsked = false;
        openAndCloseFromHere(links, addFromMenu, QStringLiteral("Add item name"), QStringLiteral("OK"), Close::Ok,
                             [&, how, links](QWidget*) {
                                 retype(QStringLiteral("Journey site"));
                                 whenModal(QStringLiteral("Add item URL"),
                                           closing(links, QStringLiteral("OK"), how,
                                                   typed(QStringLiteral("https://example.org/")), urlAsked));
                             });
        EXPECT_TRUE(urlAsked) << "the address was not asked";
        EXPECT_EQ(answersLeft(), 0);
    }
    ASSERT_EQ(list->count(), 1) << "the entry given by Ok is listed";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Journey site"));

    // Ctrl+N and Ctrl+U on the list: the entry's new name and new address.
    for (int key : {Qt::Key_N, Qt::Key_U}) {
        const QString given = key == Qt::Key_N ? QStringLiteral("Renamed site") : QStringLiteral("https://example.net/");
        for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
            openAndCloseFromHere(links, [key] { press(key, Qt::ControlModifier); }, QStringLiteral("Edit item"),
                                 QStringLiteral("OK"), how, typed(given));
    }
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Renamed site"));

    // Ctrl+S asks before it writes the list; Ok last, so closing asks nothing more.
    for (Close how : {Close::Cancel, Close::Esc, Close::Ok})
        openAndCloseFromHere(links, [] { press(Qt::Key_S, Qt::ControlModifier); },
                             QStringLiteral("Do you want to save the changes in the Plugins List ?"),
                             QStringLiteral("OK"), how);
    EXPECT_TRUE(contents(root() + "/home/FilterURLs.txt").contains("Renamed site"));
    EXPECT_EQ(answersLeft(), 0);
}

// The Picture Editor opened by a double click on a picture in a pane asks its own questions:
// the zoom factor, whether to revert, and the picture to open.
TEST_F(WindowOwnersJourney, QuestionsOfThePictureEditorBelongToIt) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    ASSERT_TRUE(image.save(writeFile("left/photo.bmp", {}), "BMP"));
    startProgram(folder("left"), folder("right"));
    doubleClickRow(fileView(0), rowOf(0, "photo.bmp"));
    QWidget* view = activeWindowOf("quorvane::pictures::PicView");
    ASSERT_TRUE(view) << "the Picture Editor did not come up";

    for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
        openAndCloseFromHere(view, [view] { chooseMenu(view, QStringLiteral("Zoom"), QStringLiteral("Enter Factor")); },
                             QStringLiteral("Zoom Factor"), QStringLiteral("OK"), how,
                             [](QWidget*) { retype(QStringLiteral("200%")); });
    for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
        openAndCloseFromHere(view, [view] { chooseMenu(view, QStringLiteral("File"), QStringLiteral("Revert")); },
                             QStringLiteral("Revert the image back to its saved state?"), QStringLiteral("OK"), how);
    for (Close how : {Close::Ok, Close::Cancel, Close::Esc})
        openAndCloseFromHere(view, [] { press(Qt::Key_O, Qt::ControlModifier); }, QStringLiteral("Open Picture"),
                             QStringLiteral("Open"), how, [](QWidget* dialog) {
                                 // The picture's row clicked in the dialog's list of its folder, the list or
                                 // the detailed view, whichever it shows.
                                 QAbstractItemView* files = nullptr;
                                 for (const char* kind : {"listView", "treeView"})
                                     if (auto* v = dialog->findChild<QAbstractItemView*>(QLatin1String(kind));
                                         v && v->isVisible())
                                         files = v;
                                 ASSERT_TRUE(files);
                                 QModelIndex photo;
                                 ASSERT_TRUE(waitFor([&] {
                                     const QModelIndexList found = files->model()->match(
                                         files->rootIndex().isValid() ? files->model()->index(0, 0, files->rootIndex())
                                                                      : files->model()->index(0, 0),
                                         Qt::DisplayRole, QStringLiteral("photo.bmp"), 1, Qt::MatchExactly);
                                     if (!found.isEmpty()) photo = found.first();
                                     return photo.isValid();
                                 }, 3000)) << "the dialog does not list the picture";
                                 click(files->viewport(), files->visualRect(photo).center());
                             });
    EXPECT_EQ(answersLeft(), 0);
}

// The Filter Factory editor opened by a double click on a filter asks before its "Reset" label
// clears the filter.
TEST_F(WindowOwnersJourney, TheFilterEditorsResetQuestionBelongsToIt) {
    writeFile("left/Journey.8bf", [] {
        fixtures::FFContent content;
        content.title = "Journey";
        content.code = {"r", "g", "b", "a"};
        const std::string b = fixtures::makeFFPlugin(fixtures::FFKind::W57344, content);
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }());
    startProgram(folder("left"), folder("right"));
    doubleClickRow(fileView(0), rowOf(0, "Journey.8bf"));
    QWidget* editor = activeWindowOf("quorvane::ffeditor::FFEditorWindow");
    ASSERT_TRUE(editor) << "the editor did not come up";
    auto* reset = editor->findChild<QWidget*>(QStringLiteral("Label9_6"));
    ASSERT_TRUE(reset);
    for (Close how : {Close::Cancel, Close::Esc, Close::Ok})
        openAndCloseFromHere(editor, [reset] { click(reset); }, QStringLiteral("Delete the current filter?"),
                             QStringLiteral("OK"), how);
    EXPECT_EQ(answersLeft(), 0);
}
