#include "browser/browserlinks.h"

#include "program/notbuilt.h"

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
    NotBuiltCatalogue catalogue;
    NotBuiltFileCommands commands;
    NotBuiltFFEditor editor;
    NotBuiltPictures pictures;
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
