#include "settings/writeroptions.h"

#include "settings/preferences.h"

#include <QFile>

namespace quorvane {

ff::WriterOptions writerOptions(const Preferences& prefs) {
    const FFWriteOptions o = prefs.ffWriteOptions();
    ff::WriterOptions w;
    w.usedFF = o.templateOption;
    w.pluginTemplate = QFile::encodeName(o.pluginTemplate).toStdString();
    w.editorPlugin = o.editorPlugin;
    w.allModes = o.allModes;
    w.demoPlugin = o.demoPlugin;
    w.noDialog = o.noDialog;
    w.bigPreview = o.bigPreview;
    w.megaPreview = o.megaPreview;
    w.encrypt = o.encrypt;
    return w;
}

} // namespace quorvane
