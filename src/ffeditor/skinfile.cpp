/*
 * Loads a skin in stages: find the file, read and parse it, settle the size, then load the
 * background and build the outline. Each lookup goes through existingIn, the picture named inside
 * the skin included, so both files come from the interface folder by plain name.
 */
#include "ffeditor/skinfile.h"

#include "core/cp1252.h"
#include "core/paths.h"
#include "ffeditor/model/layout.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QImageReader>

namespace quorvane::ffeditor {

namespace {

QString existingIn(const QString& dir, const QString& name) {
    // An empty result means "no such file" to the callers; the backslash is refused here in
    // addition to the plain-name test.
    if (dir.isEmpty() || !paths::isPlainName(name.toStdString()) || name.contains(u'\\')) return {};
    return ProgramFolder::findIn(dir, name);
}

QString fromFileText(const std::string& bytes) {
    // Bytes that are valid UTF-8 are taken as such, and others are read as Windows-1252.
    return cp1252::isValidUtf8(bytes) ? QString::fromStdString(bytes) : QString::fromStdString(cp1252::toUtf8(bytes));
}

} // namespace

LoadedSkin loadSkin(const ProgramFolder& folder, const QString& interfaceFolder, const QString& interfaceFile) {
    LoadedSkin skin;
    const QString dir = folder.find(interfaceFolder.isEmpty() ? QStringLiteral("interface") : interfaceFolder);
    QString path = existingIn(dir, interfaceFile);
    skin.file = interfaceFile;
    if (path.isEmpty()) {
        path = existingIn(dir, kFallbackSkin);
        skin.file = kFallbackSkin;
    }
    QFile f(path);
    // On this return found is false, the size is 0 and the outline is empty, though file already
    // holds the name that was tried.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return skin;
    const QByteArray bytes = f.read(static_cast<qint64>(kMaxDesBytes));
    skin.found = true;
    skin.description = readDes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const SkinDescription& d = skin.description;
    skin.width = d.width > 0 ? d.width : kDesignWidth;
    skin.height = d.height > 0 ? d.height : kDesignHeight;
    if (!d.picture.empty()) {
        const QString picture = existingIn(dir, fromFileText(d.picture));
        if (!picture.isEmpty()) {
            // The reader reports the size without decoding the picture, so an oversized one is
            // turned down before its pixels take memory. An unknown size is refused as well.
            QImageReader reader(picture);
            // A background larger than any skin window is no background.
            if (reader.size().isValid() && reader.size().width() <= kMaxSkinSide && reader.size().height() <= kMaxSkinSide)
                skin.background = QPixmap::fromImageReader(&reader);
        }
    }
    // Needs the final width and height, after the design size has replaced missing values.
    skin.outline = skinOutline(d, skin.width, skin.height);
    return skin;
}

} // namespace quorvane::ffeditor
