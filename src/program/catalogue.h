#pragma once
// What the rest of the program needs of the plug-in catalogue: each pane's Plugin View, its rows
// and scan state, the invalidation of the panes whose scanned tree a command changed, and the
// catalogue's own commands that the button bar and the File View start.
#include <QString>

namespace quorvane {

class IPluginCatalogue {
public:
    virtual ~IPluginCatalogue() = default;

    // ---- rows and scan state, per pane (0 or 1)
    // The full path of catalogue row `row` (from 1); empty when there is none.
    virtual QString PluginPath(int pane, int row) const = 0;
    // True while the pane's catalogue is current (PluginViewValid).
    virtual bool PluginViewValid(int pane) const = 0;
    // True while the pane's folder is being scanned.
    virtual bool ScanBusy(int pane) const = 0;

    // ---- the Plugin View
    // The pane's tab strip has brought view 1, 2 or 3 to the front (the Plugin View scans here).
    virtual void SSTab1_Click(int pane, int view) = 0;
    // The pane's category list changed its selection: its plug-in list follows. (A catalogue
    // that shows no lists ignores both clicks.)
    virtual void List2_Click(int /*pane*/) {}
    // The pane's plug-in list has another current line: its path and size in the status line.
    virtual void List3_Click(int /*pane*/) {}
    // True while plug-in lines dragged out of a plug-in list are on their way: the category
    // list's click then only highlights, and a drop on it changes the plug-ins' category.
    virtual void setPluginDragActive(bool /*on*/) {}
    virtual bool pluginDragActive() const { return false; }
    // Delete with an empty plug-in list: the selected categories leave the pane's category list.
    virtual void removeSelectedCategory(int /*pane*/) {}
    // Marks one pane's catalogue stale, so its next showing scans the folder again.
    virtual void markStale(int pane) = 0;
    // Files in `folder` changed: every pane whose scanned tree holds that folder is stale, and a
    // pane that shows its Plugin View is scanned again.
    virtual void invalidateFolder(const QString& folder) = 0;

    // ---- commands
    virtual void cmd_EnableDisable() = 0;
    virtual void cmd_ChangeCategory() = 0;
    // The plug-in information box of a file (also the message that it is of no known kind);
    // false when no box could be shown.
    virtual bool cmd_PlugInInformation(const QString& path) = 0;
};

} // namespace quorvane
