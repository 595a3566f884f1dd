// The Preferences window: what its controls do, and how it shows the settings model.
#include "core/vb.h"
#include "platform/askingwindow.h"
#include "settings/form2.h"
#include "settings/frmplugintype.h"
#include "settings/menucommands.h"
#include "settings/preferences.h"
#include "settings/stddialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace quorvane {

namespace {

// The file sizes of the Filter Factory plug-ins that can serve as a template.
bool isTemplateSize(qint64 size) {
    // An exact match on the size in bytes is the whole test; the file's contents are not looked
    // at. A file that does not exist has size 0 and so is refused too.
    for (qint64 known : {49152, 49664, 57344, 99712, 99840})
        if (size == known) return true;
    return false;
}

// For showing a setting, not changing it: the box stays silent while it is set. The handlers hang
// on clicked(), which setChecked() does not emit, so showing the model cannot write back into it.
void setChecked(QCheckBox* box, bool on) {
    const QSignalBlocker block(box);
    box->setChecked(on);
}

} // namespace

// May be null, so the handlers here test it before they call through it.
IMainWindowLink* Form2::mainWindow() const { return prefs_.link(); }

QWidget* Form2::owner() { return this; }

// ---- wiring ---------------------------------------------------------------------------------------

void Form2::connectControls() {
    // Each check box with the setting it carries; a user's click changes the setting.
    const std::vector<std::pair<QCheckBox*, std::function<void(bool)>>> boxes = {
        {Check16, [this](bool v) { prefs_.setFullStartUp(v); }},
        {Check4, [this](bool v) { prefs_.setPassivePaneFolder(v); }},
        {Check2, [this](bool v) { prefs_.setNoFFOptimize(v); }},
        {Check7, [this](bool v) { prefs_.setCooperativeMultithreading(v); }},
        {Check17, [this](bool v) { prefs_.setWriteFFL10(v); }},
        {Check15, [this](bool v) { prefs_.setPreviewCache(v); }},
        {Check11[0], [this](bool v) { prefs_.setBigPreview(v); }},
        {Check11[1], [this](bool v) { prefs_.setMegaPreview(v); }},
        {Check3, [this](bool v) { prefs_.setAllModes(v); }},
        {Check9, [this](bool v) { prefs_.setNoDialog(v); }},
        {Check6, [this](bool v) { prefs_.setDemoPlugin(v); }},
        {Check1, [this](bool v) { prefs_.setScanSubDirs(v); }},
        {Check8, [this](bool v) { prefs_.setIncludeSourceFiles(v); }},
        {Check19, [this](bool v) { prefs_.setAutoTop(v); }},
    };
    // The setter is copied into each connection because the table is a local and is gone when this
    // function returns.
    for (const auto& [box, apply] : boxes)
        connect(box, &QCheckBox::clicked, this, [this, apply = apply](bool on) {
            // The model is changed first and then read back as a whole, so anything else the
            // setter altered shows at once. Swapping the two would put the old value back into the
            // box.
            apply(on);
            syncFromModel();
        });
    // These boxes store their own setting and nothing is read back: the click has already put the
    // box into its new state.
    for (int i = 0; i < 5; ++i)
        connect(Check18[i], &QCheckBox::clicked, this, [this, i](bool on) { prefs_.setAssociate(i, on); });
    for (int i = 0; i < 3; ++i) {
        connect(Check5[i], &QCheckBox::clicked, this, [this, i](bool on) {
            prefs_.setEditorPlugin(i, on);
            syncFromModel();
        });
        connect(Check13[i], &QCheckBox::clicked, this, [this, i](bool on) { prefs_.setEncrypt(i, on); });
        connect(Check10[i], &QCheckBox::clicked, this, [this, i](bool on) { prefs_.setAutoAdd(UserList(i), on); });
    }
    for (int i = 0; i < 6; ++i)
        connect(Check12[i], &QCheckBox::clicked, this, [this, i](bool on) { prefs_.setListStyle(i, on); });
    // The button's id in the group is passed on as the option number. idClicked() comes from
    // clicks alone, so the setChecked() in syncFromModel() does not lead back here.
    connect(option4Group, &QButtonGroup::idClicked, this, [this](int id) {
        prefs_.setTemplateOption(id);
        syncFromModel();
    });
    for (int i = 0; i < 3; ++i) {
        // activated() reports a choice by the user and not setCurrentIndex(), so the
        // syncFromModel() call cannot start this handler again.
        connect(Combo2[i], &QComboBox::activated, this, [this, i](int index) {
            prefs_.selectTemplate(i, index);
            syncFromModel();
        });
        Combo2[i]->installEventFilter(this);
        // The buttons are numbered 1 to 3 and the boxes 0 to 2: the button beside Combo2[0] is
        // Command2[1]. Slot 0 of Command2 is not connected.
        connect(Command2[i + 1], &QPushButton::clicked, this, [this, i] { Command2_Click(i + 1); });
    }
    // Unlike clicked() and activated(), valueChanged() is also sent when the program sets the
    // value. Whoever sets it to show the model must block the signal, as syncFromModel() does, or
    // the shown value is stored again as if the user had moved the bar.
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) {
        prefs_.setCacheCompression(v);
        Label3->setText(QString::number(v) + u'%');
    });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    for (int i = 0; i < 2; ++i) connect(Command14[i], &QPushButton::clicked, this, [this, i] { Command14_Click(i); });
    // textEdited() is sent for the user's typing, not for setText(). The text goes to the model as
    // typed, unfinished or empty input included.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { prefs_.setFolderItemLimitText(t); });
    Text1->installEventFilter(this);

    for (int list = 0; list < 4; ++list) {
        connect(Command3[list], &QPushButton::clicked, this, [this, list] { Command3_Click(list); });
        connect(Command6[list], &QPushButton::clicked, this, [this, list] { Command6_Click(list); });
        List1[list]->installEventFilter(this);
    }
    // The plug-in type list has no "Select All", up or down button, hence three here and four
    // above.
    for (int list = 0; list < 3; ++list) {
        connect(Command7[list], &QPushButton::clicked, this, [this, list] { Command7_Click(list); });
        connect(Command9[list], &QPushButton::clicked, this, [this, list] { Command9_Click(list); });
        connect(Command10[list], &QPushButton::clicked, this, [this, list] { Command10_Click(list); });
    }
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    // Sent for any change to a row, its text as well as its check mark, and also when the program
    // makes it. That is why syncList() blocks the list's signals while it writes the rows.
    connect(List1[3], &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        prefs_.setPlugTypeChecked(List1[3]->row(item), item->checkState() == Qt::Checked);
    });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // Looked at when clicked, not when connected, so the function may be set after the window is
    // built; while it is empty the button does nothing.
    connect(Command13, &QPushButton::clicked, this, [this] {
        if (setAssociations) setAssociations();
    });
    // For the focus alone: on the list pages eventFilter() hands it from the tab bar to the list.
    SSTab1->tabBar()->installEventFilter(this);
}

// ---- the model shown ------------------------------------------------------------------------------

void Form2::syncFromModel() {
    // Before the pages are built the controls are null. Nothing is lost by leaving, since the
    // values stay in the model.
    if (!built_) return;
    const std::vector<std::pair<QCheckBox*, bool>> boxes = {
        {Check16, prefs_.fullStartUp()},      {Check4, prefs_.passivePaneFolder()},
        {Check2, prefs_.noFFOptimize()},      {Check7, prefs_.cooperativeMultithreading()},
        {Check17, prefs_.writeFFL10()},       {Check15, prefs_.previewCache()},
        {Check11[0], prefs_.bigPreview()},    {Check11[1], prefs_.megaPreview()},
        {Check3, prefs_.allModes()},          {Check9, prefs_.noDialog()},
        {Check6, prefs_.demoPlugin()},        {Check1, prefs_.scanSubDirs()},
        {Check8, prefs_.includeSourceFiles()}, {Check19, prefs_.autoTop()},
    };
    for (const auto& [box, on] : boxes) setChecked(box, on);
    for (int i = 0; i < 5; ++i) setChecked(Check18[i], prefs_.associate(i));
    for (int i = 0; i < 3; ++i) {
        setChecked(Check5[i], prefs_.editorPlugin(i));
        setChecked(Check13[i], prefs_.encrypt(i));
        setChecked(Check10[i], prefs_.autoAdd(UserList(i)));
    }
    for (int i = 0; i < 6; ++i) setChecked(Check12[i], prefs_.listStyle(i));

    Option4[2]->setEnabled(prefs_.templateOption2Enabled());
    {
        // The option number is used directly as an index, so the model must keep it within 0 to 3.
        // Checking one button of the group releases the one checked before.
        const QSignalBlocker block(option4Group);
        Option4[prefs_.templateOption()]->setChecked(true);
    }
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(Combo2[i]);
        const QStringList& entries = prefs_.templateEntries(i);
        QStringList shown;
        for (int k = 0; k < Combo2[i]->count(); ++k) shown << Combo2[i]->itemText(k);
        // This function runs after many clicks and on focus changes, so the box is refilled when
        // its entries really differ and otherwise left as it is. Refilling loses the current
        // index, which is why the selection is set after this and not before.
        if (shown != entries) {
            Combo2[i]->clear();
            Combo2[i]->addItems(entries);
        }
        Combo2[i]->setCurrentIndex(prefs_.templateSelection(i));
    }
    {
        // With the signal blocked the valueChanged() handler does not run, so the label must be
        // written here as well: a value of 40 shows as "40%".
        const QSignalBlocker block(HScroll2);
        HScroll2->setValue(prefs_.cacheCompression());
        Label3->setText(QString::number(prefs_.cacheCompression()) + u'%');
    }
    // setText() moves the cursor to the end and drops the undo steps. While the user types, the
    // model already holds the same text, and the comparison leaves the box alone.
    if (Text1->text() != prefs_.folderItemLimitText()) {
        const QSignalBlocker block(Text1);
        Text1->setText(prefs_.folderItemLimitText());
    }
    for (int i = 0; i < 2; ++i) Label1[i]->setText(prefs_.fontLabel(i));
}

void Form2::syncList(int list) {
    // Also keeps the number within List1: 0 to 2 are plain lists of texts, 3 is the plug-in types,
    // where each text comes with a check mark.
    if (!built_ || list < 0 || list > 3) return;
    QListWidget* w = List1[list];
    const QSignalBlocker block(w);
    QStringList texts;
    std::vector<bool> checks;
    if (list == PlugTypeList) {
        for (const ListItem& item : prefs_.plugTypeItems()) {
            texts << item.text;
            checks.push_back(item.checked);
        }
    } else {
        texts = prefs_.listItems(UserList(list));
    }
    // Same length: the rows are updated where they are (a check mark changed by the user's click
    // comes back here while that row is still reporting it). Otherwise the list is rebuilt, rows
    // keeping their selection and focus where they still exist.
    if (w->count() != texts.size()) {
        // Both have to be read before clear(), which deletes the rows. They are row numbers, not
        // entries: with rows 1 and 4 selected and four entries left, row 1 is selected again,
        // whatever it now holds, and row 4 is dropped.
        const std::vector<int> selected = selectedRows(list);
        const int current = w->currentRow();
        w->clear();
        for (const QString& text : texts) {
            // Giving the list as parent appends the row and makes the list its owner; clear()
            // deletes it.
            auto* row = new QListWidgetItem(text, w);
            if (list == PlugTypeList) row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        }
        // NoUpdate moves the current row without touching the selection, which is restored
        // separately below. The two can differ in a list with several rows selected.
        if (current >= 0 && current < w->count()) w->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        for (int r : selected)
            if (r < w->count()) w->item(r)->setSelected(true);
    }
    for (int r = 0; r < w->count(); ++r) {
        QListWidgetItem* row = w->item(r);
        if (row->text() != texts[r]) row->setText(texts[r]);
        if (list == PlugTypeList) {
            const Qt::CheckState state = checks[r] ? Qt::Checked : Qt::Unchecked;
            if (row->checkState() != state) row->setCheckState(state);
        }
    }
}

// The row numbers come in ascending order, whatever order the user selected them in. The window
// must be built and the list number valid; neither is tested here.
std::vector<int> Form2::selectedRows(int list) const {
    std::vector<int> rows;
    QListWidget* w = List1[list];
    for (int r = 0; r < w->count(); ++r)
        if (w->item(r)->isSelected()) rows.push_back(r);
    return rows;
}

void Form2::selectOnly(int list, int row) {
    QListWidget* w = List1[list];
    const QSignalBlocker block(w);
    w->clearSelection();
    // A row outside the list, such as -1, leaves nothing selected. "Remove" uses it that way.
    if (row < 0 || row >= w->count()) return;
    w->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// ---- start-up, showing, Ok and Cancel -------------------------------------------------------------

void Form2::initialiseMissingFeatures() {
    // The settings are switched off in the model itself, which works whether or not the window is
    // built. Disabling the controls alone would leave a setting on that the user could no longer
    // clear.
    prefs_.setCooperativeMultithreading(false);
    prefs_.setPreviewCache(false);
    prefs_.setWriteFFL10(false);
    prefs_.setEditorPlugin(1, false);
    prefs_.setEditorPlugin(2, false);
    // A window not yet built has no controls to disable, so the fact is kept as well as acted
    // upon.
    missingFeatures_ = true;
    if (built_) disableMissingFeatureControls();
    syncFromModel();
}

void Form2::disableMissingFeatureControls() {
    // Disabling a group box or frame takes the controls inside it along. The first template box,
    // its "Browse" button and Check5[0] are not in the list and stay usable. syncFromModel() sets
    // values here but enables none of these again.
    const std::vector<QWidget*> missing = {Check7, Check15, Check17, Label2, Command5, HScroll2, Frame6,
                                           Combo2[1], Combo2[2], Command2[2], Command2[3], Check5[1],
                                           Check5[2], Label8, Label9};
    for (QWidget* w : missing) w->setEnabled(false);
}

void Form2::LookforInterface() {
    const InterfaceSearch search = findInterfaces(*services_.folder);
    if (!search.found) {
        services_.messages->show(QString(),
                                 QStringLiteral("Can't find FF Editor interface files.\nThe FF Editor won't be usable."));
        return;
    }
    prefs_.setInterfaceFolder(search.folder);
    // Each entry is kept in interfaces_ in any case and also put into the box if that exists.
    // Entries are appended and nothing is cleared first, so this is to be run once.
    for (const InterfaceEntry& entry : search.entries) {
        if (built_) {
            const QSignalBlocker block(Combo1);
            Combo1->addItem(entry.caption, entry.file);
        }
        interfaces_.push_back(entry);
    }
}

void Form2::selectInterfaceEntry(const QString& interfaceFile) {
    if (!built_) {
        // Selected when the list is built; its handler would do nothing while hidden anyway.
        pendingInterface_ = interfaceFile;
        return;
    }
    // -1 stands for no match. "OFF" must be in capitals, while file names are compared without
    // regard to case.
    int found = -1;
    if (interfaceFile == QLatin1String("OFF")) {
        found = 0;
    } else {
        // Starts at 1 because entry 0 is "OFF" and not a file. The loop does not stop at a match,
        // so of two entries with the same file the later one is taken.
        for (int i = 1; i < Combo1->count(); ++i)
            if (Combo1->itemData(i).toString().compare(interfaceFile, Qt::CaseInsensitive) == 0) found = i;
    }
    if (found < 0) return;
    {
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(found);
    }
    // activated() is not sent for a selection made by the program, so the handler is called
    // directly. It returns at once while the window is hidden.
    Combo1_Click();
}

void Form2::Combo1_Click() {
    // A selection made while the window is hidden, as at start-up, shows what is already set; it
    // must neither store the setting again nor tell the main window.
    if (!isVisible()) return;
    const int index = Combo1->currentIndex();
    if (index < 0) return;
    // Entry 0 is stored as the word "OFF"; the others as the file name kept in the entry's data,
    // not the caption the user sees.
    const QString file = index == 0 ? QStringLiteral("OFF") : Combo1->itemData(index).toString();
    prefs_.setInterfaceFile(file);
    if (mainWindow()) mainWindow()->interfaceChosen(file);
}

void Form2::Command8_Click() {
    // Reloading overwrites every change made since the last save, because the handlers write to
    // the model straight away. Hiding the window alone would leave those changes in force.
    prefs_.load();
    done(QDialog::Rejected);
}

void Form2::Command1_Click() {
    prefs_.save();
    done(QDialog::Accepted);
}

// QDialog sends Esc and the close box here. Command8_Click() ends with done() and not with
// reject(), which would come straight back to it.
void Form2::reject() { Command8_Click(); }

void Form2::Form_Unload() { prefs_.shutdown(); }

void Form2::showModal(int tab) {
    // Where the user had the keyboard (a pane's list, say) gets it back when the window goes,
    // however it is closed: the window that becomes active then is the window manager's choice,
    // and its own idea of the focus is not the user's.
    const QPointer<QWidget> before = QApplication::focusWidget();
    // The tab is chosen before the window appears; SSTab1_Click() builds the pages first if
    // needed.
    if (tab >= 1 && tab <= 7) SSTab1_Click(tab);
    services_.dialogs->exec(*this);
    // The widget may have been destroyed, hidden or disabled while the window was open. The
    // QPointer turns null in the first case, and the other two are tested.
    if (before && before->isVisible() && before->isEnabled()) before->setFocus(Qt::ActiveWindowFocusReason);
}

void Form2::SSTab1_Click(int tab) {
    // Must come first, as SSTab1 is null until the pages exist. Tabs count from 1 and the widget
    // from 0, so tab 4 is index 3.
    ensureBuilt();
    if (tab >= 1 && tab <= 7) SSTab1->setCurrentIndex(tab - 1);
}

// Before the window is built the answer is 1, the first page.
int Form2::selectedTab() const { return SSTab1 ? SSTab1->currentIndex() + 1 : 1; }

void Form2::listMenuChosen(int list, int entry) {
    // The placeholder entry opens the list's own page instead of running anything: list 0 is on
    // tab 4, list 2 on tab 6.
    if (prefs_.isListMenuPlaceholder(list, entry)) {
        showModal(4 + list);
        return;
    }
    switch (list) {
    case FolderList: mnuDirectorys_Click(prefs_, *services_.messages, entry); break;
    case PictureList:
        // An entry past the end of the list, or no main window, does nothing.
        if (entry < prefs_.pictureList().size() && mainWindow()) mainWindow()->usePreviewPicture(prefs_.pictureList()[entry]);
        break;
    case AppList: mnuApps_Click(prefs_, *services_.desktop, *services_.messages, entry); break;
    default: break;
    }
}

// ---- keys and focus -------------------------------------------------------------------------------

void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls' focus and keys are looked at before the controls get them.
    if (!appFilterInstalled_) {
        // On the application the filter sees the events of all its widgets, so it is in place only
        // while the window is shown. The flag pairs it with the removal in hideEvent(), since a
        // window can get a further show event without having been closed.
        qApp->installEventFilter(this);
        appFilterInstalled_ = true;
    }
}

void Form2::hideEvent(QHideEvent* event) {
    if (appFilterInstalled_) {
        qApp->removeEventFilter(this);
        appFilterInstalled_ = false;
    }
    QDialog::hideEvent(event);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        for (int i = 0; i < 3; ++i)
            if (watched == Combo2[i]) {
                // The model is told that the box has the focus and may change its settings in
                // answer, hence the sync straight after.
                prefs_.templateBoxFocused(i);
                syncFromModel();
            }
        // Put off until the current event is done: with a mouse click the press follows the focus,
        // places the cursor and would undo the selection.
        if (watched == Text1) QTimer::singleShot(0, Text1, [this] { Text1->selectAll(); });
        // Tabs 4 to 7 hold lists 0 to 3, so on tab 5 the focus goes to List1[1]. On the first
        // three pages it stays on the tab bar.
        if (watched == SSTab1->tabBar() && selectedTab() >= 4) List1[selectedTab() - 4]->setFocus();
    }
    for (int list = 0; list < 4; ++list) {
        if (watched != List1[list] || (type != QEvent::KeyPress && type != QEvent::KeyRelease)) continue;
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt must be the only modifier. The plug-in type list is left out because it has no order
        // buttons.
        if (type == QEvent::KeyPress && list < 3 && key->modifiers() == Qt::AltModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            key->key() == Qt::Key_Up ? Command9_Click(list) : Command10_Click(list);
            // Ends the key here. The application's filters run before the list's own, so the row
            // moves once, and the list does not also move its current row.
            return true;
        }
        // Works on all four lists and acts when the key is let go; the key press goes on to the
        // list as usual.
        if (type == QEvent::KeyRelease && key->key() == Qt::Key_Delete) {
            Command6_Click(list);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- help, templates, fonts -----------------------------------------------------------------------

void Form2::Command4_Click() {
    // In the order of the tabs, tab 1 first. The three list pages, tabs 4 to 6, share one help
    // page.
    static const char* pages[] = {"Prefs_General.htm", "Prefs_FFTF.htm",    "Prefs_Interface.htm",  "Prefs_FPA.htm",
                                  "Prefs_FPA.htm",     "Prefs_FPA.htm",     "Prefs_PluginTypes.htm"};
    const int tab = selectedTab();
    if (mainWindow() && tab >= 1 && tab <= 7) mainWindow()->showHelp(QString::fromLatin1(pages[tab - 1]));
}

void Form2::Command2_Click(int index) {
    if (index < 1 || index > 3) return;
    // Browsing for a Photoshop template selects the user template option first. This happens
    // before the file dialog, so the option stays selected if the user cancels.
    if (index == 1) {
        prefs_.setTemplateOption(UserTemplate);
        syncFromModel();
    }
    struct Request { const char* title; const char* file; const char* filter; const char* ending; };
    // One row for each button, in order: index 1 reads the first. A filter is pairs of caption and
    // pattern, separated by bars.
    static const Request requests[] = {
        {"Choose Photoshop Filter Factory plugin", "",
         "PC FF Plugin (*.8bf)|*.8bf|Mac FF Plugin (*.bin)|*.bin|All Files (*.*)|*.*", "8bf"},
        {"Choose Premiere Filter Factory plugin", "fl-fact.prm", "Premiere Plugins (*.prm)|*.prm", "prm"},
        {"Choose Premiere Transition Factory plugin", "fx-fact.prm", "Premiere Plugins (*.prm)|*.prm", "prm"},
    };
    const Request& r = requests[index - 1];
    QString folder = QDir::homePath();
    const QString name = ShowOpenDialog(*services_.dialogs, owner(), QString::fromLatin1(r.title), folder,
                                        QString::fromLatin1(r.file), QString::fromLatin1(r.filter),
                                        QString::fromLatin1(r.ending));
    if (name.isEmpty()) return;
    // The slash is added where it is missing, so "/opt/ff" and "a.8bf" give "/opt/ff/a.8bf", and
    // the root folder does not get a second one.
    const QString path = (folder.endsWith(u'/') ? folder : folder + u'/') + name;
    // Only the Photoshop template is tested by its size; a file of 50000 bytes gets the message
    // and is not added. Premiere templates are taken as chosen.
    if (index == 1 && !isTemplateSize(QFileInfo(path).size())) {
        services_.messages->show(QString(), QStringLiteral("Quov doesn't know this FF plugin type."), Icon::Exclamation);
        return;
    }
    prefs_.addTemplate(index - 1, path);
    syncFromModel();
}

void Form2::Command14_Click(int index) {
    // Both buttons start from the list font.
    const QFont current = prefs_.currentFont(0);
    QString name = current.family();
    int size = wholePoints(current);
    QString style;
    // The style travels as letters, b for bold and i for italic, so a bold italic font goes in as
    // "bi". The answer is read by looking for the same letters.
    if (current.bold()) style += u'b';
    if (current.italic()) style += u'i';
    if (!ShowFontDialog(*services_.dialogs, owner(), name, size, style, 257)) return;
    prefs_.chooseFont(name, size, style.contains(u'b'), style.contains(u'i'), index);
}

QString Form2::GetBrowseDirectory(const QString& message) {
    // The folder picker belongs to the window that asks for it: the Preferences window, or at
    // start-up the main window, which the window manager may not have made active yet.
    QWidget* asker = askingWindow();
    if (!asker && mainWindow()) asker = mainWindow()->window();
    return services_.dialogs->chooseFolder(asker, message, QDir::homePath());
}

// ---- the lists ------------------------------------------------------------------------------------

QString Form2::chooseImage() {
    QStringList patterns;
    // Built from the formats Qt can read on this system, so "png" becomes "*.png" and the filter
    // grows with the image plug-ins installed.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    FileDialogRequest request;
    request.title = QStringLiteral("Open Image");
    request.folder = QDir::homePath();
    request.filters = {QStringLiteral("Image Files (") + patterns.join(u' ') + u')', QStringLiteral("All Files (*)")};
    const QString path = services_.dialogs->openFile(owner(), request);
    // Only a picture that can really be opened joins the list.
    if (path.isEmpty() || !QImageReader(path).canRead()) return {};
    return path;
}

void Form2::Command3_Click(int list) {
    if (list == PlugTypeList) {
        if (!typeDialog_) typeDialog_ = std::make_unique<FrmPluginType>(*services_.messages, mainWindow(), this);
        // "Add" and "Edit" share one dialog object, which outlives a cancel, so each sets its own
        // title before showing it.
        typeDialog_->setWindowTitle(QStringLiteral("Add Plugin Type"));
        if (services_.dialogs->exec(*typeDialog_) != QDialog::Accepted) return;
        // The text is put together before the dialog is destroyed, as the fields are read from it.
        const QString text = makePlugType(typeDialog_->label(), typeDialog_->ending(), typeDialog_->nameSource());
        typeDialog_.reset();
        const int row = prefs_.addPlugType(text, true);
        if (row >= 0) List1[3]->setCurrentRow(row);
        return;
    }
    QString path;
    if (list == FolderList) {
        // Tested before the folder browser opens, so that the user does not choose a folder in
        // vain. The limit applies to folders alone.
        if (prefs_.folderList().size() >= prefs_.folderItemLimit()) {
            services_.messages->show(QString(), QStringLiteral("Limit of entries was reached."), Icon::Exclamation);
            return;
        }
        path = GetBrowseDirectory(QStringLiteral("Please select a plugin folder ..."));
        if (path.isEmpty()) return;
        // Folders are listed with a closing slash: "/opt/filters" is stored as "/opt/filters/".
        if (!path.endsWith(u'/')) path += u'/';
        prefs_.appendListItem(FolderList, path);
        return;
    }
    if (list == PictureList) {
        path = chooseImage();
    } else {
        QString folder = QDir::homePath();
        // Programs on this system have no common ending: every file is offered.
        const QString name = ShowOpenDialog(*services_.dialogs, owner(), QStringLiteral("Select Executable"), folder,
                                            QString(), QStringLiteral("Executables|*"), QString());
        if (!name.isEmpty()) path = (folder.endsWith(u'/') ? folder : folder + u'/') + name;
    }
    // Empty means cancelled or, for a picture, not readable. An entry already listed is passed
    // over silently; the comparison is exact, including upper and lower case.
    if (path.isEmpty() || prefs_.listItems(UserList(list)).contains(path)) return;
    if (prefs_.appendListItem(UserList(list), path) && list == AppList) prefs_.setAppsChanged();
}

void Form2::Command6_Click(int list) {
    if (list == PlugTypeList) {
        // One type at a time: the current row goes, whereas the other lists lose all their
        // selected rows.
        prefs_.removePlugType(List1[3]->currentRow());
    } else if (list >= 0 && list < 3) {
        const std::vector<int> rows = selectedRows(list);
        prefs_.removeListItems(UserList(list), rows);
        // A rebuilt list selects the same row numbers again, which by now hold the entries that
        // moved up. Without clearing them a second "Remove" would take entries the user never
        // chose.
        selectOnly(list, -1);
        if (list == AppList) prefs_.setAppsChanged();
    }
    // The button took the focus when clicked; giving it back lets the user go on with the keys in
    // the list.
    if (list >= 0 && list < 4) List1[list]->setFocus();
}

void Form2::Command7_Click(int list) {
    if (list >= 0 && list < 3) List1[list]->selectAll();
}

void Form2::Command9_Click(int list) {
    if (list < 0 || list > 2) return;
    const int c = List1[list]->currentRow();
    // Moves the current row alone, however many are selected. The first row cannot go up; row 3
    // becomes row 2 and is then the one selected, so repeated clicks carry the same entry further.
    if (c <= 0 || !prefs_.moveListItem(UserList(list), c, -1)) return;
    selectOnly(list, c - 1);
    if (list == AppList) prefs_.setAppsChanged();
}

void Form2::Command10_Click(int list) {
    if (list < 0 || list > 2) return;
    const int c = List1[list]->currentRow();
    // The end of the list is not tested here: a false from moveListItem() stops the step before
    // row c + 1 is selected.
    if (c < 0 || !prefs_.moveListItem(UserList(list), c, +1)) return;
    selectOnly(list, c + 1);
    if (list == AppList) prefs_.setAppsChanged();
}

// Applies to every selected program, not just the current one; without a selection the model gets
// an empty list.
void Form2::Command11_Click() { prefs_.addFileArgument(selectedRows(AppList)); }

void Form2::Command12_Click() { prefs_.removeFileArgument(selectedRows(AppList)); }

void Form2::Command15_Click() {
    const int row = List1[3]->currentRow();
    // Covers an empty list or no current row, where currentRow() is -1, and keeps the index below
    // within the model's items.
    if (row < 0 || row >= int(prefs_.plugTypeItems().size())) return;
    if (!typeDialog_) typeDialog_ = std::make_unique<FrmPluginType>(*services_.messages, mainWindow(), this);
    typeDialog_->setWindowTitle(QStringLiteral("Edit Plugin Type"));
    const QString text = prefs_.plugTypeItems()[row].text;
    // An entry that does not split into its parts is still editable: its whole text goes into the
    // label, with no ending and -1 as the name source.
    if (const auto parts = splitPlugType(text))
        typeDialog_->setEntry(parts->label, parts->ending, parts->nameSource.toInt());
    else
        typeDialog_->setEntry(text, QString(), -1);
    if (services_.dialogs->exec(*typeDialog_) != QDialog::Accepted) return;
    const QString edited = makePlugType(typeDialog_->label(), typeDialog_->ending(), typeDialog_->nameSource());
    typeDialog_.reset();
    // The model answers with the row of the edited entry, and that row is made current instead of
    // assuming the old position.
    const int at = prefs_.replacePlugType(row, edited);
    List1[3]->setCurrentRow(at);
}

void Form2::Command16_Click() { prefs_.resetPlugTypes(); }

void Form2::Command17_Click() { prefs_.togglePlugTypes(); }

} // namespace quorvane
