#pragma once
// The commands' folder chooser: the SelectFolder window, made when first asked for and kept for
// the rest of the run.
#include "program/folderchooser.h"

class QWidget;

namespace quorvane {

class Panes;
class SelectFolder;

class PanesFolderChooser final : public IFolderChooser {
public:
    PanesFolderChooser(Panes& panes, QWidget* parent) : panes_(panes), parent_(parent) {}

    FolderChoice SelectFolder(int activePane, bool showSubfolderBox) override;
    // The window itself, made on first use (its one-shot settings SetFirstEntry, SetNoChange).
    quorvane::SelectFolder& window();

private:
    Panes& panes_;
    QWidget* parent_;
    quorvane::SelectFolder* window_ = nullptr; // a child of parent_, lent to the window that asks
};

} // namespace quorvane
