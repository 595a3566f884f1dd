#include "platform/desktop.h"

#include "platform/fsnames.h"
#include "platform/trash.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quorvane {

bool isOpenableUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp") ||
           scheme == QLatin1String("mailto");
}

bool QtDesktop::openFile(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool QtDesktop::openUrl(const QUrl& url) {
    if (!isOpenableUrl(url)) return false;
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::moveToTrash(const QString& path) {
    // The home trash's parent folder may not exist yet for a new user.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dataHome);
    return trash::moveToTrash(fsBytes(path), fsBytes(dataHome + QStringLiteral("/Trash"))).ok();
}

bool QtDesktop::launch(const QString& program, const QStringList& args, const QString& workingFolder) {
    return QProcess::startDetached(program, args, workingFolder);
}

} // namespace quorvane
