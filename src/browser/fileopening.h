#pragma once
// Which window a double-clicked file opens in, by the end of its name.
#include <QString>
#include <QStringList>

namespace quorvane {

enum class OpenTarget {
    Picture,    // ".bmp", ".jpg": the Picture Editor
    Convert,    // ".ffl": the Convert dialog
    Editor,     // Filter Factory plug-ins and sources: the filter editor, else the plug-in information
    TextSource, // ".txt": the editor when it is a Filter Factory source, else the desktop
    PluginInfo, // After Effects plug-ins and checked user plug-in types: the plug-in information
    Program,    // ".exe": may join the Apps list, then the desktop
    Desktop,    // anything else: the program the desktop associates with it
};

// The first matching rule decides. The ending is the last four characters without regard to
// case (a shorter name whole). A plug-in library never goes to the desktop. User plug-in types (their endings without the dot) count when
// the name ends in "." or "_" and the ending; empty endings (unchecked rows) never match.
OpenTarget openTargetFor(const QString& name, const QStringList& plugTypeEndings);

} // namespace quorvane
