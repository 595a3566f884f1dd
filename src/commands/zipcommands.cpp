// Add to Zip, Test Zip and the clean-up of the program's temporary folder.
#include "commands/zipcommands.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "commands/filecommands.h"
#include "core/wording.h"

#include "fileops/fileops.h"
#include "platform/fsnames.h"
#include "program/appstate.h"
#include "program/catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace quorvane {

// The endings after -n, separated by colons, are those zip stores without compressing. The names
// carry no folder, so the process must run in the folder that holds them.
QStringList addToZipArguments(const QString& archive, const QStringList& names) {
    return QStringList{QStringLiteral("-n"), QStringLiteral(".zip:.tif:.gif:.jpg:.arj:.rar"), archive, QStringLiteral("--")} + names;
}

QStringList testZipArguments(const QString& archive) { return {QStringLiteral("-T"), QStringLiteral("--"), archive}; }

namespace {

// A zip program that cannot be started is said once; the process object then goes.
void reportFailedStart(QProcess* process, IMessageBox* messages) {
    // A process that fails to start never emits finished, so it has to be deleted here. Other
    // errors are left alone: after a crash finished still comes, and its handler shows the output
    // and deletes the process.
    QObject::connect(process, &QProcess::errorOccurred, process, [=](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        messages->show(QStringLiteral("Error"), QStringLiteral("The zip program could not be started: ") + process->program(),
                       Icon::Exclamation);
        process->deleteLater();
    });
}

} // namespace

// Zips the active pane's selected files into an archive in the other pane's folder. The command
// returns as soon as the process is started; the outcome is handled later, in the finished
// handler.
void FileCommands::cmd_AddToZip() {
    const int a = active();
    if (viewOf(a) != 1) return;
    QStringList names;
    for (const QString& path : c_.panes->GetSelectedItems(a)) {
        // The zip program is handed its arguments as text, which would name another file.
        if (hasRawBytes(path)) {
            notice(notUtf8Refusal(path, QStringLiteral("zipped")), QStringLiteral("Add to Zip"));
            return;
        }
        // Bare names are resolved against the working directory set below, and the archive then
        // holds no folder paths.
        names << QFileInfo(path).fileName();
    }
    if (names.isEmpty()) return;
    const QString passiveCurrent = QFileInfo(c_.panes->GetSingleItem(1 - a)).fileName();
    // A zip file that is current in the other pane is offered as the target: "Pack.ZIP" is
    // suggested as it stands, "notes.txt" leads to "New.zip".
    const QString suggested =
        passiveCurrent.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? passiveCurrent : QStringLiteral("New.zip");
    const auto name = askName(QStringLiteral("Enter name for zip file"), suggested);
    if (!name) return;
    // The folder must be part of the archive's path, because the process runs in the active pane's
    // folder and a bare name would put the archive there.
    const QString archive = c_.panes->pane(1 - a)->folderPath() + *name;
    auto* process = new QProcess(c_.window);
    zip_ = process;
    process->setWorkingDirectory(c_.panes->pane(a)->folder());
    process->setProgram(zipProgram);
    process->setArguments(addToZipArguments(archive, names));
    // Error output joins normal output, so the one readAll() in the handler gets both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    // These locals are copied into the handler, which runs after this function has returned. The
    // destination folder is read now because the pane may show another one by then.
    Panes* panes = c_.panes;
    IPluginCatalogue* catalogue = c_.catalogue;
    const QString destFolder = c_.panes->pane(1 - a)->folder();
    IMessageBox* messages = c_.services.messages;
    QObject::connect(process, &QProcess::finished, process, [=](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            messages->show(QStringLiteral("Error"),
                           QStringLiteral("The zip program reported an error:\r\n") + QString::fromLocal8Bit(process->readAll()).left(2000),
                           Icon::Exclamation);
        // Done after a failed run as well, so the pane shows whatever the zip program left.
        catalogue->invalidateFolder(destFolder);
        panes->RefreshFile1C(a);
        process->deleteLater();
    });
    // Connected before start(), so that a failure to start finds its handler in place.
    reportFailedStart(process, messages);
    process->start();
}

void FileCommands::cmd_TestZip() {
    const int a = active();
    const QString archive = c_.panes->GetSingleItem(a);
    // An empty path fails this test too, so nothing happens without a current item.
    if (!archive.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) return;
    if (hasRawBytes(archive)) {
        notice(notUtf8Refusal(archive, QStringLiteral("tested")), QStringLiteral("Test Zip"));
        return;
    }
    auto* process = new QProcess(c_.window);
    zip_ = process;
    process->setWorkingDirectory(c_.panes->pane(a)->folder());
    process->setProgram(zipProgram);
    process->setArguments(testZipArguments(archive));
    process->setProcessChannelMode(QProcess::MergedChannels);
    IMessageBox* messages = c_.services.messages;
    // The exit code is not looked at: zip's own output is the result and is shown for good and bad
    // archives alike, cut to 4000 characters.
    QObject::connect(process, &QProcess::finished, process, [=](int, QProcess::ExitStatus) {
        messages->show(QStringLiteral("Test Zip"), QString::fromLocal8Bit(process->readAll()).left(4000), Icon::Information);
        process->deleteLater();
    });
    reportFailedStart(process, messages);
    process->start();
}

void FileCommands::cmd_ClearTmp() {
    // Only the program's own temporary folder, never the system's shared one.
    const QString folder = QDir(c_.services.folder->userDir()).filePath(QStringLiteral("temp"));
    // Makes the folder if it is not there yet, so that the free space can be read and the clean-up
    // has something to work on. An existing folder is no error.
    QDir().mkpath(folder);
    const qint64 before = QStorageInfo(folder).bytesFree();
    std::string why;
    // A negative result means the clean-up was not done, with the reason in why. Zero means
    // nothing stayed behind, and a positive number counts what could not be deleted.
    const int stayed = fileops::emptyOwnFolder(QFileInfo(folder).absoluteFilePath().toStdString(),
                                               QDir::homePath().toStdString(), &why);
    if (stayed < 0) {
        notice(QStringLiteral("The temporary folder %1 was not cleaned: %2.").arg(folder, QString::fromStdString(why)));
        return;
    }
    if (stayed > 0)
        notice(QStringLiteral(" %1 couldn't be deleted.\r%2 probably used by running applications.")
                   .arg(QString::fromStdString(wording::counted(stayed, "file or folder", "files or folders")),
                        stayed == 1 ? QStringLiteral("It is") : QStringLiteral("They are")));
    QStorageInfo after(folder);
    after.refresh();
    // The gain is the difference in free space on the whole volume, so other programs writing
    // meanwhile can make it negative; it is then shown as 0. A gain of 1572864 bytes reads "1.5
    // MB".
    const qint64 gained = std::max<qint64>(0, after.bytesFree() - before);
    c_.services.messages->show(QString(), QStringLiteral(" %1 MB gained by cleaning the Temporary folder.")
                                              .arg(QString::number(static_cast<double>(gained) / (1024.0 * 1024.0), 'f', 1)));
}

} // namespace quorvane
