#include "browser/folderchooser.h"

#include "browser/selectfolder.h"
#include "platform/askingwindow.h"

#include <QCheckBox>

namespace quorvane {

SelectFolder& PanesFolderChooser::window() {
    if (!window_) window_ = new quorvane::SelectFolder(panes_, parent_);
    return *window_;
}

FolderChoice PanesFolderChooser::SelectFolder(int activePane, bool showSubfolderBox) {
    quorvane::SelectFolder& chooser = window();
    const LentToAsker lent(chooser);
    chooser.Check2->setVisible(showSubfolderBox);
    const auto choice = chooser.choose(activePane);
    chooser.Check2->setVisible(false);
    return choice ? FolderChoice{choice->folder, choice->createSub} : FolderChoice{};
}

} // namespace quorvane
