#include "browser/listselection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace quorvane {

std::vector<RowRun> rowsSelectedAfter(const std::vector<bool>& selectedNow, const std::vector<bool>& taken,
                                      bool toggle) {
    std::vector<RowRun> runs;
    const int rows = static_cast<int>(std::min(selectedNow.size(), taken.size()));
    for (int r = 0; r < rows; ++r) {
        const bool was = selectedNow[size_t(r)];
        const bool after = taken[size_t(r)] ? (toggle ? !was : true) : was;
        if (!after) continue;
        if (!runs.empty() && runs.back().last == r - 1) runs.back().last = r;
        else runs.push_back({r, r});
    }
    return runs;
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
    const QModelIndex root = view->rootIndex();
    const std::vector<bool> now = selectedRowsOf(view);
    std::vector<bool> taken(now.size(), false);
    for (size_t r = 0; r < taken.size(); ++r) taken[r] = take(int(r));
    const int lastColumn = std::max(0, model->columnCount(root) - 1);
    QItemSelection after;
    for (const RowRun& run : rowsSelectedAfter(now, taken, toggle))
        after.append(QItemSelectionRange(model->index(run.first, 0, root), model->index(run.last, lastColumn, root)));
    // Cleared first, so the model never compares the old ranges with the new ones (which costs
    // the product of their numbers); neither step touches the current row.
    sel->clearSelection();
    if (!after.isEmpty()) sel->select(after, QItemSelectionModel::Select);
    view->setFocus();
}

} // namespace quorvane
