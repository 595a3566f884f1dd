#include "settings/menucommands.h"

#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "settings/preferences.h"

#include <QFileInfo>
#include <QProcess>

namespace quorvane {

void mnuDirectorys_Click(Preferences& prefs, IMessageBox& messages, int index) {
    const QStringList& folders = prefs.folderList();
    if (index < 0 || index >= folders.size()) return;
    const QString folder = folders[index];
    if (QFileInfo(folder).isDir()) {
        if (prefs.link()) prefs.link()->openFolderInActivePane(folder);
        return;
    }
    // It may be on a disk that is not mounted now: the user decides whether it goes.
    if (messages.show(QString(), folder + QStringLiteral("  doesn't exist anymore.\r\nRemove it from the list?"),
                      Icon::Question, Buttons::YesNo) != AnsYes)
        return;
    prefs.removeListItems(FolderList, {index});
    prefs.ListToMenu(FolderList);
}

AppLaunch appLaunchFor(const QString& item, const QString& currentFile) {
    const QString suffix = QStringLiteral(" %1");
    const bool takesFile = item.endsWith(suffix);
    const QString command = takesFile ? item.left(item.size() - suffix.size()) : item;
    AppLaunch launch;
    launch.takesFile = takesFile;
    // The item is normally a program's full path, blanks and all; only when no such file exists
    // is it read as a program followed by its own arguments.
    if (QFileInfo::exists(command)) {
        launch.program = command;
    } else {
        QStringList words = QProcess::splitCommand(command);
        if (!words.isEmpty()) launch.program = words.takeFirst();
        launch.arguments = words;
    }
    if (takesFile && !currentFile.isEmpty()) launch.arguments << currentFile;
    return launch;
}

void mnuApps_Click(Preferences& prefs, IDesktop& desktop, IMessageBox& messages, int index) {
    const QStringList& apps = prefs.appList();
    if (index < 0 || index >= apps.size()) return;
    const QString file = prefs.link() ? prefs.link()->currentFile() : QString();
    const AppLaunch launch = appLaunchFor(apps[index], file);
    if (launch.takesFile && hasRawBytes(file)) {
        // A program is handed its arguments as text, which would name another file.
        messages.show(QStringLiteral("Applications"), notUtf8Refusal(file, QStringLiteral("handed to a program")),
                      Icon::Exclamation);
        return;
    }
    if (launch.program.isEmpty() || !desktop.launch(launch.program, launch.arguments, QString()))
        ErrorMessage(messages, appError(ErrFileNotFound, QStringLiteral("File not found: ") +
                                                               (launch.program.isEmpty() ? apps[index] : launch.program)));
}

} // namespace quorvane
