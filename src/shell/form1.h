#pragma once
// The main window: two panes side by side, the menus, the bottom button bar and the status line.
// It carries the start-up and shut-down sequences and the common status routines.
#include "platform/errors.h"
#include "platform/menuregistry.h"
#include "platform/services.h"
#include "program/appstate.h"
#include "program/statusline.h"
#include "shell/splash.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace quorvane {

class IFFEditor;
class Pane;
class Panes;
class ProgressOverlay;
class frmSplash;

// What a start-up step throws when it fails; start-up counts it and goes on.
struct StepFailure {
    AppError error;
};

// What start-up and shut-down call of the other windows. The application sets every one (and
// checks that it did); a missing part is skipped, so the main window also runs on its own in tests.
struct NeighbourParts {
    std::function<void()> lookForInterface;                // fill the Preferences' interface list
    std::function<void(const QString& file)> selectInterface; // select the entry of a file, "OFF" = entry 0
    std::function<void(const QString& file)> setInterfaceFile; // the editor's skin file, "OFF" = none
    std::function<void()> initialiseMissingFeatures;       // the Preferences' controls of absent features
    // "Photo30.dll" copied to the per-process "temp.dll" with its dialog off; false when it could
    // not be written (no template: nothing to do).
    std::function<bool()> preparePreviewPlugin;
    std::function<void()> loadSettings;                    // every setting and list into the Preferences
    std::function<bool()> fullStartUp;                     // "Load all components on startup"
    std::function<QString(const QString& message)> browseForFolder; // the first-run folder prompt
    std::function<void()> closeImages;                     // the preview's thumbnail and working image
    std::function<void()> unloadWindows;                   // each window's own closing work
    // Loads the FF editor without showing it ("Load all components on startup").
    IFFEditor* editor = nullptr;

    // The names of the parts not set; empty once all are wired.
    QStringList unwired() const;
};

class Form1 : public QMainWindow, public IStatusLine {
    Q_OBJECT
public:
    Form1(Services services, AppState& state, QWidget* parent = nullptr);
    ~Form1() override;

    // ---- start-up (creation, then the start-up proper) and shut-down
    void Form_Initialize();
    void Form_Load(const QString& commandLine = {});
    // Saves the window's state, closes the other windows; never cancels.
    void Form_Unload();
    void mnuExiting_Click();

    NeighbourParts parts;
    int StartupErrorCount = 0;
    QString TitleText;
    // For tests: runs before start-up step n; may throw StepFailure to make the step fail.
    std::function<void(int step)> beforeStep;

    // ---- error reports and status line
    void ErrorMessage(const AppError& e);
    int ErrorMessage2(const AppError& e);
    void Progressbar(int percent) override;
    // iniTimeMs: the clock's monotonic reading when the batch started.
    void StatusDisplay(int current, int total, std::int64_t iniTimeMs) override;
    void StatusDisplayClear() override;
    void setStatusLabel(const QString& text) override;

    // ---- layout
    void Form_Resize();
    void Timer2_Timer();

    // ---- controls
    QAction* action(const QString& objectName) const { return menus_.action(objectName); }
    QMenu* menu(const QString& objectName) const { return menus_.menu(objectName); }
    Pane* pane(int p) const { return panes_.at(static_cast<size_t>(p)); }
    // The two panes together: active pane, command enabling, selection queries, the hooks
    // into the Preferences, the catalogue and the commands.
    Panes* panes() const { return panesCtl_; }
    QLabel* Label3 = nullptr; // status counter, anchor of the progress bar (which lies under its text)
    QLabel* Label4 = nullptr; // remaining seconds
    QWidget* Frame1 = nullptr; // the bottom button bar
    std::array<QPushButton*, 6> Command1{};
    QPushButton* Command2 = nullptr; // collapse button, kept out of view below the status line
    QWidget* Toolbar1 = nullptr; // the preview toggles; their actions are the widget's actions
    QLabel* Image1 = nullptr;
    ProgressOverlay* progress() const { return progress_; }
    frmSplash* splash() const { return splash_; }
    QWidget* tipWindow() const { return tip_; }

    const Services& services() const { return services_; }
    AppState& state() { return state_; }

    // The interior size the window was designed for, in pixels (8250 x 6441 twips).
    static QSize designInterior();

Q_SIGNALS:
    // A file the start-up command line or a double click opened.
    void fileOpenRequested(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    QAction* addItem(QMenu* m, const QString& name, const QString& caption, const QKeySequence& key = {});
    void setSplashStatus(const QString& text);
    void runStep(int n, const std::function<void()>& body);
    void applyGeometry();
    void openCommandLine(const QString& commandLine);
    void placeDesign();
    // The bar's place: the whole interior, its top edge under the status line's text.
    void placeProgressBar();
    void ensureOnScreen();
    void showTips();
    void Switchit(int p);
    void LookforInterface();

    Services services_;
    AppState& state_;
    MenuRegistry menus_;
    std::array<Pane*, 2> panes_{};
    Panes* panesCtl_ = nullptr;
    ProgressOverlay* progress_ = nullptr;
    QPointer<frmSplash> splash_;
    QPointer<QWidget> tip_;
    QWidget* central_ = nullptr;
    QTimer Timer2;
    bool unloaded_ = false;

    // Layout state: the interior size at the last pass (empty before the first one). Qt's
    // layouts place the controls; a pass only scales or fits the list columns.
    QSize lastInterior_;
};

} // namespace quorvane
