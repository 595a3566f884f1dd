#pragma once
// The folder chooser the commands ask for a target folder.
#include <QString>

namespace quorvane {

// The chooser's answer: a folder ("" when cancelled) and its "Automatically create sub
// folder(s)" box.
struct FolderChoice {
    QString folder;
    bool autoSubfolders = false;
};

class IFolderChooser {
public:
    virtual ~IFolderChooser() = default;
    // Asks for a folder, offering the panes' folders with the active pane's first; on OK the
    // passive pane moves to the folder chosen. The sub folder box shows only when asked for.
    virtual FolderChoice SelectFolder(int activePane, bool showSubfolderBox) = 0;
};

} // namespace quorvane
