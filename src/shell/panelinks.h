#pragma once
// The panes' links to the settings and to the main window, as the application wires them.
#include "browser/browserlinks.h"
#include "platform/services.h"

namespace quorvane {

class Convert;
class ConvertCommand;
class Form1;
class Preferences;

// The live Preferences as the panes read them.
class PreferencesForPanes final : public IBrowserSettings {
public:
    explicit PreferencesForPanes(Preferences& prefs) : prefs_(prefs) {}
    QStringList plugTypeEndings() const override;
    QString plugTypePattern() const override;
    bool autoColumnWidth() const override;
    QStringList userFolders() const override;
    void folderVisited(const QString& folder) override;
    bool appsAutoAdd() const override;
    void addApp(const QString& path) override;

private:
    Preferences& prefs_;
};

// The main window and its other windows as the panes reach them.
class MainWindowForPanes final : public IBrowserWindow {
public:
    MainWindowForPanes(Form1& form, Services services) : form_(form), services_(services) {}
    void showHelp(const QString& page) override;
    QMenu* foldersMenu() override;
    void showConvertWindow() override;
    void extractFilters() override {} // the FFL View is never filled, so nothing is dragged from it
    // The conversion the Convert window runs; the window is made when first shown.
    void setConversion(ConvertCommand* command) { command_ = command; }
    bool conversionWired() const { return command_ != nullptr; }
    Convert* convertWindow() const { return window_; }

private:
    Form1& form_;
    Services services_;
    ConvertCommand* command_ = nullptr;
    Convert* window_ = nullptr; // a child of the main window
};

} // namespace quorvane
