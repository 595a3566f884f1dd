#pragma once
// The pictures of the File View rows, numbered as the lists number them: 1 folder, 2 parent
// folder, 3 any file, 4 ".8bf", 5 ".prm", 6 ".aex", 7 ".ffl", 8 ".zip", 9 paint-program
// resources, 11 pictures (10 is never used by the File View).
#include <QIcon>
#include <QStringView>

namespace quorvane {

enum RowIcon : int {
    IconFolder = 1, IconParent = 2, IconFile = 3, Icon8bf = 4, IconPrm = 5, IconAex = 6, IconFfl = 7,
    IconZip = 8, IconPaintResource = 9, IconUnused = 10, IconPicture = 11,
};

// The picture of a file row: the last four characters of the name, lower-cased, compared whole
// (a name of fewer than four characters never matches). A plain lookup, no allocation.
int iconIndexFor(QStringView fileName);

// The picture of a row, drawn at the size it is shown at when first shown; shared by every
// list. Index outside 1..11: none.
const QIcon& rowIcon(int index);

// The pictures of a pane's small buttons over its lists.
enum class PaneButtonPicture { Synchronize, Desktop, FolderBox, ViewMode };
QIcon paneButtonIcon(PaneButtonPicture which);

} // namespace quorvane
