#pragma once
// One run of the program put together: the services, the program-wide state, the live
// settings with the Preferences window, the main window, and each subsystem behind its interface,
// wired to each other one subsystem at a time. main() builds one with the real services;
// integration tests build one with fakes.
#include "platform/services.h"
#include "program/appstate.h"

#include <QStringList>

#include <memory>

namespace quorvane {

class ConvertCommand;
class Form1;
class Form1Link;
class Form2;
class IFFEditor;
class IFileCommands;
class IPictures;
class IPluginCatalogue;
class MainWindowForPanes;
class OverwriteService;
class PanesFolderChooser;
class Preferences;
class PreferencesForPanes;
namespace imaging { class Imaging; }

class Application {
public:
    explicit Application(Services services);
    ~Application();

    // Creation and start-up of the main window; commandLine is the one file path to open.
    void start(const QString& commandLine = {});
    // The one file path of the program's arguments, taken whole (a path with blanks may arrive
    // split), by its own bytes: the toolkit's list of arguments spells a name that is not valid
    // UTF-8 as another one.
    static QString commandLineOf(int argc, const char* const* argv);

    Form1& mainWindow() { return *form1_; }
    Form2& preferencesWindow() { return *form2_; }
    Preferences& prefs() { return *prefs_; }
    AppState& state() { return state_; }
    imaging::Imaging& imaging() { return *imaging_; }
    IPluginCatalogue& catalogue() { return *catalogue_; }
    IFileCommands& fileCommands() { return *fileCommands_; }
    IFFEditor& editor() { return *editor_; }
    IPictures& pictures() { return *pictures_; }

    // The links between the windows and the subsystems that were left unset; start() insists
    // (in a debug build) that there are none.
    QStringList unwiredLinks() const;

private:
    void wireSettings();
    void wireBrowser();
    void wireConvert();
    void wireCatalogue();
    void wireFileCommands();
    void wireFFEditor();
    void wirePictures();

    Services services_;
    AppState state_;
    std::unique_ptr<imaging::Imaging> imaging_;
    std::unique_ptr<Preferences> prefs_;
    // Each subsystem behind its interface, made and wired in its own function below.
    std::unique_ptr<IPluginCatalogue> catalogue_;
    std::unique_ptr<IFileCommands> fileCommands_;
    std::unique_ptr<IFFEditor> editor_;
    std::unique_ptr<IPictures> pictures_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form1Link> link_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<PreferencesForPanes> panesSettings_;
    std::unique_ptr<MainWindowForPanes> panesWindow_;
    // The commands' folder chooser and shared overwrite question, the conversion command.
    std::unique_ptr<PanesFolderChooser> chooser_;
    std::unique_ptr<OverwriteService> overwrite_;
    std::unique_ptr<ConvertCommand> convert_;
};

} // namespace quorvane
