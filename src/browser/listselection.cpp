#include "browser/listselection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace quorvane {

std::vector<RowRun> runsOf(const std::vector<bool>& rows) {
    std::vector<RowRun> runs;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (!rows[size_t(r)]) continue;
        if (!runs.empty() && runs.back().last == r - 1) runs.back().last = r;
        else runs.push_back({r, r});
    }
    return runs;
}

std::vector<RowRun> rowsSelectedAfter(const std::vector<bool>& selectedNow, const std::vector<bool>& taken,
                                      bool toggle) {
    std::vector<bool> after(std::min(selectedNow.size(), taken.size()), false);
    for (size_t r = 0; r < after.size(); ++r) after[r] = taken[r] ? (toggle ? !selectedNow[r] : true) : selectedNow[r];
    return runsOf(after);
}

QItemSelection selectionOf(const QAbstractItemView* view, const std::vector<RowRun>& runs) {
    QItemSelection selection;
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model) return selection;
    const QModelIndex root = view->rootIndex();
    const int lastColumn = std::max(0, model->columnCount(root) - 1);
    for (const RowRun& run : runs)
        selection.append(QItemSelectionRange(model->index(run.first, 0, root), model->index(run.last, lastColumn, root)));
    return selection;
}

std::vector<bool> selectedRowsOf(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    const QItemSelectionModel* sel = view ? view->selectionModel() : nullptr;
    if (!model || !sel) return {};
    const int rows = model->rowCount(view->rootIndex());
    std::vector<bool> selected(size_t(std::max(rows, 0)), false);
    for (const QItemSelectionRange& range : sel->selection()) {
        if (range.parent() != view->rootIndex()) continue;
        const int last = std::min(range.bottom(), rows - 1);
        for (int r = std::max(range.top(), 0); r <= last; ++r) selected[size_t(r)] = true;
    }
    return selected;
}

void selectListRows(QAbstractItemView* view, bool toggle, const std::function<bool(int row)>& take) {
    QAbstractItemModel* model = view ? view->model() : nullptr;
    QItemSelectionModel* sel = view ? view->selectionModel() : nullptr;
    if (!model || !sel) return;
    const std::vector<bool> now = selectedRowsOf(view);
    std::vector<bool> taken(now.size(), false);
    for (size_t r = 0; r < taken.size(); ++r) taken[r] = take(int(r));
    const QItemSelection after = selectionOf(view, rowsSelectedAfter(now, taken, toggle));
    // Cleared first, so the model never compares the old ranges with the new ones (which costs
    // the product of their numbers); neither step touches the current row.
    sel->clearSelection();
    if (!after.isEmpty()) sel->select(after, QItemSelectionModel::Select);
    view->setFocus();
}

} // namespace quorvane
