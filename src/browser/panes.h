#pragma once
// The two panes together: which one is active (every command acts on its selection, the other
// one is the destination), switching the active pane with its colours and command items,
// enabling the command items for the selection when the Commands menu opens, the button bar,
// the view tabs and the view-mode menu. The main window owns one.
#include "browser/browserlinks.h"
#include "browser/commandenabling.h"
#include "browser/pane.h"

#include <QObject>
#include <QSet>

#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QMenu;
class QMimeData;
class QAbstractItemView;
class QTreeView;

namespace quorvane {

struct AppState;
class IMessageBox;

class Panes : public QObject {
    Q_OBJECT
public:
    // The panes' controls are created as children of parent.
    Panes(AppState& state, IMessageBox& messages, QWidget* parent);
    ~Panes() override;

    Pane* pane(int p) const { return panes_.at(static_cast<size_t>(p)); }
    AppState& state() const { return state_; }

    // What the panes read of and start in the rest of the program. Set before use.
    BrowserLinks links;

    // The command items the panes switch: the menu items by object name and the six buttons
    // of the button bar. Wires the buttons, the Commands menu's opening and the menu items
    // that stand for buttons ("Convert...", "Browser", "Batch Processing", "File View").
    struct CommandItems {
        std::function<QAction*(const QString& name)> action;
        std::array<QAbstractButton*, 6> buttons{};
        QMenu* commandsMenu = nullptr;
    };
    void attachCommands(CommandItems items);

    // Makes pane valy the active pane: the process's current folder, the colours, the items.
    void Switchit(int valy);
    // state true: the selection-dependent items as far as the view allows; false: only those
    // that suit the endings of the selected files. Nothing selected: nothing changes.
    void SwitchCommandItems(bool state);
    // The button bar: 0 "&Convert", 3 "En/&Disable", 4 "C&hange Cat"; 1, 2 and 5 do nothing.
    void Command1_Click(int index);
    // A pane's view tab changed (by the user or by code).
    void SSTab1_Click(int pane);
    // The view-mode menu's entry index (0..4), for the pane whose view-mode button opened the menu
    // (the active pane when no button did), however the entry is chosen.
    void mnuFileViewMode_Click(int index);
    // View > "File View": the active pane's first tab.
    void mnuFileview_Click();
    // View > "Plugin View" (Ctrl+F2): the active pane's second tab.
    void mnuFilterview_Click();
    // View > "FFL View": the active pane's third tab.
    void mnuFflview_Click();
    // The view-mode popup (never in the menu bar); its check mark is set before it pops up.
    QMenu* mnuFileViewMenu = nullptr;

    // ---- the selection queries, for a pane (callers pass the active pane as a rule)
    QStringList GetSelectedItems(int p) const { return pane(p)->GetSelectedItems(); }
    QString GetSingleItem(int p) const { return pane(p)->GetSingleItem(); }
    std::optional<QString> GetSingleFolder(int p, bool upperPath = false) const {
        return pane(p)->GetSingleFolder(upperPath);
    }
    QStringList GetSelectedFolders(int p) const { return pane(p)->GetSelectedFolders(); }

    // ---- the main window's layout: the column widths after a change of the window's width
    // by the factor xs. With "Auto Column Width" the lists are fitted to their contents (the
    // detailed list only in the Details view); otherwise every column grows and shrinks by xs.
    void fitColumns(double xs);

    // ---- the Preferences' list styles and fonts, applied to both panes' lists
    // style: 0 hot tracking, 1 flat, 2 grid lines, 3 full-row selection, 4 hover selection.
    void applyListStyle(int style, bool on);
    // font 0: the lists; font 1: the path and caption labels.
    void applyFont(int index, const QFont& font);
    QFont currentFont(int index) const;
    // Fits the detailed lists (in the Details view) and the FFL lists to their contents.
    void sizeListColumns();

    // ---- refreshes after a command changed files. RefreshFile1: pane p, and the other pane
    // when it shows the same folder; RefreshFile1C: the other pane, and p when it shows the
    // same folder; RefreshBoth: both. A pane whose folder is gone keeps its lists.
    void RefreshFile1(int p);
    void RefreshFile1C(int p);
    void RefreshBoth(int p);
    bool sameFolder() const;
    // Edit > "Refresh": the active pane in the view it shows.
    void mnuRefresh_Click();
    // Image4: the other pane lists this pane's folder.
    void Image4_Click(int p);
    // Image2: the view-mode popup under the pane's button, its mode checked.
    void Image2_Click(int p);

    // ---- opening files
    // Opens a file of pane p by its ending; an empty path opens the pane's folder.
    void openFile(int p, const QString& path);
    // A plug-in or Filter Factory source (a File View file of such an ending, any line of the
    // plug-in list): the filter editor when the readers take it as a filter, else the plug-in
    // information box. Never the desktop.
    void openPlugin(const QString& path);
    // For a path whose name is not valid UTF-8: says why it cannot be <done> and returns true.
    bool refuseRawName(const QString& path, const QString& done);
    // Our "Open With": the user picks a program, which is started with the file.
    void openWith(int p, const QString& path);

    // ---- list events
    // A click on a file: its delayed preview, when the preview button is down and the file is
    // not the one last previewed from the same kind of list.
    void File1_Click(int p);
    void ListView1_ItemClick(int p, int row);
    void ListView1_KeyDown(int p, QKeyEvent* key);
    void File1_KeyDown(int p, QKeyEvent* key);
    // The plug-in list: Enter opens the current plug-in as a double click does, Alt+Enter shows
    // its properties, Backspace moves the category list's current line up one.
    void List3_KeyDown(int p, QKeyEvent* key);
    // A right click in a pane's lists: the Commands menu on files or empty space, the Folders
    // menu on the parent and folder rows.
    void showListMenu(int p, const QPoint& globalPos, bool onFolderRow);
    // The "Folders" menu popped up on folder rows, folder lists and the path label.
    QMenu* foldersMenu() const;
    // An in-place rename of a row of pane p's detailed list; false leaves the row as it was.
    bool renameRow(int p, int row, const QString& newText);
    // True while a rename is applied: the lists ignore keys meanwhile.
    bool RenameActive = false;

    // ---- drag and drop between the panes
    // Hands a drag's data to the platform's drag (a test replaces it to look at the data).
    std::function<void(int sourcePane, QMimeData* data)> startDrag;
    // What a drop of one of our drags at pos in a list does; false when it is refused.
    bool dropAt(QAbstractItemView* list, const QPoint& pos, const QMimeData* data);

    // The pane a widget belongs to (-1 when none).
    int paneOf(const QObject* widget) const;

Q_SIGNALS:
    // Switchit ran for a pane.
    void switched(int pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wirePane(int p);
    void wireDrag(int p);
    void wirePluginLists(int p);
    bool pluginDragEvent(QObject* watched, QEvent* event);
    bool dragEvent(QObject* watched, QEvent* event);
    QString lastPreviewClassic_, lastPreviewList_;
    int dragStartX_ = 0;
    bool dragArmed_ = false;
    void apply(const std::vector<ItemState>& items);
    void scaleColumns(QTreeView* view, double xs);

    AppState& state_;
    IMessageBox& messages_;
    std::array<Pane*, 2> panes_{};
    CommandItems items_;
    // The controls whose focus or mouse press makes their pane active.
    QSet<const QObject*> activators_;
    std::array<bool, 2> inTabClick_{false, false};
    // The pane whose view-mode button last opened the view-mode menu; -1 before any did.
    int fileViewMenuPane_ = -1;
    // Column widths kept unrounded, so growing and shrinking the window does not drift.
    QHash<const QTreeView*, std::array<double, 3>> columnWidths_;
};

} // namespace quorvane
