#pragma once
// The plug-in catalogue of both panes. Each pane keeps its own rows, categories, scanned folder
// and valid flag, so scanning one pane never touches the other's. Choosing the Plugin View scans
// the pane's folder on a worker thread; rows arrive in walk order in batches, the status line is
// brought up to date at most 20 times a second, and Esc or another tab of that pane cancels. The
// other pane stays usable meanwhile.
#include "program/catalogue.h"
#include "scan/folder_scan.h"
#include "scan/plugin_list.h"

#include <QFont>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QTimer;
class QWidget;

namespace quorvane {

struct AppState;
class IClock;
class IDialogs;
class PluginListDialog;
class IMessageBox;
class IStatusLine;
class Panes;

// The settings a scan depends on, as the Preferences publish them.
struct CatalogueSettings {
    bool scanSubDirs = true;
    bool includeSourceFiles = false;
    // One row per entry of the plug-in type list (unchecked ones with an empty ending).
    std::vector<plugins::UserPluginType> types;
    std::string plugTypePattern;
    bool operator==(const CatalogueSettings& o) const;
};

class PluginCatalogue final : public QObject, public IPluginCatalogue {
    Q_OBJECT
public:
    struct Links {
        Panes* panes = nullptr;
        AppState* state = nullptr;
        IStatusLine* status = nullptr;
        IMessageBox* messages = nullptr;
        const IClock* clock = nullptr; // the status line's remaining-time estimate
        std::function<CatalogueSettings()> settings;
        // The category dialog: the choices offered, and the text chosen or typed (nullopt on
        // Cancel).
        std::function<std::optional<QString>(const QStringList& choices)> chooseCategory;
        // The font the information box's separator is measured in.
        std::function<QFont()> messageFont;
        // The plug-in list: its window's parent and the dialogs service, the setting
        // "PassivePaneFolder", and the folder chooser that moves the passive pane (false on Cancel).
        QWidget* dialogParent = nullptr;
        IDialogs* dialogs = nullptr;
        std::function<bool()> passivePaneFolder;
        std::function<bool()> choosePassiveFolder;
        // Opens a page of the help folder (the list window's F1).
        std::function<void(const QString& page)> showHelp;

        // The names of the links not set; empty once all are wired.
        QStringList unwired() const;
    };
    explicit PluginCatalogue(QObject* parent = nullptr);
    PluginCatalogue(Links links, QObject* parent);
    ~PluginCatalogue() override;
    // The links, when they are made after the catalogue.
    void setLinks(Links links) { links_ = std::move(links); }
    const Links& links() const { return links_; }

    // The readers the scans use (tests put in their own).
    void setReaders(scan::ScanReaders readers) { readers_ = std::move(readers); }

    QString PluginPath(int pane, int row) const override;
    bool PluginViewValid(int pane) const override;
    bool ScanBusy(int pane) const override;
    void SSTab1_Click(int pane, int view) override;
    void List2_Click(int pane) override;
    void List3_Click(int pane) override;
    void setPluginDragActive(bool on) override { PluginDragActive = on; }
    bool pluginDragActive() const override { return PluginDragActive; }
    void removeSelectedCategory(int pane) override;
    void markStale(int pane) override;
    void invalidateFolder(const QString& folder) override;
    void cmd_EnableDisable() override;
    void cmd_ChangeCategory() override;
    bool cmd_PlugInInformation(const QString& path) override;
    // Commands > "Plugin Information": the box of the active pane's current file.
    void mnuPlugInfo_Click();
    // Commands > "Plugin About Dialog": the about box of the active pane's current filter.
    void mnuPluginAbout_Click();
    // Commands > "Plugin List...": the selected plug-ins' list into a file or onto the clipboard.
    void cmd_PlugInList();
    void setListReaders(scan::ListReaders readers) { listReaders_ = std::move(readers); }

    // The Preferences changed: a pane scanned under other settings is stale.
    void settingsChanged();
    // Esc: every running scan stops.
    void cancelScans();
    // True while plug-in lines are being dragged (the category list's click does nothing).
    bool PluginDragActive = false;

    const std::vector<scan::CatalogueRow>& rows(int pane) const { return panes_.at(size_t(pane)).rows; }
    const QStringList& categories(int pane) const { return panes_.at(size_t(pane)).categories; }
    QString LastScannedPath(int pane) const { return panes_.at(size_t(pane)).lastScannedPath; }

Q_SIGNALS:
    // A scan of the pane ended (completed, cancelled or empty) and its lists show the result.
    void scanFinished(int pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Run;
    // Where the user is in a pane's Plugin View: the selected categories and the selected and
    // current plug-in lines, each line by its file and name, so a rescan can bring them back.
    struct Place {
        QStringList categories;
        std::vector<std::pair<std::string, std::string>> selected; // path, name
        std::optional<std::pair<std::string, std::string>> current;
    };
    struct PaneCatalogue {
        std::vector<scan::CatalogueRow> rows;
        QStringList categories;
        QSet<QString> seen;
        bool categoriesChanged = false;
        bool valid = false;
        QString lastScannedPath;
        bool scannedSubfolders = true;
        CatalogueSettings scannedWith;
        bool busy = false;
        // Where the user was when a command's changes started a rescan: the rescan shows it again.
        std::optional<Place> place;
        std::unique_ptr<Run> run;
    };

    void startScan(int pane, bool onlyFF);
    void addRows(int pane, std::vector<scan::CatalogueRow>&& batch);
    void finishScan(int pane, scan::ScanOutcome outcome);
    void showProgress();
    void showLists(int pane);
    Place placeOf(int pane) const;
    // Brings back a place in lists just filled; false when none of its categories is left.
    bool restorePlace(int pane, const Place& place);
    bool inScannedTree(int pane, const QString& folder) const;
    std::vector<plugins::UserPluginType> pluginTypes() const;
    // After a command changed files in `folders`: every catalogue holding them is read again and
    // the pane's file lists are refreshed.
    void afterFilesChanged(int pane, const QSet<QString>& folders);
    // Takes every row of a file that is gone out of both panes' catalogues and lists.
    void dropLinesOf(const std::string& path);
    // Changes one row's file; false with `why`, in the user's words, when the file keeps its category.
    bool changeCategoryOf(int pane, int row, const QString& category, QString& why);

    Links links_;
    scan::ScanReaders readers_;
    scan::ScanCache cache_;
    std::array<PaneCatalogue, 2> panes_;
    QTimer* progressTimer_ = nullptr;
    scan::ListReaders listReaders_ = scan::defaultListReaders();
    PluginListDialog* listDialog_ = nullptr; // a child of dialogParent; dropped after Cancel
    QString lastListFile_;                   // the list this run wrote last: replaced without asking
};

} // namespace quorvane
