#include "shell/application.h"

#include "browser/folderchooser.h"
#include "browser/panes.h"
#include "browser/selectfolder.h"
#include "catalogue/plugincatalogue.h"
#include "commands/filecommands.h"
#include "core/cp1252.h"
#include "convert/convert_command.h"
#include "convert/overwrite_dialog.h"
#include "ffeditor/ffeditor.h"
#include "ffformats/templates.h"
#include "imaging/imaging.h"
#include "pictures/pictures.h"
#include "platform/askingwindow.h"
#include "platform/fsnames.h"
#include "settings/associations.h"
#include "settings/form2.h"
#include "settings/preferences.h"
#include "shell/artwork.h"
#include "shell/form1.h"
#include "shell/form1link.h"
#include "browser/form3.h"
#include "shell/helplinks.h"
#include "shell/helpmenu.h"
#include "shell/panelinks.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QMenu>
#include <QFileInfo>
#include <QTabBar>

namespace quorvane {

Application::Application(Services services) : services_(services) {
    // Questions come up over the window that asks them: from the first window shown on.
    followAskingWindows();
    imaging_ = std::make_unique<imaging::Imaging>(services_);
    prefs_ = std::make_unique<Preferences>(services_);
    catalogue_ = std::make_unique<PluginCatalogue>();
    editor_ = std::make_unique<ffeditor::FFEditor>(services_, state_, *imaging_, *prefs_);
    form1_ = std::make_unique<Form1>(services_, state_);
    imaging_->mainWindow = form1_.get();
    link_ = std::make_unique<Form1Link>(*form1_, *imaging_, *editor_);
    prefs_->setLink(link_.get());
    form2_ = std::make_unique<Form2>(*prefs_, services_, form1_.get());
    wireSettings();
    wireBrowser();
    wireConvert();
    wireCatalogue();
    wireFileCommands();
    // The editor shows its large preview in the Picture Editor: the pictures come first.
    wirePictures();
    wireFFEditor();
}

Application::~Application() {
    // The Preferences window is a child of the main window; let it go first.
    form2_.reset();
    convert_.reset();
    form1_.reset();
    overwrite_.reset();
    imaging_.reset();
}

QStringList Application::unwiredLinks() const {
    QStringList names = form1_->parts.unwired();
    names << form1_->panes()->links.unwired();
    if (!panesWindow_->conversionWired()) names << QStringLiteral("browser window: conversion");
    if (convert_) names << convert_->context().unwired();
    else names << QStringLiteral("convert: command");
    if (auto* plugins = dynamic_cast<const PluginCatalogue*>(catalogue_.get())) names << plugins->links().unwired();
    else names << QStringLiteral("catalogue: not the plug-in catalogue");
    if (auto* commands = dynamic_cast<const FileCommands*>(fileCommands_.get())) names << commands->context().unwired();
    else names << QStringLiteral("file commands: not the file commands");
    return names;
}

// The start-up's and shut-down's calls into the Preferences and the imaging state, the
// Preferences' menu commands.
void Application::wireSettings() {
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

    QAction* download = f.action(QStringLiteral("mnuConnect"));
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

// The panes' links to the settings, the main window and the subsystems.
void Application::wireBrowser() {
    Form1& f = *form1_;
    panesSettings_ = std::make_unique<PreferencesForPanes>(*prefs_);
    panesWindow_ = std::make_unique<MainWindowForPanes>(f, services_);
    chooser_ = std::make_unique<PanesFolderChooser>(*f.panes(), &f);
    BrowserLinks& links = f.panes()->links;
    links.services = &services_;
    links.settings = panesSettings_.get();
    links.window = panesWindow_.get();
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
    c.status = &f;
    c.catalogue = catalogue_.get();
    c.chooser = chooser_.get();
    c.overwrite = &overwrite_->checker;
    c.showHelp = [services](const QString& page) { ShowHelp(services, page); };
    Form2* prefsWindow = form2_.get();
    c.showOutputSettings = [prefsWindow] { prefsWindow->showModal(2); };
    convert_ = std::make_unique<ConvertCommand>(std::move(c));
    panesWindow_->setConversion(convert_.get());
}

void Application::wireCatalogue() {
    Form1& f = *form1_;
    auto* plugins = static_cast<PluginCatalogue*>(catalogue_.get());
    IPluginCatalogue* catalogue = plugins;
    Preferences& prefs = *prefs_;
    PluginCatalogue::Links links;
    links.panes = f.panes();
    links.state = &state_;
    links.status = &f;
    links.messages = services_.messages;
    links.clock = services_.clock;
    links.settings = [&prefs] {
        CatalogueSettings s;
        s.scanSubDirs = prefs.scanSubDirs();
        s.includeSourceFiles = prefs.includeSourceFiles();
        for (const PlugTypeRow& row : prefs.plugTypes().rows)
            s.types.push_back({cp1252::fromUtf8(row.label.toStdString()), row.ending.toStdString(),
                               row.nameSource.isEmpty() ? 3 : row.nameSource.toInt()});
        s.plugTypePattern = prefs.plugTypePattern().toStdString();
        return s;
    };
    // The category dialog is the input dialog in its choice form, made when first used.
    Services services = services_;
    auto input = std::make_shared<QPointer<Form3>>();
    links.chooseCategory = [&f, services, input](const QStringList& choices) -> std::optional<QString> {
        if (!*input) *input = new Form3(&f, [services](const QString& page) { ShowHelp(services, page); });
        Form3& d = **input;
        d.setWindowTitle(QStringLiteral("Choose or enter a new category"));
        d.offerChoices(choices);
        const bool ok = d.ask(*services.dialogs);
        d.Combo1->setVisible(false);
        if (!ok) return std::nullopt;
        return d.Combo1->currentText();
    };
    links.messageFont = [&f] { return f.font(); };
    links.dialogParent = &f;
    links.dialogs = services_.dialogs;
    links.passivePaneFolder = [&prefs] { return prefs.passivePaneFolder(); };
    PanesFolderChooser* chooser = chooser_.get();
    links.choosePassiveFolder = [chooser, this] { return !chooser->SelectFolder(state_.Switchy, false).folder.isEmpty(); };
    links.showHelp = [services = services_](const QString& page) { ShowHelp(services, page); };
    plugins->setLinks(std::move(links));
    // Other scan settings make both catalogues stale.
    QObject::connect(&prefs, &Preferences::changed, plugins, &PluginCatalogue::settingsChanged);
    QObject::connect(&prefs, &Preferences::plugTypesPublished, plugins, &PluginCatalogue::settingsChanged);
    f.panes()->links.catalogue = catalogue;
    QAction* pluginView = f.action(QStringLiteral("mnuPluginview"));
    QObject::connect(pluginView, &QAction::triggered, &f, [&f] { f.panes()->mnuFilterview_Click(); });
    QObject::connect(f.action(QStringLiteral("mnuEnable")), &QAction::triggered, &f,
                     [catalogue] { catalogue->cmd_EnableDisable(); });
    QObject::connect(f.action(QStringLiteral("mnuChangeCat")), &QAction::triggered, &f,
                     [catalogue] { catalogue->cmd_ChangeCategory(); });
    QObject::connect(f.action(QStringLiteral("mnuPlugInfo")), &QAction::triggered, plugins,
                     &PluginCatalogue::mnuPlugInfo_Click);
    QObject::connect(f.action(QStringLiteral("mnuPluginAbout")), &QAction::triggered, plugins,
                     &PluginCatalogue::mnuPluginAbout_Click);
    QObject::connect(f.action(QStringLiteral("mnuListtoFile")), &QAction::triggered, plugins,
                     &PluginCatalogue::cmd_PlugInList);
}

void Application::wireFileCommands() {
    Form1& f = *form1_;
    CommandsContext c;
    c.services = services_;
    c.state = &state_;
    c.panes = f.panes();
    c.window = &f;
    c.status = &f;
    c.catalogue = catalogue_.get();
    c.chooser = chooser_.get();
    PanesFolderChooser* chooser = chooser_.get();
    c.presetChooser = [chooser](const QString& first) {
        chooser->window().SetFirstEntry(first);
        chooser->window().SetNoChange();
    };
    c.overwrite = &overwrite_->checker;
    Preferences* prefs = prefs_.get();
    c.passivePaneFolder = [prefs] { return prefs->passivePaneFolder(); };
    const Services services = services_;
    c.showHelp = [services](const QString& page) { ShowHelp(services, page); };
    auto owned = std::make_unique<FileCommands>(std::move(c));
    FileCommands* own = owned.get();
    fileCommands_ = std::move(owned);
    IFileCommands* commands = fileCommands_.get();
    f.panes()->links.commands = commands;
    auto on = [&f](const char* name, auto handler) {
        QObject::connect(f.action(QLatin1String(name)), &QAction::triggered, &f, handler);
    };
    on("mnuFilecopy", [commands] { commands->cmd_CopyFiles(); });
    on("mnuMove", [commands] { commands->cmd_MoveFiles(QString()); });
    on("mnuDelete", [commands] { commands->cmd_DeleteFiles(); });
    on("mnuKill2", [commands] { commands->cmd_Kill(); });
    on("mnuRename", [commands] { commands->cmd_Rename(); });
    on("mnuKillFolder", [commands] { commands->cmd_KillDir(); });
    on("mnuRenameFolder", [commands] { commands->cmd_RenameFolder(); });
    on("mnuMakeDir", [commands] { commands->cmd_MakeDir(); });
    on("mnuMoveFolder", [commands] { commands->cmd_MoveDir(QString()); });
    on("mnuFileInformation", [commands] { commands->cmd_FileInformation(); });
    on("mnuClearTmp", [own] { own->cmd_ClearTmp(); });
    on("mnuSelectAll", [own] { own->cmd_SelectAll(false); });
    on("mnuToggleSelect", [own] { own->cmd_SelectAll(true); });
}

void Application::wireFFEditor() {
    Form1& f = *form1_;
    auto* editor = static_cast<ffeditor::FFEditor*>(editor_.get());
    editor->setPictures(pictures_.get());
    editor->setOwner(&f);
    f.panes()->links.editor = editor;
    f.parts.editor = editor;
    // The editor window's closing work comes with the other windows', before the settings go out.
    f.parts.unloadWindows = [previous = f.parts.unloadWindows, editor] {
        editor->unload();
        if (previous) previous();
    };
    // A click on the editor's preview pops up the File menu as a picture menu: without its last
    // four entries, which come back when it closes.
    editor->setPictureMenu([&f](const QPoint& at) {
        QMenu* file = f.menu(QStringLiteral("mnuProject"));
        if (!file) return;
        const QStringList tail{QStringLiteral("zmnu1"), QStringLiteral("mnuOptions"), QStringLiteral("mnu1"),
                               QStringLiteral("mnuExiting")};
        for (const QString& name : tail)
            if (QAction* a = f.action(name)) a->setVisible(false);
        QObject::connect(
            file, &QMenu::aboutToHide, file,
            [&f, tail] {
                for (const QString& name : tail)
                    if (QAction* a = f.action(name)) a->setVisible(true);
            },
            Qt::SingleShotConnection);
        file->popup(at);
    });
    QObject::connect(f.action(QStringLiteral("mnuFFE")), &QAction::triggered, &f, [editor] { editor->mnuFFE_Click(); });
    // F8 hides the editor also where the user works in it.
    editor->setWindowKeys({f.action(QStringLiteral("mnuFFE"))});
    editor->setEnablePreviewButton([button = f.Toolbar1->actions().value(0)] {
        if (button) button->setEnabled(true);
    });
    Panes* panes = f.panes();
    editor->setSaving(
        chooser_.get(), &overwrite_->checker, catalogue_.get(),
        [panes](int pane) { return panes->pane(pane)->folderPath(); }, [panes](int pane) { panes->RefreshFile1(pane); });
}

void Application::wirePictures() {
    Form1& f = *form1_;
    pictures::PicturesContext c;
    c.view.services = services_;
    c.view.imaging = imaging_.get();
    c.view.windowIcon = quorvaneIcon();
    c.view.menuPicture = [](int k) { return menuPicture(k); };
    const Services services = services_;
    c.view.showHelp = [services](const QString& page) { ShowHelp(services, page); };
    c.prefs = prefs_.get();
    c.editor = editor_.get();
    c.mainWindow = &f;
    c.previewButton = f.Toolbar1->actions().value(0);
    auto owned = std::make_unique<pictures::Pictures>(std::move(c));
    pictures::Pictures* pics = owned.get();
    pictures_ = std::move(owned);
    f.panes()->links.pictures = pics;
    link_->pictures = pics;
    // The preview picture's entry of the picture menu carries the check mark.
    Preferences* prefs = prefs_.get();
    imaging_->checkPictureEntry = [prefs](const QString&) { prefs->ListToMenu(PictureList); };
    // At the end of the run the Picture Editor asks its closing question before the other windows go.
    f.parts.unloadWindows = [pics, others = std::move(f.parts.unloadWindows)] {
        pics->shutDown();
        if (others) others();
    };
    auto on = [&f](const char* name, auto handler) {
        QObject::connect(f.action(QLatin1String(name)), &QAction::triggered, &f, handler);
    };
    on("mnuOpen", [pics] { pics->mnuOpen_Click(); });
    on("mnuPictureView", [pics] { pics->mnuPictureView_Click(); });
    // View > "Preview" (disabled from the start) presses or releases the preview button.
    QAction* preview = f.action(QStringLiteral("mnuPluginPreview"));
    preview->setCheckable(true);
    on("mnuPluginPreview", [preview, button = f.Toolbar1->actions().value(0)] {
        if (button) button->setChecked(!button->isChecked());
        preview->setChecked(button && button->isChecked());
    });
}

QString Application::commandLineOf(int argc, const char* const* argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i) words << fsDecode(QByteArray(argv[i]));
    return words.join(QLatin1Char(' '));
}

void Application::start(const QString& commandLine) {
    // Every link is set by the wiring above; one left out would silently do nothing.
    Q_ASSERT_X(unwiredLinks().isEmpty(), "Application::start", qPrintable(unwiredLinks().join(QStringLiteral(", "))));
    form1_->Form_Initialize();
    form1_->Form_Load(commandLine);
}

} // namespace quorvane
