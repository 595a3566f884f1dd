#pragma once
// Select All and Toggle Select on one list of a pane: the rows a command takes are selected, or
// have their selection inverted, and every other row keeps its own.
//
// The selection model merges what it is handed range by range against the ranges it holds, so
// one range per row costs the square of the rows (seconds on a list of 20,000 lines). Here the
// selection afterwards is worked out first, row by row, and handed over as runs of consecutive
// rows, in two steps the model does in linear time: the old selection cleared, the new one set.
#include <QItemSelection>

#include <functional>
#include <vector>

class QAbstractItemView;

namespace quorvane {

struct RowRun {
    int first = 0; // both ends included
    int last = 0;
    bool operator==(const RowRun&) const = default;
};

// The rows selected after the command, as runs in row order: a taken row is selected (toggle:
// selected when it was not, not when it was); a row not taken stays as it was. Both vectors
// have one entry per row.
std::vector<RowRun> rowsSelectedAfter(const std::vector<bool>& selectedNow, const std::vector<bool>& taken,
                                      bool toggle);

// The rows marked true, as runs of consecutive rows in row order.
std::vector<RowRun> runsOf(const std::vector<bool>& rows);

// The runs as a selection of whole rows of the list's model, under its root.
QItemSelection selectionOf(const QAbstractItemView* view, const std::vector<RowRun>& runs);

// The rows of a list that hold a selected cell.
std::vector<bool> selectedRowsOf(const QAbstractItemView* view);

// Runs the command on a list: the rows for which take(row) holds. The current row and the list's
// anchor for Shift stay where they are; the list gets the keyboard focus.
void selectListRows(QAbstractItemView* view, bool toggle, const std::function<bool(int row)>& take);

} // namespace quorvane
