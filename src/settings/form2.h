#pragma once
// The Preferences window: seven pages over the live settings. Created at start-up, hidden, and kept
// for the whole run; its pages are built when it is first shown (or ensureBuilt() is called),
// until then the controls below are null. "Ok" saves, "Cancel" (also Esc and the close box)
// reloads what is stored. The window shows the settings model and changes it; nothing outside
// reaches into its controls.
#include "platform/services.h"
#include "settings/interfacelist.h"
#include "settings/mainwindowlink.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace quorvane {

class FrmPluginType;
class Preferences;
class SmallDialogBehaviour;

class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(Preferences& prefs, const Services& services, QWidget* parent = nullptr);
    ~Form2() override;

    // Builds the pages and their controls, once; showing the window does it too.
    void ensureBuilt();
    bool isBuilt() const { return built_; }
    void setVisible(bool visible) override;

    // "Set Associations" on the first page.
    std::function<void()> setAssociations;

    // ---- start-up and shut-down
    // Disables (and clears) the controls of features the program does not have.
    void initialiseMissingFeatures();
    // Fills the interface list from the program folder's interface files.
    void LookforInterface();
    // Selects the interface entry of a file name (any letter case), entry 0 for "OFF"; without a
    // match the selection stays. Runs the list's click handler, which acts only while shown.
    void selectInterfaceEntry(const QString& interfaceFile);
    // The loader, also the "Cancel" button: every setting and list from storage, then hidden.
    void Command8_Click();
    // The saver, the "Ok" button: every setting and list stored, then hidden.
    void Command1_Click();
    // The window's unload at shut-down: writes the two list files.
    void Form_Unload();

    // ---- showing
    // Shows the window modally on tab 1..7 ("General" .. "Plugin Types"); 0 keeps the tab shown last.
    void showModal(int tab = 0);
    void SSTab1_Click(int tab);
    int selectedTab() const;

    // The folder browser: a folder, or "" when cancelled.
    QString GetBrowseDirectory(const QString& message);

    // ---- handlers of the window's controls
    void Command4_Click();               // "?": the help page of the selected tab
    void Command2_Click(int index);      // "Browse" 1..3: a template file
    void Command14_Click(int index);     // "List Box Font", "Other Font"
    void Combo1_Click();                 // the interface list
    void Command3_Click(int list);       // "Add"
    void Command6_Click(int list);       // "Remove"
    void Command7_Click(int list);       // "Select All"
    void Command9_Click(int list);       // up
    void Command10_Click(int list);      // down
    void Command11_Click();              // "Add %1"
    void Command12_Click();              // "Remove %1"
    void Command15_Click();              // "Edit" a plug-in type
    void Command16_Click();              // "Reset" the plug-in types
    void Command17_Click();              // "Toggle" the plug-in types
    // A list menu entry was chosen.
    void listMenuChosen(int list, int entry);

    const std::vector<InterfaceEntry>& interfaceEntries() const { return interfaces_; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildFFTFPage();
    QWidget* buildInterfacePage();
    QWidget* buildListPage(int list);
    QWidget* buildPlugTypesPage();
    QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent, const QString& tip = {});
    QPushButton* button(const QString& name, const QString& caption, QWidget* parent, const QString& tip = {});
    QGroupBox* group(const QString& name, const QString& caption, QWidget* parent);
    void connectControls();
    void disableMissingFeatureControls();
    void syncFromModel();
    void syncList(int list);
    std::vector<int> selectedRows(int list) const;
    void selectOnly(int list, int row);
    QString chooseImage();
    IMainWindowLink* mainWindow() const;
    QWidget* owner();

    Preferences& prefs_;
    Services services_;
    std::vector<InterfaceEntry> interfaces_;
    std::unique_ptr<FrmPluginType> typeDialog_;
    bool appFilterInstalled_ = false;
    bool built_ = false;
    bool missingFeatures_ = false;
    std::optional<QString> pendingInterface_;

public:
    SmallDialogBehaviour* behaviour = nullptr; // roll up, move, F1

    // The controls, under their names in the window's design.
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, 7> Frame1{};
    QPushButton* Command1 = nullptr; // "Ok"
    QPushButton* Command8 = nullptr; // "Cancel"
    QPushButton* Command4 = nullptr; // "?"
    // "General"
    QPushButton* Command13 = nullptr;
    std::array<QCheckBox*, 5> Check18{};
    QCheckBox* Check16 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check17 = nullptr;
    QGroupBox* Frame3_0 = nullptr;
    QCheckBox* Check15 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command5 = nullptr;
    // "FF/TF"
    std::array<QRadioButton*, 4> Option4{};
    QButtonGroup* option4Group = nullptr;
    std::array<QComboBox*, 3> Combo2{};
    std::array<QPushButton*, 4> Command2{}; // 1..3
    std::array<QCheckBox*, 2> Check11{};
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check9 = nullptr;
    QCheckBox* Check6 = nullptr;
    std::array<QCheckBox*, 3> Check5{};
    std::array<QCheckBox*, 3> Check13{};
    QCheckBox* Check14 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    // "Interface"
    std::array<QCheckBox*, 6> Check12{};
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check8 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command14{};
    std::array<QLabel*, 2> Label1{};
    // the list pages
    std::array<QListWidget*, 4> List1{};
    std::array<QPushButton*, 4> Command3{};
    std::array<QPushButton*, 4> Command6{};
    std::array<QPushButton*, 3> Command7{};
    std::array<QPushButton*, 3> Command9{};
    std::array<QPushButton*, 3> Command10{};
    std::array<QCheckBox*, 3> Check10{};
    QCheckBox* Check19 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command15 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command17 = nullptr;
};

} // namespace quorvane
