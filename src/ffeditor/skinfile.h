#pragma once
// Finding and reading the skin the editor window loads: the interface file named by the
// setting, or "Interfc5.des" when that names no file of the interface folder.
#include "ffeditor/model/desfile.h"
#include "ffeditor/skinoutline.h"

#include <QPixmap>
#include <QString>

namespace quorvane {
class ProgramFolder;
}

namespace quorvane::ffeditor {

inline const QString kFallbackSkin = QStringLiteral("Interfc5.des");

struct LoadedSkin {
    bool found = false;     // a skin file was read
    QString file;           // the file read (its name inside the interface folder)
    SkinDescription description;
    QPixmap background;     // null when the skin names none or it cannot be read
    int width = 0, height = 0; // pixels; the design size when the skin gives none
    SkinOutline outline;
};

// `interfaceFile` is the setting "Interface": only a plain name inside the interface folder is
// looked up; anything else (a path, "OFF", a missing file) loads the fallback skin. The setting
// itself is never changed here.
LoadedSkin loadSkin(const ProgramFolder& folder, const QString& interfaceFolder, const QString& interfaceFile);

} // namespace quorvane::ffeditor
