#pragma once
// Moving files by dragging them from the active pane onto the other pane or onto a folder row:
// what a drop means, and the drag's carrier, which only this run of the program can make.
#include <QByteArray>
#include <QString>

#include <optional>

class QDragMoveEvent;
class QMimeData;

namespace quorvane {

inline constexpr char kPaneDragMime[] = "application/x-quorvane-pane-drag";

// A drag's data: the pane it started from and a mark of this run, so a drop from another
// program (a file manager, a browser, even another run of this one) is never taken for ours.
QMimeData* makePaneDrag(int sourcePane);
// The pane a drag started from, when the data is one of ours.
std::optional<int> paneDragSource(const QMimeData* data);

// A drag entering or moving over a pane's list: one of ours is taken as a move, anything else is
// refused. Returns whether it was taken.
bool acceptPaneDrag(QDragMoveEvent* event);

enum class DropKind { Nothing, MoveToPassive, MoveToFolder, Extract };

// activeView: the active pane's view (1 File View, 2 Plugin View, 3 FFL View); onActive: the
// drop landed on a list of the active pane; onFolderRow: on a folder row of a detailed list;
// onClassicList: on a classic file or folder list (which has no folder rows of its own).
DropKind resolveDrop(int activeView, bool onActive, bool onFolderRow, bool onClassicList = false);

} // namespace quorvane
