#include "browser/fileopening.h"

#include "browser/commandenabling.h"
#include "ffformats/endings.h"

namespace quorvane {

OpenTarget openTargetFor(const QString& name, const QStringList& plugTypeEndings) {
    const QString ending = name.right(4).toLower();
    if (ending == QLatin1String(".bmp") || ending == QLatin1String(".jpg")) return OpenTarget::Picture;
    const ff::FFEnding kind = ff::ffEnding(ending.toStdString());
    if (kind == ff::FFEnding::Library) return OpenTarget::Convert;
    if (ff::isFFPlugin(kind) || (ff::isFFSource(kind) && kind != ff::FFEnding::Text)) return OpenTarget::Editor;
    if (kind == ff::FFEnding::Text) return OpenTarget::TextSource;
    // After Effects plug-ins, also disabled, and the older disabled forms of every plug-in kind
    // (".8b-", ".pr-", ".ae-"): libraries for an image editor, which only the information box
    // can describe.
    const QString last3 = ending.right(3);
    if (kind == ff::FFEnding::AfterEffects || last3 == QLatin1String("8b-") || last3 == QLatin1String("pr-") ||
        last3 == QLatin1String("ae-"))
        return OpenTarget::PluginInfo;
    for (const QString& type : plugTypeEndings)
        if (endsWithPlugType(name, type)) return OpenTarget::PluginInfo;
    if (ending == QLatin1String(".exe")) return OpenTarget::Program;
    return OpenTarget::Desktop;
}

} // namespace quorvane
