// Edit > "Select All" and "Toggle Select" on the active pane's visible list.
#include "commands/filecommands.h"

#include "browser/filelistmodel.h"
#include "browser/filelistview.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "program/appstate.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>

namespace quorvane {

namespace {

// Selects (or inverts) the rows of a list for which `take` holds, leaving the others as they are.
void selectRows(QAbstractItemView* view, bool toggle, const std::function<bool(int row)>& take) {
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model) return;
    QItemSelectionModel* sel = view->selectionModel();
    QItemSelection change;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (!take(r)) continue;
        const QModelIndex first = model->index(r, 0), last = model->index(r, std::max(0, model->columnCount() - 1));
        if (!toggle && sel->isRowSelected(r, {})) continue;
        change.select(first, last);
    }
    sel->select(change, toggle ? QItemSelectionModel::Toggle : QItemSelectionModel::Select);
    view->setFocus();
}

} // namespace

void FileCommands::cmd_SelectAll(bool toggle) {
    Pane* pane = c_.panes->pane(active());
    switch (viewOf(active())) {
    case 3: selectRows(pane->ListView2, toggle, [](int) { return true; }); break;
    case 2: selectRows(pane->List3, toggle, [](int) { return true; }); break;
    default:
        if (!pane->listShown()) {
            selectRows(pane->File1, toggle, [](int) { return true; });
            pane->File1_Click(); // the selection's total size on the path label
        } else {
            // Only the file rows: never ".." or a folder.
            FileListModel* model = pane->model();
            selectRows(pane->ListView1->current(), toggle, [model](int r) { return model->kind(r) == RowKind::File; });
        }
        break;
    }
}

} // namespace quorvane
