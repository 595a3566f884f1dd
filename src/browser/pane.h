#pragma once
// One pane of the main window: its tab strip, its three stacked view frames (File View, Plugin
// View, FFL View) with their controls, and the pane's File View state: folder, file-type
// filter, sort column and direction, view mode, folder box, and the snapshot of its folder.
//
// The pane's folder is read once per refill into a snapshot; the detailed list (ListView1) and
// the classic folder and file lists (Dir1, File1) are models over that one snapshot.
#include "browser/browserlinks.h"
#include "browser/dirsnapshot.h"
#include "browser/filelistmodel.h"
#include "browser/filelistview.h"
#include "browser/filepattern.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QStackedLayout;
class QTabBar;
class QToolButton;
class QTreeView;

namespace quorvane {

struct AppState;

class Pane : public QObject {
    Q_OBJECT
public:
    // p: 0 left, 1 right. The controls are created as children of parent; `box` holds them and
    // is what the main window places. state and links outlive the pane.
    Pane(int p, QWidget* parent, AppState& state, const BrowserLinks& links);
    ~Pane() override;

    const int p;
    QWidget* box = nullptr;         // tab strip and view frames of the pane
    QTabBar* SSTab1 = nullptr;      // "File View", "Plugin View", "FFL View"
    std::array<QFrame*, 3> Frame{}; // Frame3(k) for pane 0, Frame4(k) for pane 1
    // Brings view k (0 File View, 1 Plugin View, 2 FFL View) to the front; the views behind it
    // are hidden, so neither the focus nor the layout work reaches what cannot be seen.
    void showViewFrame(int k);

    // File View
    QComboBox* Drive1 = nullptr;    // the mounted file systems
    QToolButton* Image4 = nullptr;  // synchronize both panes
    QToolButton* Image6 = nullptr;  // Desktop folder
    QToolButton* Image5 = nullptr;  // folder box on or off
    QToolButton* Image2 = nullptr;  // view-mode menu
    QListView* Dir1 = nullptr;      // classic folder list, also the folder box
    QListView* File1 = nullptr;     // classic file list
    FileListView* ListView1 = nullptr; // the detailed list
    QLabel* Label6 = nullptr;       // path label
    QComboBox* Combo1 = nullptr;    // file-type filter

    // Plugin View
    QCheckBox* Check1 = nullptr;      // Check1(p)
    QCheckBox* Check1Upper = nullptr; // Check1(p + 2)
    QListView* List2 = nullptr;       // categories
    QListView* List3 = nullptr;       // plug-ins; each line's CatalogueRowRole is its catalogue row
    QLabel* Label5 = nullptr;         // Plugin View status line

    // FFL View
    QTreeView* ListView2 = nullptr; // "Category", "Filter Name", "Author"
    QLabel* Label1 = nullptr;

    // ---- file-type filter
    static const QStringList& filterEntries();
    // Adds the six entries and selects entry 0.
    void fillFilterEntries();
    // Selects entry i (runs Combo1_Click); an index out of range fails (returns false).
    bool selectFilterEntry(int i);
    // Makes a typed pattern the pane's filter, as Enter in the box does.
    void typePattern(const QString& text);
    // The selected entry, or -1 when the user typed a pattern.
    int filterIndex() const { return filterIndex_; }
    QString filterText() const;
    const FilePattern& pattern() const { return pattern_; }
    void Combo1_Click();

    // ---- sorting: column 0 Name, 1 Size, 2 Date; each pane keeps its own directions, stored per
    // pane at shut-down. With directions shared by both panes, sorting the right pane by Size
    // would turn the left pane's Name order to descending the next time its list is read again
    // (any refresh or folder change), unasked and with no click on that pane: a pane's order
    // changes only by a click on its own header.
    int sortKey() const { return sortKey_; }
    void setSortKey(int column);
    bool sortAscending(int column) const;
    void setSortAscending(int column, bool ascending);
    // Sorts the list by a column and direction and shows the arrow on that column; the other
    // columns' directions become descending, so their first click sorts ascending.
    void SortListView(int column, bool ascending);
    // A click on a column header: the column's direction flips; the selection stays selected
    // and in view.
    void ListView1_ColumnClick(int column);

    // ---- view mode: 0 large icons, 1 small icons, 2 list, 3 details, 4 classic lists
    void mnuFileViewMode_Click(int mode);
    int DetermineFileViewMode() const;
    // Whether the detailed list is the pane's File View list (any mode but the classic one).
    bool listShown() const { return !classic_; }
    // Sizes every column of a list to the wider of its contents and its header.
    static void LV_OptimalWidth(QTreeView* lv);

    // ---- folder
    // The folder as the folder list reports it: no closing "/" except at the root.
    QString folder() const { return folder_; }
    // The folder with exactly one closing "/", the stem of every path the queries return.
    QString folderPath() const;
    // The one way a pane lists a folder: reads it once and rebuilds every list from it. ".."
    // and relative paths resolve against the pane's own folder. A path that is no readable
    // folder changes nothing (false). keepRow keeps the selected row's position.
    bool setFolder(const QString& path, bool keepRow = false);
    void FillDirList(const QString& path, bool focusItem = false);
    // Lists a folder already read: the second half of setFolder.
    void showSnapshot(DirSnapshot snapshot, bool keepRow = false);
    // The folder list's change handling: the pane's lists and label follow its folder.
    void Dir1_Change();
    int rowCount() const;
    void DrawDirLabel();
    // The folder box (state of Image5): while shown the detailed list has no folder rows.
    bool folderBoxShown() const { return folderBox_; }
    void setFolderBoxShown(bool shown);
    // Image5: shows the folder box, or hides it and lists the folder rows again.
    void Image5_Click();
    // Image6: the user's Desktop folder (home when there is none).
    void Image6_Click();
    static QString desktopFolder();

    // ---- drives: "/" first, then the mounted file systems a user keeps files on
    static QStringList driveRoots();
    // The drive list's choice: the pane lists that file system's root. A root that cannot be
    // listed falls back to the first entry, once.
    void Drive1_Change();
    // Re-reads the folder as it stands (a refresh); keepRow keeps the selected row's position.
    // False when the folder can no longer be listed (the pane keeps its lists).
    bool reload(bool keepRow = true);
    // The folder list's keys and double click: list the highlighted entry, or the parent.
    void Dir1_Open(const QModelIndex& index);
    void Dir1_Back();

    // The row of the folder last entered by a double click in the detailed list (from 1; 0 none);
    // going up lists the parent with that row selected again.
    int LastFolderRow = 0;
    // The detailed list's double click or Enter on a row: enter a folder, go up, open a file.
    void ListView1_Open(int row);
    // Backspace in the detailed list: up one level, the remembered row selected and forgotten.
    void ListView1_Back();
    // The classic file list's click: the selection's total size, in K, on the path label.
    void File1_Click();
    // The total of a run of sizes as the label shows it: each file's K added and rounded to
    // the nearest whole number (a half to the even one) in turn.
    static qint64 totalKilobytes(const std::vector<qint64>& sizes);

    // ---- selection queries (the pane's current view)
    QStringList GetSelectedItems() const;
    QString GetSingleItem() const;
    // A folder path ending in "/", or ".." for the parent row (only with upperPath), or none.
    std::optional<QString> GetSingleFolder(bool upperPath = false) const;
    QStringList GetSelectedFolders() const;
    int viewMode() const;

    // ---- the detailed list
    FileListModel* model() const { return model_; }
    // Selected rows of the detailed list in list order.
    std::vector<int> selectedRows() const;
    // Selects one row (and only it), makes it current and scrolls it into view; -1 clears.
    void selectRow(int row);

    // ---- files
    QStringList fileNames() const;
    // Selects the file rows whose name equals name (exactly; without regard to case only when
    // no exact match exists). Returns the selected names.
    QStringList selectByName(const QString& name);
    QStringList selectedNames() const;
    void File1_DblClick();

    // The active pane's lists have the window colour, the passive pane's the button face.
    void setActiveColours(bool active);

    // ---- the Plugin View's lists, as the catalogue fills them. Both lists sort their lines
    // without regard to letter case, then by the exact text (pluginLineLess).
    void setCategoryLines(const QStringList& lines);
    QStringList categoryLines() const;
    // The selected categories in list order.
    QStringList selectedCategories() const;
    // Selects one category (and only it) and makes it current; the list's click follows.
    void selectCategory(int index);
    // Selects the lines of these categories (and only them), the first made current; the
    // list's click follows.
    void selectCategories(const QStringList& names);
    int currentCategory() const;
    // Each line with its catalogue row (0: a line that names no file).
    void setPluginLines(const QList<QPair<QString, int>>& lines);
    QStringList pluginLines() const;
    // The catalogue rows of the selected plug-in lines, in list order (built-in names have none).
    std::vector<int> selectedPluginRows() const;
    // Selects the plug-in lines of these catalogue rows (and only them) and makes the line of
    // `currentRow` the current one, shown in the list.
    void selectPluginRows(const std::vector<int>& rows, int currentRow);
    // The catalogue row of the plug-in list's current line; 0 when none or a built-in name.
    int currentPluginRow() const;
    bool hasCurrentPlugin() const;
    void setPluginStatus(const QString& text);
    QString pluginStatus() const;
    // Whether a text fits the Plugin View's status line in its font.
    bool pluginStatusFits(const QString& text) const;
    // The Photoshop-mode boxes: Check1(p) and Check1(p + 2) (0 off, 1 on, 2 greyed).
    int photoshopBox() const;
    int photoshopUpperBox() const;
    static bool pluginLineLess(const QString& a, const QString& b);

    // Whether the main window is shown: the view-mode handler fills the list only then.
    bool windowVisible = false;

Q_SIGNALS:
    // A file was opened as by a double click (the router of opened files listens).
    void fileOpened(const QString& path);
    // The pane now lists another folder.
    void folderChanged(const QString& folder);
    // A right click on a folder list or the path label asks for the Folders menu.
    void foldersMenuRequested(const QPoint& globalPos);
    // The category list's selection changed (by the user or by code).
    void categoriesClicked();
    // The plug-in list's current line changed.
    void pluginClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireNavigation();
    void buildFileView(QFrame* f);
    void buildPluginView(QFrame* f);
    void buildFflView(QFrame* f);
    void setupPluginLists();
    void rebuildLists(int remembered);
    void markSorted(int column, bool ascending);
    void applyMode(int mode);
    QString resolve(const QString& path) const;
    int rememberedRow() const;

    AppState& state_;
    const BrowserLinks& links_;
    QStackedLayout* stack_ = nullptr;
    FileListModel* model_ = nullptr;
    FileNamesModel* fileNames_ = nullptr;
    DirListModel* dirNames_ = nullptr;

    int filterIndex_ = 0;
    QString typed_;
    FilePattern pattern_;
    int sortKey_ = 0;
    std::array<bool, 3> sortAscending_{true, true, true};
    int listMode_ = 3;
    bool classic_ = false;
    bool folderBox_ = false;
    QString folder_;
    std::shared_ptr<const DirSnapshot> snap_;
};

// The number of selected rows of a list.
int Listview_SelCount(const QAbstractItemView* list);

} // namespace quorvane
