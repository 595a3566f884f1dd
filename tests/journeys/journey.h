#pragma once
// Journeys through the whole program as main() builds it: the real Application with its real
// windows, real message boxes and real dialogs, on temporary folders. A journey drives the
// program only as a user can: mouse clicks and key presses sent to the shown controls, menus
// opened from the menu bar, and a modal question answered by its own button or key once it is
// the active modal window. Nothing here calls a window's handler or answers a question for it.
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "shell/application.h"
#include "platform/desktop.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QAction;
class QLineEdit;
class QMenu;
class QModelIndex;
class QWidget;

namespace quorvane {
class Form1;
class Pane;
}

namespace quorvane::journey {

// The desktop as a journey sees it: files, addresses and programs a command hands to the
// user's own programs are recorded and never opened; the trash is the real one.
class JourneyDesktop : public IDesktop {
public:
    bool openFile(const QString& path, const NotOpened& notOpened = {}) override {
        opened.push_back(path);
        // As the desktop's opener that finds no program: it says so once it has ended.
        if (!noProgram.isEmpty() && notOpened)
            QTimer::singleShot(0, [notOpened, why = noProgram] { notOpened(why); });
        return true;
    }
    bool openUrl(const QUrl& url) override { urls.push_back(url); return isOpenableUrl(url); }
    bool moveToTrash(const QString& path, QString* why = nullptr) override { return real_.moveToTrash(path, why); }
    bool launch(const QString& program, const QStringList& args, const QString& folder) override {
        launched.push_back(QStringList{program, folder} + args);
        return true;
    }

    std::vector<QString> opened;
    QString noProgram; // set: every file handed over is later found to have no program
    std::vector<QUrl> urls;
    std::vector<QStringList> launched;

private:
    QtDesktop real_;
};

// What a question looked like when it came up, for the journey's checks afterwards.
struct SeenModal {
    QString title;
    QString text;      // a message box's text, else empty
    QStringList buttons;
};

class Journey : public ::testing::Test {
protected:
    Journey();
    ~Journey() override;

    // Folders a journey works in, made fresh for each test.
    QString root() const { return tmp_.path(); }
    QString folder(const QString& relative) const; // made if missing
    // Writes a file (folders made as needed) and returns its path.
    QString writeFile(const QString& path, const QByteArray& bytes) const;

    // A setting stored before the program starts, as a previous run would have left it.
    void presetting(const QString& section, const QString& key, const QString& value);
    // Starts the program with the left pane on `left` and the right pane on `right`.
    void startProgram(const QString& left, const QString& right, const QString& commandLine = {});

    Application& app() { return *app_; }
    Form1& mainWindow();
    Pane& pane(int index);
    // Files handed to the desktop's opener, programs started.
    JourneyDesktop& desktop() { return desktop_; }

    // Pane p's File View (its detailed list), and the row showing `name` there (-1 when none).
    QAbstractItemView* fileView(int p);
    int rowOf(int p, const QString& name);
    // The row of the entry whose name is `name` as its folder holds it (platform/fsnames.h), for
    // names whose shown text another entry may share; -1 when none.
    int rowOfEntry(int p, const QString& name);
    // The in-place name editor of pane p's File View while it is open, else null.
    QLineEdit* nameEditor(int p);
    // A click on pane p's view tab (0 File View, 1 Plugin View, 2 FFL View).
    void clickViewTab(int p, int tab);
    // Waits until pane p's Plugin View scan (the user's, or a command's rescan) has ended and its
    // category list shows the catalogue.
    void waitForScan(int p);
    // Pane p's Plugin View tab clicked, and its scan waited for.
    void showPluginView(int p);
    // A file's bytes, or "<missing>".
    static QByteArray contents(const QString& path);

    // --- The user's hands -------------------------------------------------------------------
    static void click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {});
    static void doubleClick(QWidget* widget, QPoint at = {});
    // A click on a row of a list or table view (at the middle of its first column's cell).
    static void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {});
    static void doubleClickRow(QAbstractItemView* view, int row);
    // Opens a combo box's list by a click on its arrow and clicks the entry at `row`, after the
    // pause a hand takes (the list ignores a release that comes at once after it opened).
    static void chooseInCombo(QComboBox* box, int row);
    // A key pressed where the keyboard focus is (the active window's focus widget).
    static void press(int key, Qt::KeyboardModifiers modifiers = {});
    // Text typed where the keyboard focus is.
    static void type(const QString& text);
    // Opens a menu of the window's menu bar by clicking its title and clicks the entry whose
    // text (without its '&') is `entry`; "Online>Add URL to Favorites" walks a submenu.
    static void chooseMenu(QWidget* window, const QString& title, const QString& entry);
    // A drag with the left button: pressed at `from`, moved to `to` with the button held, released.
    static void drag(QWidget* widget, QPoint from, QPoint to);
    // A point of a window's own background, where no control lies (searched from the top left).
    static QPoint backgroundOf(QWidget* window);
    // Clicks the tab of the Preferences page `page` (its tab text) and checks that page shows.
    static void openPreferencesPage(QWidget* prefs, const QString& page);
    // Clicks the visible entry `entry` (text without '&') of a popup menu that is open.
    static void choosePopupEntry(QMenu* menu, const QString& entry);
    // Lets the window thread run until `done` holds or `ms` have passed; false on timeout.
    static bool waitFor(const std::function<bool()>& done, int ms = 5000);
    static void settle(int ms = 20);

    // --- Questions --------------------------------------------------------------------------
    // Arms an answer for a question the journey expects: `question` names it, and the next modal
    // window that comes up (a message box, a dialog of ours or a file dialog) must be that
    // question. A modal window is the question named when its window title is `question`, whole,
    // or when its message text contains `question`. `answer` runs once it is the active modal
    // window and must answer it as a user would (a click on its button, or a key). Answers run in
    // the order they were armed. A modal window that is not the question the next answer names
    // fails the journey (naming both) and is closed, as an unexpected one is; the answer is not
    // given to it and stays armed for its own question. An answer still armed when the journey
    // ends fails it: its question never came.
    void whenModal(const QString& question, std::function<void(QWidget* modal)> answer);
    // The common answers.
    void clickButtonWhenModal(const QString& question, const QString& buttonText);
    void pressKeyWhenModal(const QString& question, int key, Qt::KeyboardModifiers modifiers = {});
    // Every modal window seen so far; armed answers not yet used.
    const std::vector<SeenModal>& modalsSeen() const { return seen_; }
    int answersLeft() const { return static_cast<int>(answers_.size()); }

    // The window the window system was told `window` belongs to when it was last shown, the one
    // the window manager keeps it above and hands the keyboard to when it goes: on the X11
    // platform its WM_TRANSIENT_FOR as the X server holds it, elsewhere what the X11 platform
    // would have told. Null for none, or for a window that is not one of the program's.
    QWidget* toldOwner(QWidget* window) const;

    // A push button of `parent` whose text (without '&') is `text`; fails the test when none.
    static QAbstractButton* button(QWidget* parent, const QString& text);
    // The visible top-level window (not the main window) whose title is `title`, or null.
    static QWidget* window(const QString& title);

private:
    void pumpModals();

    QTemporaryDir tmp_;
    QByteArray oldHome_, oldConfig_;
    std::unique_ptr<ProgramFolder> programFolder_;
    std::unique_ptr<IniSettingsStore> settings_;
    QtMessageBox messages_;
    QtDialogs dialogs_{&messages_};
    JourneyDesktop desktop_;
    SteadyClock clock_;
    StdRandom random_;
    std::unique_ptr<Application> app_;
    // An armed answer and the question it is for (empty: any, only for the shut-down).
    struct Armed {
        QString question;
        std::function<void(QWidget*)> answer;
    };
    std::vector<Armed> answers_;
    std::vector<SeenModal> seen_;
    // Each window shown, and the window the window system was told it belongs to.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> told_;
    class ModalWatcher;
    std::unique_ptr<ModalWatcher> watcher_;
};

} // namespace quorvane::journey
