#include "shell/application.h"

#include "browser/panes.h"
#include "browser/recentfolders.h"
#include "browser/selectfolder.h"
#include "ffformats/ui/convert_command.h"
#include "ffformats/ui/convert_dialog.h"
#include "ffformats/ui/overwrite_dialog.h"
#include "ffformats/templates.h"
#include "imaging/imaging.h"
#include "settings/associations.h"
#include "settings/form2.h"
#include "settings/preferences.h"
#include "shell/form1.h"
#include "shell/form1link.h"
#include "shell/helplinks.h"
#include "shell/helpmenu.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <QAction>

namespace quorvane {


Application::Application(Services services) : services_(services) {
    imaging_ = std::make_unique<imaging::Imaging>(services_);
    prefs_ = std::make_unique<Preferences>(services_);
    form1_ = std::make_unique<Form1>(services_, state_);
    imaging_->mainWindow = form1_.get();
    link_ = std::make_unique<Form1Link>(*form1_, *imaging_);
    prefs_->setLink(link_.get());
    form2_ = std::make_unique<Form2>(*prefs_, services_, form1_.get());
    wire();
    wireConvert();
}

Application::~Application() {
    // The Preferences window is a child of the main window; let it go first.
    form2_.reset();
    convert_.reset();
    form1_.reset();
    overwrite_.reset();
    imaging_.reset();
}

void Application::wire() {
    Form1& f = *form1_;
    Form2& prefsWindow = *form2_;
    Preferences& prefs = *prefs_;
    NeighbourParts& parts = f.parts;
    parts.initialiseMissingFeatures = [&prefsWindow] { prefsWindow.initialiseMissingFeatures(); };
    parts.lookForInterface = [&prefsWindow] { prefsWindow.LookforInterface(); };
    parts.selectInterface = [&prefsWindow](const QString& file) { prefsWindow.selectInterfaceEntry(file); };
    parts.setInterfaceFile = [&prefs](const QString& file) { prefs.setInterfaceFile(file); };
    parts.loadSettings = [&prefsWindow] { prefsWindow.Command8_Click(); };
    parts.fullStartUp = [&prefs] { return prefs.fullStartUp(); };
    parts.browseForFolder = [&prefsWindow](const QString& message) { return prefsWindow.GetBrowseDirectory(message); };
    parts.unloadWindows = [&prefsWindow, &f] {
        closeLinksWindow(f);
        prefsWindow.Form_Unload();
    };
    imaging::Imaging& imaging = *imaging_;
    parts.preparePreviewPlugin = [this, &imaging] {
        const QString templ = services_.folder->find(QStringLiteral("Photo30.dll"));
        if (templ.isEmpty()) return true;
        const QString folder = imaging.previewFolder().isEmpty() ? services_.folder->userDir() : imaging.previewFolder();
        return ff::preparePreviewPlugin(QFileInfo(templ).absolutePath().toStdString(), folder.toStdString());
    };
    parts.closeImages = [&imaging] { imaging.shutDown(); };

    BrowserHooks& hooks = f.panes()->hooks;
    hooks.plugTypeEndings = [&prefs] {
        QStringList endings;
        for (const auto& row : prefs.plugTypes().rows) endings << row.ending;
        return endings;
    };
    hooks.plugTypePattern = [&prefs] { return prefs.plugTypePattern(); };
    hooks.autoColumnWidth = [&prefs] { return prefs.autoColumnWidth(); };
    hooks.services = &services_;
    hooks.showHelp = [this](const QString& page) { ShowHelp(services_, page); };
    hooks.folderVisited = [&prefs](const QString& folder) { recordRecentFolder(prefs, folder); };
    hooks.userFolders = [&prefs] { return prefs.folderList(); };
    hooks.appsAutoAdd = [&prefs] { return prefs.autoAdd(AppList); };
    hooks.addApp = [&prefs](const QString& path) {
        if (prefs.appendListItem(AppList, path)) prefs.ListToMenu(AppList);
    };

    QAction* download = f.action(QStringLiteral("mnuConnect"));
    download->setShortcut(QKeySequence(Qt::Key_F11));
    QObject::connect(download, &QAction::triggered, &f, [&f] { mnuFilterDownload_Click(f); });
    prefsWindow.setAssociations = [this] {
        std::array<bool, 5> checked{};
        for (int i = 0; i < 5; ++i) checked[static_cast<size_t>(i)] = prefs_->associate(i);
        SetAssociationsCommand(*services_.messages, checked);
    };
    QObject::connect(f.action(QStringLiteral("mnuOptions")), &QAction::triggered, &prefsWindow,
                     [&prefsWindow] { prefsWindow.showModal(); });
    QObject::connect(f.action(QStringLiteral("mnuEditFolders")), &QAction::triggered, &prefsWindow,
                     [&prefsWindow] { prefsWindow.showModal(4); });
    QObject::connect(f.action(QStringLiteral("mnuEditImageList")), &QAction::triggered, &prefsWindow,
                     [&prefsWindow] { prefsWindow.showModal(5); });
    QObject::connect(f.action(QStringLiteral("mnuEditApps")), &QAction::triggered, &prefsWindow,
                     [&prefsWindow] { prefsWindow.showModal(6); });
}

void Application::wireConvert() {
    Form1& f = *form1_;
    const Services services = services_;
    overwrite_ = std::make_unique<OverwriteService>(*services_.dialogs, &f,
                                                    [services](const QString& page) { ShowHelp(services, page); });
    ConvertContext c;
    c.services = services_;
    c.state = &state_;
    c.panes = f.panes();
    c.prefs = prefs_.get();
    c.window = &f;
    c.record = &record_;
    c.overwrite = &overwrite_->checker;
    c.StatusDisplay = [&f](int i, int n, qint64 t) { f.StatusDisplay(i, n, t); };
    c.StatusDisplayClear = [&f] { f.StatusDisplayClear(); };
    c.setStatusLabel = [&f](const QString& s) {
        f.Label3->setText(s);
        f.Label3->repaint();
    };
    Panes* panes = f.panes();
    c.RefreshFile1 = [panes](int p) { panes->RefreshFile1(p); };
    c.RefreshFile1C = [panes](int p) { panes->RefreshFile1C(p); };
    AppState* state = &state_;
    // The chooser and the conversion window are made when first needed, not at start-up.
    c.SelectFolder = [this, state](bool showSubfolderBox) {
        if (!selectFolder_) selectFolder_ = new SelectFolder(*form1_->panes(), form1_.get());
        SelectFolder* chooser = selectFolder_;
        chooser->Check2->setVisible(showSubfolderBox);
        const auto choice = chooser->choose(state->Switchy);
        chooser->Check2->setVisible(false);
        return choice ? FolderChoice{choice->folder, choice->createSub} : FolderChoice{};
    };
    c.showHelp = [services](const QString& page) { ShowHelp(services, page); };
    Form2* prefsWindow = form2_.get();
    c.showOutputSettings = [prefsWindow] { prefsWindow->showModal(2); };
    convert_ = std::make_unique<ConvertCommand>(std::move(c));
    panes->hooks.showConvertDialog = [this] {
        if (!convertWindow_) convertWindow_ = new Convert(*convert_, form1_.get());
        convertWindow_->showWindow();
    };
}

void Application::start(const QString& commandLine) {
    form1_->Form_Initialize();
    form1_->Form_Load(commandLine);
}

} // namespace quorvane
