#include "browser/browserlinks.h"

namespace quorvane {
namespace {

class UnwiredSettings final : public IBrowserSettings {
public:
    QStringList plugTypeEndings() const override { return {}; }
    QString plugTypePattern() const override { return {}; }
    bool autoColumnWidth() const override { return false; }
    QStringList userFolders() const override { return {}; }
    void folderVisited(const QString&) override {}
    bool appsAutoAdd() const override { return false; }
    void addApp(const QString&) override {}
};

// The subsystems before the application wires them: lists stay empty, commands do nothing and
// nothing is opened (the open calls return false).
class UnwiredCatalogue final : public IPluginCatalogue {
public:
    QString PluginPath(int, int) const override { return {}; }
    bool PluginViewValid(int) const override { return false; }
    bool ScanBusy(int) const override { return false; }
    void SSTab1_Click(int, int) override {}
    void List2_Click(int) override {}
    void List3_Click(int) override {}
    void markStale(int) override {}
    void invalidateFolder(const QString&) override {}
    void cmd_EnableDisable() override {}
    void cmd_ChangeCategory() override {}
    bool cmd_PlugInInformation(const QString&) override { return false; }
};

class UnwiredFileCommands final : public IFileCommands {
public:
    void cmd_CopyFiles() override {}
    void cmd_MoveFiles(const QString&) override {}
    void cmd_DeleteFiles() override {}
    void cmd_Kill() override {}
    void cmd_Rename() override {}
    void cmd_KillDir() override {}
    void cmd_RenameFolder() override {}
    void cmd_MakeDir() override {}
    void cmd_MoveDir(const QString&) override {}
    void cmd_FileInformation() override {}
    void showProperties(const QString&) override {}
};

class UnwiredFFEditor final : public IFFEditor {
public:
    bool LoadintoFFEditor(const QString&, bool) override { return false; }
    bool openTextSource(const QString&) override { return false; }
    bool openLibraryEntry(const QString&, qint64) override { return false; }
    void showRecord() override {}
    void loadHidden() override {}
    void showEditor() override {}
    void hideEditor() override {}
    void interfaceChosen(const QString&) override {}
    void previewPictureChanged(const QString&) override {}
};

class UnwiredPictures final : public IPictures {
public:
    bool LoadintoPicView(const QString&) override { return false; }
    void showPicture(int, const QString&) override {}
    bool savePictureAs() override { return false; }
    void usePreviewPicture(const QString&) override {}
    bool OpenPreviewPicture(const QString& = {}) override { return false; }
    bool previewOn() const override { return false; }
    void startPreviewTimer(const QString&) override {}
    void stopPreviewTimer() override {}
};

class UnwiredWindow final : public IBrowserWindow {
public:
    void showHelp(const QString&) override {}
    QMenu* foldersMenu() override { return nullptr; }
    void showConvertWindow() override {}
    void extractFilters() override {}
};

// The stand-ins every new set of links starts with; a link still pointing here is unwired.
struct Unwired {
    UnwiredSettings settings;
    UnwiredWindow window;
    UnwiredCatalogue catalogue;
    UnwiredFileCommands commands;
    UnwiredFFEditor editor;
    UnwiredPictures pictures;
};

Unwired& unwiredLinks() {
    static Unwired links;
    return links;
}

} // namespace

BrowserLinks::BrowserLinks() {
    Unwired& u = unwiredLinks();
    settings = &u.settings;
    window = &u.window;
    catalogue = &u.catalogue;
    commands = &u.commands;
    editor = &u.editor;
    pictures = &u.pictures;
}

QStringList BrowserLinks::unwired() const {
    const Unwired& u = unwiredLinks();
    QStringList names;
    if (!services) names << QStringLiteral("browser: services");
    if (!settings || settings == &u.settings) names << QStringLiteral("browser: settings");
    if (!window || window == &u.window) names << QStringLiteral("browser: window");
    if (!catalogue || catalogue == &u.catalogue) names << QStringLiteral("browser: catalogue");
    if (!commands || commands == &u.commands) names << QStringLiteral("browser: file commands");
    if (!editor || editor == &u.editor) names << QStringLiteral("browser: FF editor");
    if (!pictures || pictures == &u.pictures) names << QStringLiteral("browser: pictures");
    return names;
}

} // namespace quorvane
