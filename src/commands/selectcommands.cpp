// Edit > "Select All" and "Toggle Select" on the active pane's visible list.
#include "commands/filecommands.h"

#include "browser/filelistmodel.h"
#include "browser/filelistview.h"
#include "browser/listselection.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "program/appstate.h"

#include <QListView>
#include <QTreeView>

namespace quorvane {

void FileCommands::cmd_SelectAll(bool toggle) {
    Pane* pane = c_.panes->pane(active());
    switch (viewOf(active())) {
    case 3: selectListRows(pane->ListView2, toggle, [](int) { return true; }); break;
    case 2: selectListRows(pane->List3, toggle, [](int) { return true; }); break;
    default:
        if (!pane->listShown()) {
            selectListRows(pane->File1, toggle, [](int) { return true; });
            pane->File1_Click(); // the selection's total size on the path label
        } else {
            // Only the file rows: never ".." or a folder.
            FileListModel* model = pane->model();
            selectListRows(pane->ListView1->current(), toggle, [model](int r) { return model->kind(r) == RowKind::File; });
        }
        break;
    }
}

} // namespace quorvane
