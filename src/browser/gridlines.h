#pragma once
// Grid lines of a list with columns (the File View's details, the FFL View list): a line at the
// right and at the bottom of every cell, drawn over the outermost pixel of the margin the style
// keeps around a cell's text. The lines take no room of their own, so turning them on or off
// changes no measure: columns fitted before stay fitted, and the selection, the margins and the
// texts paint as they do without lines.
class QTreeView;

namespace quorvane {

void setGridLines(QTreeView* view, bool on);
bool hasGridLines(const QTreeView* view);

} // namespace quorvane
