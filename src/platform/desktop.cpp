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

namespace {

// What the desktop's opener (xdg-open) says by its exit status.
QString openerFailure(int code) {
    switch (code) {
    case 2: return QStringLiteral("the file is not there");
    case 3: return QStringLiteral("the desktop has no program for it");
    case 4: return QStringLiteral("the program the desktop chose for it failed");
    case 5: return QStringLiteral("the file cannot be read");
    default: return QStringLiteral("the desktop's opener ended with code %1").arg(code);
    }
}

} // namespace

bool QtDesktop::openFile(const QString& path, const NotOpened& notOpened) {
    if (!QFileInfo::exists(path)) return false;
    const QString file = QFileInfo(path).absoluteFilePath();
    // The toolkit hands the file to the desktop's opener and forgets it, so an opener that finds
    // no program for the file would go unnoticed. Run where it is found, it tells by its exit.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({file});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, notOpened](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (!notOpened) return;
        if (status != QProcess::NormalExit) notOpened(QStringLiteral("the desktop's opener stopped"));
        else if (code != 0) notOpened(openerFailure(code));
    });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

bool QtDesktop::openUrl(const QUrl& url) {
    if (!isOpenableUrl(url)) return false;
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::moveToTrash(const QString& path, QString* why) {
    // The home trash's parent folder may not exist yet for a new user.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dataHome);
    const trash::Outcome moved = trash::moveToTrash(fsBytes(path), fsBytes(dataHome + QStringLiteral("/Trash")));
    if (!moved.ok() && why) *why = QString::fromLocal8Bit(trash::describe(moved));
    return moved.ok();
}

bool QtDesktop::launch(const QString& program, const QStringList& args, const QString& workingFolder) {
    return QProcess::startDetached(program, args, workingFolder);
}

} // namespace quorvane
