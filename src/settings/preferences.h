#pragma once
// The live settings of the run. Loaded from the settings store and the list files at start-up,
// saved by the Preferences "Ok", reloaded by "Cancel"; every other part of the program reads a
// setting here through its accessor. Setting a value from code has the same effect as the user's
// click on its control in the Preferences window: the interlocks live in the setters.
#include "settings/listfile.h"
#include "settings/mainwindowlink.h"
#include "settings/plugtypes.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace quorvane {

class IMessageBox;
class ISettingsStore;
class ProgramFolder;
struct Services;

// The Photoshop compilation choice.
enum TemplateOption : int { FF30 = 0, FF304 = 1, UserTemplate = 2, MacBinary = 3 };

// Everything the plug-in writer takes from the settings, as one value: a caller that needs a
// different option for one write changes its copy, never the live setting.
struct FFWriteOptions {
    int templateOption = FF30;
    QString pluginTemplate; // the user's template path for option 2
    bool allModes = false;
    bool editorPlugin = false;
    bool demoPlugin = false;
    bool noDialog = false;
    bool bigPreview = false;
    bool megaPreview = false;
    bool encrypt = false;
};

class Preferences : public QObject {
    Q_OBJECT
public:
    explicit Preferences(const Services& services, QObject* parent = nullptr);
    ~Preferences() override;

    // The main window, once it exists; null leaves menus, list styles and fonts alone.
    void setLink(IMainWindowLink* link) { link_ = link; }
    IMainWindowLink* link() const { return link_; }

    // ---- load, save, shut-down
    // Every setting and list from the store and the list files, menus and plug-in types rebuilt,
    // list styles and fonts applied (start-up and "Cancel").
    void load();
    // Writes every stored setting and list ("Ok"). False, after one error box, when the store or a
    // list file could not be written.
    bool save();
    // Writes the two list files as they stand (shut-down); reports a failure once.
    bool shutdown();

    QString plugTypesFilePath() const;
    QString folderListFilePath() const;

    // ---- "General"
    bool fullStartUp() const { return fullStartUp_; }
    void setFullStartUp(bool on) { set(fullStartUp_, on); }
    bool passivePaneFolder() const { return passivePaneFolder_; }
    void setPassivePaneFolder(bool on) { set(passivePaneFolder_, on); }
    bool noFFOptimize() const { return noFFOptimize_; }
    void setNoFFOptimize(bool on) { set(noFFOptimize_, on); }
    bool cooperativeMultithreading() const { return multithreading_; }
    void setCooperativeMultithreading(bool on) { set(multithreading_, on); }
    bool writeFFL10() const { return writeFFL10_; }
    void setWriteFFL10(bool on) { set(writeFFL10_, on); }
    bool previewCache() const { return previewCache_; }
    void setPreviewCache(bool on) { set(previewCache_, on); }
    int cacheCompression() const { return cacheCompression_; }
    void setCacheCompression(int percent) { set(cacheCompression_, percent); }
    // The endings offered for association: 0 "*.8bf", 1 "*.prm", 2 "*.ffl", 3 "*.afs", 4 "*.pff".
    bool associate(int ending) const { return at(associate_, ending); }
    void setAssociate(int ending, bool on);

    // ---- "FF/TF"
    int templateOption() const { return templateOption_; }
    bool templateOption2Enabled() const { return option2Enabled_; }
    // Choosing option 2 while the template box is empty selects option 0 and disables option 2.
    void setTemplateOption(int option);
    // The three template boxes: 0 the Photoshop template, 1 and 2 the Premiere ones. Entries newest
    // first; the selected entry is the box's text.
    const QStringList& templateEntries(int box) const;
    int templateSelection(int box) const;
    QString templateText(int box) const;
    QString pluginTemplate() const { return templateText(0); }
    // Inserts a path as the first entry and selects it.
    void addTemplate(int box, const QString& path);
    // The user picked an entry of a box.
    void selectTemplate(int box, int index);
    // A template box was clicked: with a Photoshop template, option 2 is enabled and chosen.
    void templateBoxClicked(int box);
    // A template box took the focus: option 2 is chosen (falling back without a template).
    void templateBoxFocused(int box);
    bool allModes() const { return allModes_; }
    void setAllModes(bool on) { set(allModes_, on); }
    bool noDialog() const { return noDialog_; }
    void setNoDialog(bool on) { set(noDialog_, on); }
    bool bigPreview() const { return bigPreview_; }
    void setBigPreview(bool on) { set(bigPreview_, on); }
    bool megaPreview() const { return megaPreview_; }
    void setMegaPreview(bool on) { set(megaPreview_, on); }
    // "Editor Plugin" 0 (Photoshop), 1 and 2 (Premiere); "Editor Plugin" 0 and "Demo Plugin" clear
    // each other.
    bool editorPlugin(int i) const { return at(editorPlugin_, i); }
    void setEditorPlugin(int i, bool on);
    bool demoPlugin() const { return demoPlugin_; }
    void setDemoPlugin(bool on);
    bool encrypt(int i) const { return at(encrypt_, i); }
    void setEncrypt(int i, bool on);
    FFWriteOptions ffWriteOptions() const;

    // ---- "Interface"
    // 0 hover selection, 1 flat scroll bar, 2 grid lines, 3 full row selection, 4 hot tracking,
    // 5 auto column width. A change is applied to the main window at once.
    bool listStyle(int i) const { return at(listStyle_, i); }
    void setListStyle(int i, bool on);
    // Applies list style i to the main window (5: sizes the columns).
    void Check12_Click(int i);
    bool autoColumnWidth() const { return listStyle(5); }
    bool scanSubDirs() const { return scanSubDirs_; }
    void setScanSubDirs(bool on) { set(scanSubDirs_, on); }
    bool includeSourceFiles() const { return includeSourceFiles_; }
    void setIncludeSourceFiles(bool on) { set(includeSourceFiles_, on); }
    // The FF editor's interface file, or "OFF".
    const QString& interfaceFile() const { return interfaceFile_; }
    void setInterfaceFile(const QString& file);
    // "interface" or "interfac": the program folder's folder holding the interface files.
    const QString& interfaceFolder() const { return interfaceFolder_; }
    void setInterfaceFolder(const QString& folder) { set(interfaceFolder_, folder); }
    // Applies a font to the main window (0 the list font, any other index the other font).
    void SetFont(const QString& name, int size, bool bold, bool italic, int index);
    // SetFont and the font's label "Name, Size".
    void chooseFont(const QString& name, int size, bool bold, bool italic, int index);
    // "Font Name, Size" until a font is applied.
    QString fontLabel(int index) const { return fontLabel_[index ? 1 : 0]; }
    std::optional<QFont> appliedFont(int index) const { return appliedFont_[index ? 1 : 0]; }
    // The font the main window shows now (the applied one, else the application's).
    QFont currentFont(int index) const;

    // ---- "Folders", "Images", "Apps"
    bool autoAdd(UserList list) const { return at(autoAdd_, list); }
    void setAutoAdd(UserList list, bool on);
    bool autoTop() const { return autoTop_; }
    void setAutoTop(bool on) { set(autoTop_, on); }
    // The limit box as typed, and its leading number (0 when it does not begin with one).
    const QString& folderItemLimitText() const { return folderItemLimitText_; }
    void setFolderItemLimitText(const QString& text) { set(folderItemLimitText_, text); }
    int folderItemLimit() const;

    // Lists 0 to 2: folders, pictures, applications.
    const QStringList& listItems(UserList list) const;
    const QStringList& folderList() const { return listItems(FolderList); }
    const QStringList& pictureList() const { return listItems(PictureList); }
    const QStringList& appList() const { return listItems(AppList); }
    // Items are single lines; an item with a line break is refused (false).
    bool insertListItem(UserList list, int position, const QString& item);
    bool appendListItem(UserList list, const QString& item) { return insertListItem(list, -1, item); }
    void removeListItems(UserList list, std::vector<int> rows);
    // Exchanges the item at row with its neighbour above (delta -1) or below (+1).
    bool moveListItem(UserList list, int row, int delta);
    // " %1" on the applications list: appended to, or taken from, the given rows.
    void addFileArgument(const std::vector<int>& rows);
    void removeFileArgument(const std::vector<int>& rows);
    // Set when the applications list was edited by its buttons; never cleared.
    bool appsChanged() const { return appsChanged_; }
    void setAppsChanged() { appsChanged_ = true; }

    // ---- plug-in types (list 3, kept in order without regard to case)
    const std::vector<ListItem>& plugTypeItems() const { return plugTypeItems_; }
    int addPlugType(const QString& text, bool checked);
    // Replaces an item's text, keeping its check mark; returns its new row.
    int replacePlugType(int row, const QString& text);
    void removePlugType(int row);
    void setPlugTypeChecked(int row, bool on);
    void checkAllPlugTypes();
    // Every item gets the opposite of the second item's check mark (the only item's when alone).
    void togglePlugTypes();
    // Adds the missing built-in types, unchecked.
    void resetPlugTypes();
    // The table and pattern in force; they change only when GetPlugTypes runs (load and "Ok").
    const PlugTypeTable& plugTypes() const { return plugTypeTable_; }
    const QString& plugTypePattern() const { return plugTypeTable_.pattern; }
    void GetPlugTypes();

    // ---- menus
    // Rebuilds the main window's menu of list 0, 1 or 2 and deletes the stored picture or
    // application values of the positions it drops.
    void ListToMenu(int index);
    // True for entry 0 of a menu rebuilt from an empty list: it stands for "edit the list".
    bool isListMenuPlaceholder(int list, int entry) const;

Q_SIGNALS:
    // A single-valued setting changed (the Preferences window shows it again).
    void changed();
    void listChanged(int list);
    void plugTypesPublished();
    // An entry of a list menu was chosen; entry 0 with an empty caption stands for an empty list.
    void listMenuChosen(int list, int entry);

private:
    template <class T> void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Q_EMIT changed();
    }
    template <class A> static bool at(const A& array, int i) { return i >= 0 && i < int(array.size()) && array[i]; }
    QStringList& mutableList(UserList list);

    // What a first run starts with, for the settings whose stored value is read only when present:
    // an unstored one reads as this, so "Cancel" also takes back a change never stored.
    static constexpr bool kFirstRunScanSubDirs = true;
    static constexpr std::array<bool, 3> kFirstRunAutoAdd{true, true, true};
    static constexpr std::array<bool, 6> kFirstRunListStyle{false, false, false, true, false, true};
    static constexpr bool kFirstRunWriteFFL10 = false;

    // Steps of load and save.
    void loadCheckBoxes();
    void loadPlugTypes();
    void loadNumberedList(UserList list, const QString& prefix);
    void loadFolderList();
    void loadFont(int index);
    void deleteNumberedValues();
    bool writeListFile(UserList list, QStringList& failures);
    void reportFailures(const QStringList& failures);

    ISettingsStore& store_;
    const ProgramFolder& folder_;
    IMessageBox& messages_;
    IMainWindowLink* link_ = nullptr;

    // "General"
    bool fullStartUp_ = false;
    bool passivePaneFolder_ = false;
    bool noFFOptimize_ = false;
    bool multithreading_ = false;
    bool writeFFL10_ = kFirstRunWriteFFL10;
    bool previewCache_ = false;
    int cacheCompression_ = 15;
    std::array<bool, 5> associate_{true, true, true, true, true};
    // "FF/TF": the template box is empty at start, so option 2 starts disabled.
    int templateOption_ = FF30;
    bool option2Enabled_ = false;
    std::array<QStringList, 3> templateEntries_;
    std::array<int, 3> templateSelection_{-1, -1, -1};
    bool allModes_ = false;
    bool noDialog_ = false;
    bool bigPreview_ = false;
    bool megaPreview_ = false;
    bool demoPlugin_ = false;
    std::array<bool, 3> editorPlugin_{};
    std::array<bool, 3> encrypt_{};
    // "Interface"
    std::array<bool, 6> listStyle_ = kFirstRunListStyle;
    bool scanSubDirs_ = kFirstRunScanSubDirs;
    bool includeSourceFiles_ = false;
    QString interfaceFile_;
    QString interfaceFolder_;
    std::array<QString, 2> fontLabel_;
    std::array<std::optional<QFont>, 2> appliedFont_;
    // "Folders", "Images", "Apps"
    std::array<bool, 3> autoAdd_ = kFirstRunAutoAdd;
    bool autoTop_ = true;
    QString folderItemLimitText_ = QStringLiteral("20");
    std::array<QStringList, 3> lists_;
    bool appsChanged_ = false;
    // "Plugin Types"
    std::vector<ListItem> plugTypeItems_;
    PlugTypeTable plugTypeTable_;
    // A list whose file exists but could not be read: its file is never replaced by an empty list.
    std::array<bool, 4> listFileUnreadable_{};
    // The highest entry index of each list menu (entry 0, the placeholder, always exists).
    std::array<int, 3> menuHigh_{0, 0, 0};
    std::array<bool, 3> menuEmpty_{true, true, true};
};

} // namespace quorvane
