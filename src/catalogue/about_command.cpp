// Commands > "Plugin About Dialog": our own about box for a plug-in made by Filter Factory, and
// for any other filter the one message that its about box needs a Windows image editor.
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "ffformats/filter_record.h"
#include "ffformats/readers.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "program/appstate.h"
#include "scan/about_box.h"

#include <QFile>
#include <QFileInfo>

namespace quorvane {

void PluginCatalogue::mnuPluginAbout_Click() {
    if (!links_.panes || !links_.state || !links_.messages) return;
    const int p = links_.state->Switchy;
    if (links_.state->ViewMode.at(size_t(p)) == 3) return;
    const QString path = links_.panes->pane(p)->GetSingleItem();
    if (path.isEmpty()) {
        links_.messages->show(QString(), QStringLiteral("Please select a plugin or other supported file."),
                              Icon::Exclamation);
        return;
    }
    const QFileInfo file(path);
    const std::string name = fsBytes(file.fileName());
    switch (scan::aboutKindOf(name)) {
    case scan::AboutKind::NotAFilter:
        links_.messages->show(QString(),
                              QStringLiteral("Please select a Photoshop-compatible plugin to execute this function."),
                              Icon::Exclamation);
        return;
    case scan::AboutKind::AskNoExtension:
        if (links_.messages->show(
                QStringLiteral("Warning"),
                QStringLiteral("Photoshop-compatible plugins without a file extension can cause a crash\r\n"
                               "when you try to execute them. To avoid this risk please use the En/Disable \r\n"
                               "command to add a .8bf or ._bf extension to the plugin file.\r\n\r\n"
                               "Do you want to execute this plugin anyway?"),
                Icon::Exclamation, Buttons::YesNo) != AnsYes)
            return;
        break;
    case scan::AboutKind::Filter: break;
    }
    ff::FilterRecord record;
    const std::string folder = fsBytes(file.path()) + "/";
    ff::ReaderOptions options;
    options.keepCopyrightLines = true;
    if (ff::Read8bf(folder, name, false, false, record, options)) {
        const scan::AboutText about = scan::filterFactoryAbout(record);
        links_.messages->show(QString::fromStdString(about.title), QString::fromStdString(about.text), Icon::Information);
        return;
    }
    links_.messages->show(QString(), QString::fromStdString(scan::foreignAboutMessage(shownName(file.fileName()).toStdString())),
                          Icon::Information);
}

} // namespace quorvane
