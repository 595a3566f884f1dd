#pragma once
// The download links window "FX Download": two lists of named web links, "Plugins" kept in
// "FilterURLs.txt" and "PSP Tubes" in "TubeURLs.txt" in the program folder. The user opens, copies,
// adds, renames, re-addresses, reorders, deletes and saves entries. It does not block the main
// window; closing it asks whether to save a changed list.
#include "platform/services.h"
#include "settings/linklist.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QMenuBar;
class QTabBar;

namespace quorvane {

class WindowDrag;

// What the window needs of the main window: opening a web address (which checks that it is one)
// and opening a help page.
struct LinkWindowHooks {
    std::function<void(const QString& url)> showUrl;
    std::function<void(const QString& page)> showHelp;
};

class frmDownload : public QWidget {
    Q_OBJECT
public:
    frmDownload(const Services& services, LinkWindowHooks hooks, QWidget* mainWindow);

    // Tab 1 "Plugins" / "FilterURLs.txt", tab 2 "PSP Tubes" / "TubeURLs.txt".
    static QString linkFileName(int tab);
    static QString listName(int tab);
    QString linkFilePath(int tab) const;
    // The tab shown, 1 or 2.
    int shownTab() const { return shownTab_; }

    // Shows the entries of a list file; a missing file shows an empty list.
    void LoadLinks(const QString& sFile);
    // Asks, then writes the shown list to the tab's file. True when written.
    bool SaveLinks(int Casy);
    void MoveItem(bool up);

    void TabStrip1_Click();
    void List1_Click();
    void mnuConnect_Click();
    void mnuSave_Click();
    void mnuShareList_Click();
    void mnuExit_Click();
    void mnuCopyURL_Click();
    void mnuAdd_Click();
    void mnuName_Click(int index);
    void mnuMove_Click();
    void mnuDelete_Click();
    void mnuHelp2_Click();

    QAction* action(const QString& objectName) const { return actions_.value(objectName); }

    QStringList LinkNames;
    QStringList LinkURLs;
    bool LinksChanged = false;

    QMenuBar* menuBar = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;

    // Moves the window while the left button is held on Label2.
    WindowDrag* drag = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QWidget* menu, const QString& name, const QString& caption, const QKeySequence& key = {});
    // One line of input; nullopt for Cancel.
    std::optional<QString> ask(const QString& title, const QString& prompt, const QString& text = {});
    // A name and address that would not read back as they are (see linklist.h) are refused.
    bool storable(const QString& name, const QString& url);
    void selectRow(int row);

    Services services_;
    LinkWindowHooks hooks_;
    QHash<QString, QAction*> actions_;
    int shownTab_ = 1;
};

// Shows the links window of the main window, creating it when needed (View > "FX Download").
frmDownload* showLinksWindow(QWidget* mainWindow, const Services& services, LinkWindowHooks hooks);

} // namespace quorvane
