// Commands > "Plugin List...": the list of the selected plug-ins into a file of the passive
// pane's folder or onto the clipboard. The file is written whole or not at all, an existing
// file is kept until there is something to write, and one that is not our previous list is
// replaced only when the user says so.
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/pluginlistdialog.h"
#include "catalogue/plugincatalogue.h"
#include "core/cp1252.h"
#include "ffformats/file_io.h"
#include "fileops/fileops.h"
#include "platform/dialogs.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "program/appstate.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace quorvane {

void PluginCatalogue::cmd_PlugInList() {
    if (!links_.panes || !links_.state || !links_.messages || !links_.dialogs) return;
    const int p = links_.state->Switchy;
    // The FFL View's library entries are not listed by this command.
    if (links_.state->ViewMode.at(size_t(p)) == 3) return;
    const QStringList selected = links_.panes->pane(p)->GetSelectedItems();
    if (selected.isEmpty()) {
        links_.messages->show(QString(), QStringLiteral("Please select one or more plugin files."), Icon::Exclamation);
        return;
    }
    if (!listDialog_)
        listDialog_ = new PluginListDialog(links_.dialogParent, [this] {
            if (links_.showHelp) links_.showHelp(QStringLiteral("menu_Command.htm"));
        });
    if (links_.dialogs->exec(*listDialog_) != QDialog::Accepted) {
        // Cancel, or the window closed otherwise: the next use starts from the first values.
        delete listDialog_;
        listDialog_ = nullptr;
        return;
    }
    const bool clipboard = listDialog_->toClipboard();
    const QString name = listDialog_->fileName();
    if (!clipboard) {
        if (!fileops::isPlainName(QFile::encodeName(name).toStdString())) {
            links_.messages->show(QString(),
                                  QStringLiteral("\"%1\" is not a valid file name.\r\nA name may not be empty, \".\" "
                                                 "or \"..\", and may not contain \"/\".").arg(name),
                                  Icon::Exclamation);
            return;
        }
        const bool passiveOnly = links_.passivePaneFolder && links_.passivePaneFolder();
        if (!passiveOnly && (!links_.choosePassiveFolder || !links_.choosePassiveFolder())) return;
    }

    std::vector<std::string> paths;
    for (const QString& s : selected) paths.push_back(fsBytes(s));
    std::string text;
    for (const std::string& line : scan::pluginListLines(paths, listDialog_->options(), listReaders_)) text += line;

    if (clipboard) {
        const QString list = QString::fromStdString(cp1252::toUtf8(text));
        QClipboard* board = QGuiApplication::clipboard();
        board->setText(list);
        if (board->text() != list)
            links_.messages->show(QString(), QStringLiteral("The plugin list could not be put on the clipboard."),
                                  Icon::Exclamation);
        return;
    }
    // Nothing to write: whatever file has the name stays as it is.
    if (text.empty()) return;
    const int passive = links_.state->passivePane();
    const QString folder = links_.panes->pane(passive)->folder();
    const QString target = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    const std::string fsTarget = QFile::encodeName(target).toStdString();
    if (fileops::entryExists(fsTarget) && target != lastListFile_) {
        if (links_.messages->show(QString(),
                                  QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(target),
                                  Icon::Question, Buttons::YesNo) != AnsYes)
            return;
    }
    std::string error;
    if (!ff::writeFileAtomically(fsTarget, text, error)) {
        links_.messages->show(QString(),
                              QStringLiteral("The plugin list could not be written to %1:\r\n%2")
                                  .arg(target, QString::fromStdString(error)),
                              Icon::Exclamation);
        return;
    }
    lastListFile_ = target;
    links_.panes->RefreshFile1C(p);
}

} // namespace quorvane
