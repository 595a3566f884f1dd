#include "shell/panelinks.h"

#include "convert/convert_dialog.h"
#include "settings/preferences.h"
#include "settings/recentfolders.h"
#include "shell/form1.h"
#include "shell/helplinks.h"

namespace quorvane {

QStringList PreferencesForPanes::plugTypeEndings() const {
    QStringList endings;
    for (const auto& row : prefs_.plugTypes().rows) endings << row.ending;
    return endings;
}

QString PreferencesForPanes::plugTypePattern() const { return prefs_.plugTypePattern(); }

bool PreferencesForPanes::autoColumnWidth() const { return prefs_.autoColumnWidth(); }

QStringList PreferencesForPanes::userFolders() const { return prefs_.folderList(); }

void PreferencesForPanes::folderVisited(const QString& folder) { recordRecentFolder(prefs_, folder); }

bool PreferencesForPanes::appsAutoAdd() const { return prefs_.autoAdd(AppList); }

void PreferencesForPanes::addApp(const QString& path) {
    if (prefs_.appendListItem(AppList, path)) prefs_.ListToMenu(AppList);
}

void MainWindowForPanes::showHelp(const QString& page) { ShowHelp(services_, page); }

QMenu* MainWindowForPanes::foldersMenu() { return form_.menu(QStringLiteral("mnuDirs")); }

void MainWindowForPanes::showConvertWindow() {
    if (!command_) return;
    if (!window_) window_ = new Convert(*command_, &form_);
    window_->showWindow();
}

} // namespace quorvane
