// The Preferences window: its pages and controls.
#include "settings/form2.h"

#include "platform/lazyicon.h"
#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"
#include "settings/frmplugintype.h"
#include "settings/preferences.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace quorvane {

namespace {

QString indexed(const char* name, int i) { return QString::fromLatin1(name) + u'_' + QString::number(i); }

void makeBold(QPushButton* b) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

} // namespace

Form2::Form2(Preferences& prefs, const Services& services, QWidget* parent)
    : QDialog(parent), prefs_(prefs), services_(services) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);
    setTitleButtons(*this, TitleButtons::Close);
    // The model's news reach the window whether or not its pages exist yet: a list menu's entry
    // is chosen through it all the same.
    connect(&prefs_, &Preferences::changed, this, [this] { syncFromModel(); });
    connect(&prefs_, &Preferences::listChanged, this, [this](int list) { syncList(list); });
    connect(&prefs_, &Preferences::listMenuChosen, this, [this](int list, int entry) { listMenuChosen(list, entry); });
    // Rolls its width like the other small windows, moves by its background, and F1 anywhere
    // opens the help page of the page shown, as its "?" does.
    behaviour = new SmallDialogBehaviour(this, RollAxis::Width, [this] { Command4_Click(); });
}

void Form2::setVisible(bool visible) {
    if (visible) ensureBuilt();
    QDialog::setVisible(visible);
}

// The pages are built when the window is first needed, not at start-up: the settings live in
// the model, which the pages show from then on.
void Form2::ensureBuilt() {
    if (built_) return;
    built_ = true;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // All seven tabs in view: the window grows rather than hiding tabs behind scroll arrows.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    const char* tabs[] = {"General", "FF/TF", "Interface", "Folders", "Images", "Apps", "Plugin Types"};
    Frame1[0] = buildGeneralPage();
    Frame1[1] = buildFFTFPage();
    Frame1[2] = buildInterfacePage();
    for (int list = 0; list < 3; ++list) Frame1[3 + list] = buildListPage(list);
    Frame1[6] = buildPlugTypesPage();
    for (int i = 0; i < 7; ++i) {
        Frame1[i]->setObjectName(indexed("Frame1", i));
        SSTab1->addTab(Frame1[i], QString::fromLatin1(tabs[i]));
    }

    Command4 = button(QStringLiteral("Command4"), QStringLiteral("?"), this, QStringLiteral("Show Help File"));
    makeBold(Command4);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), this);
    makeBold(Command1);
    Command1->setDefault(true);
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command4);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command8);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    connectControls();
    if (missingFeatures_) disableMissingFeatureControls();
    {
        const QSignalBlocker block(Combo1);
        for (const InterfaceEntry& entry : interfaces_) Combo1->addItem(entry.caption, entry.file);
    }
    if (pendingInterface_) selectInterfaceEntry(*std::exchange(pendingInterface_, std::nullopt));
    syncFromModel();
    for (int list = 0; list < 4; ++list) syncList(list);
    // The window's design size, grown where the fonts of this desktop need more room.
    setFixedSize(sizeHint().expandedTo(QSize(371, 345)));
}

Form2::~Form2() {
    if (appFilterInstalled_) qApp->removeEventFilter(this);
}

QCheckBox* Form2::checkBox(const QString& name, const QString& caption, QWidget* parent, const QString& tip) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    if (!tip.isEmpty()) c->setToolTip(tip);
    return c;
}

QPushButton* Form2::button(const QString& name, const QString& caption, QWidget* parent, const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QGroupBox* Form2::group(const QString& name, const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

QWidget* Form2::buildGeneralPage() {
    auto* page = new QWidget;
    auto* frame7 = group(QStringLiteral("Frame7"), QStringLiteral("Associate File Types with Quov"), page);
    auto* assoc = new QGridLayout(frame7);
    const char* endings[] = {"*.8bf", "*.prm", "*.ffl", "*.afs", "*.pff"};
    for (int i = 0; i < 5; ++i) {
        Check18[i] = checkBox(indexed("Check18", i), QString::fromLatin1(endings[i]), frame7);
        assoc->addWidget(Check18[i], 0, i);
    }
    Command13 = button(QStringLiteral("Command13"), QStringLiteral("Set Associations"), frame7,
                       QStringLiteral("Press it to be able to run Quov by double clicking the selected file types"));
    assoc->addWidget(Command13, 1, 0, 1, 5, Qt::AlignLeft);

    auto* frame11 = group(QStringLiteral("Frame11"), QStringLiteral("Misc"), page);
    auto* misc = new QVBoxLayout(frame11);
    Check16 = checkBox(QStringLiteral("Check16"), QStringLiteral("Load all components on startup"), frame11,
                       QStringLiteral("If activated, the startup will take longer, but there won't be a delay when "
                                      "previewing plugins etc."));
    Check4 = checkBox(QStringLiteral("Check4"), QStringLiteral("Suppress the Select Folder dialog"), frame11,
                      QStringLiteral("If activated the Select Folder window won't display anymore and the passive "
                                     "pane folder will be used as the destination folder"));
    Check2 = checkBox(QStringLiteral("Check2"), QStringLiteral("No FF Code Optimization"), frame11,
                      QStringLiteral("Some function may be faster, if activated"));
    Check7 = checkBox(QStringLiteral("Check7"), QStringLiteral("Enable Cooperative Multithreading"), frame11,
                      QStringLiteral("Lets you do more than one task at the same time"));
    Check17 = checkBox(QStringLiteral("Check17"), QStringLiteral("Write FFL 1.0 Files (recommended)"), frame11,
                       QStringLiteral("For compatibility reasons keep it activated"));
    for (QCheckBox* c : {Check16, Check4, Check2, Check7, Check17}) misc->addWidget(c);

    Frame3_0 = group(QStringLiteral("Frame3_0"), QStringLiteral("Preview Cache"), page);
    auto* cache = new QGridLayout(Frame3_0);
    Check15 = checkBox(QStringLiteral("Check15"), QStringLiteral("Enabled"), Frame3_0,
                       QStringLiteral("Activate for faster plugin previewing"));
    Label2 = new QLabel(QStringLiteral("JPG Compression"), Frame3_0);
    Label2->setObjectName(QStringLiteral("Label2"));
    HScroll2 = new QScrollBar(Qt::Horizontal, Frame3_0);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(0, 100);
    Label3 = new QLabel(QStringLiteral("15%"), Frame3_0);
    Label3->setObjectName(QStringLiteral("Label3"));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("Clear Cache"), Frame3_0,
                      QStringLiteral("Delete all files from the cache sub folder"));
    cache->addWidget(Check15, 0, 0);
    cache->addWidget(Command5, 0, 2);
    cache->addWidget(Label2, 1, 0);
    cache->addWidget(HScroll2, 1, 1);
    cache->addWidget(Label3, 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame7);
    layout->addWidget(frame11);
    layout->addWidget(Frame3_0);
    layout->addStretch();
    return page;
}

QWidget* Form2::buildFFTFPage() {
    auto* page = new QWidget;
    auto* frame4 = group(QStringLiteral("Frame4"), QStringLiteral("Photoshop FF Compilation"), page);
    auto* ps = new QGridLayout(frame4);
    option4Group = new QButtonGroup(this);
    const char* options[] = {"Filter Factory 3.0", "Filter Factory 3.04 (needs plugin.dll from Adobe)", "",
                             "Macintosh FF (Mac Binary)"};
    const char* optionTips[] = {"Created plugins will work without plugin.dll",
                                "Plugins will work only, if you have plugin.dll", "Plugins will work only in Photoshop",
                                "Creates plugins for the Mac OS in Mac Binary format (*.bin)"};
    for (int i = 0; i < 4; ++i) {
        Option4[i] = new QRadioButton(QString::fromLatin1(options[i]), frame4);
        Option4[i]->setObjectName(indexed("Option4", i));
        Option4[i]->setToolTip(QString::fromLatin1(optionTips[i]));
        option4Group->addButton(Option4[i], i);
    }
    const char* comboTips[] = {"Use a different plugin template for creating FF plugins",
                               "Select fl-fact.prm from your Adobe Premiere Plugin folder",
                               "Select fx-fact.prm from your Adobe Premiere Plugin folder"};
    Frame6 = group(QStringLiteral("Frame6"), QStringLiteral("Premiere FF Compilation"), page);
    for (int i = 0; i < 3; ++i) {
        QWidget* owner = i == 0 ? static_cast<QWidget*>(frame4) : Frame6;
        Combo2[i] = new QComboBox(owner);
        Combo2[i]->setObjectName(indexed("Combo2", i));
        Combo2[i]->setToolTip(QString::fromLatin1(comboTips[i]));
        Combo2[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo2[i]->setMinimumContentsLength(12);
        Command2[i + 1] = button(indexed("Command2", i + 1), QStringLiteral("Browse"), owner);
    }
    Check11[0] = checkBox(QStringLiteral("Check11_0"), QStringLiteral("Big Preview"), frame4,
                          QStringLiteral("Activate for a different plugin dialog layout"));
    Check11[1] = checkBox(QStringLiteral("Check11_1"), QStringLiteral("Mega Preview"), frame4,
                          QStringLiteral("plugin dialog layout with a very large preview"));
    Check3 = checkBox(QStringLiteral("Check3"), QStringLiteral("All Modes"), frame4,
                      QStringLiteral("The plugin will work in three color modes"));
    Check9 = checkBox(QStringLiteral("Check9"), QStringLiteral("No Dialog"), frame4);
    Check6 = checkBox(QStringLiteral("Check6"), QStringLiteral("Demo Plugin"), frame4,
                      QStringLiteral("Deactivate the OK-Button and makes the plugin undecompilable"));
    const QString editorTip = QStringLiteral("Generate plugins that display the code editor instead of the plugin dialog");
    for (int i = 0; i < 3; ++i) {
        Check5[i] = checkBox(indexed("Check5", i), QStringLiteral("Editor Plugin"), i == 0 ? frame4 : Frame6, editorTip);
        // Kept for the stored values; the program never shows them.
        Check13[i] = checkBox(indexed("Check13", i), QString(), i == 0 ? frame4 : Frame6);
        Check13[i]->hide();
    }
    Check14 = checkBox(QStringLiteral("Check14"), QString(), Frame6);
    Check14->hide();

    ps->addWidget(Option4[0], 0, 0, 1, 3);
    ps->addWidget(Option4[1], 1, 0, 1, 3);
    ps->addWidget(Option4[2], 2, 0);
    ps->addWidget(Combo2[0], 2, 1);
    ps->addWidget(Command2[1], 2, 2);
    ps->addWidget(Option4[3], 3, 0, 1, 3);
    auto* boxes = new QGridLayout;
    boxes->addWidget(Check11[0], 0, 0);
    boxes->addWidget(Check11[1], 0, 1);
    boxes->addWidget(Check3, 0, 2);
    boxes->addWidget(Check9, 1, 0);
    boxes->addWidget(Check6, 1, 1);
    boxes->addWidget(Check5[0], 1, 2);
    ps->addLayout(boxes, 4, 0, 1, 3);
    ps->setColumnStretch(1, 1);

    auto* pr = new QGridLayout(Frame6);
    Label8 = new QLabel(QStringLiteral("FF Plugin:"), Frame6);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9 = new QLabel(QStringLiteral("TF Plugin:"), Frame6);
    Label9->setObjectName(QStringLiteral("Label9"));
    pr->addWidget(Label8, 0, 0);
    pr->addWidget(Combo2[1], 0, 1);
    pr->addWidget(Command2[2], 0, 2);
    pr->addWidget(Check5[1], 0, 3);
    pr->addWidget(Label9, 1, 0);
    pr->addWidget(Combo2[2], 1, 1);
    pr->addWidget(Command2[3], 1, 2);
    pr->addWidget(Check5[2], 1, 3);
    pr->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame4);
    layout->addWidget(Frame6);
    layout->addStretch();
    return page;
}

QWidget* Form2::buildInterfacePage() {
    auto* page = new QWidget;
    auto* frame10 = group(QStringLiteral("Frame10"), QStringLiteral("File and FFL View"), page);
    auto* styles = new QGridLayout(frame10);
    const char* captions[] = {"Hover Selection", "Flat Scrollbar", "Gridlines", "Full Row Selection", "Hot Tracking",
                              "Auto Column Width"};
    const char* tips[] = {"Selects an item, if you keep the mouse one second placed over it", "Flattens the scroll bar",
                          "Displays gridline", "Selects the full row", "",
                          "Very handy feature: Makes sure that no information is cut off"};
    for (int i = 0; i < 6; ++i) {
        Check12[i] = checkBox(indexed("Check12", i), QString::fromLatin1(captions[i]), frame10, QString::fromLatin1(tips[i]));
        styles->addWidget(Check12[i], i / 2, i % 2);
    }

    auto* frame9 = group(QStringLiteral("Frame9"), QStringLiteral("Plugin View"), page);
    auto* scan = new QVBoxLayout(frame9);
    Check1 = checkBox(QStringLiteral("Check1"), QStringLiteral("search for plugins in all sub folders"), frame9,
                      QStringLiteral("If enabled, all sub folders will be scanned recursively for plugins."));
    Check8 = checkBox(QStringLiteral("Check8"), QStringLiteral("include txt, afs and pff files"), frame9,
                      QStringLiteral("Slows the plugin scanning process down"));
    scan->addWidget(Check1);
    scan->addWidget(Check8);

    auto* frame2 = group(QStringLiteral("Frame2"), QStringLiteral("Choose FF Editor Interface"), page);
    auto* iface = new QVBoxLayout(frame2);
    Combo1 = new QComboBox(frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItem(QStringLiteral("Original FF Editor!"), QStringLiteral("OFF"));
    iface->addWidget(Combo1);

    auto* frame5 = group(QStringLiteral("Frame5"), QStringLiteral("Select Fonts"), page);
    auto* fonts = new QGridLayout(frame5);
    const char* fontButtons[] = {"List Box Font", "Other Font"};
    for (int i = 0; i < 2; ++i) {
        Command14[i] = button(indexed("Command14", i), QString::fromLatin1(fontButtons[i]), frame5);
        Label1[i] = new QLabel(QStringLiteral("Font Name, Size"), frame5);
        Label1[i]->setObjectName(indexed("Label1", i));
        fonts->addWidget(Command14[i], i, 0);
        fonts->addWidget(Label1[i], i, 1);
    }
    fonts->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame10);
    layout->addWidget(frame9);
    layout->addWidget(frame2);
    layout->addWidget(frame5);
    layout->addStretch();
    return page;
}

QWidget* Form2::buildListPage(int list) {
    auto* page = new QWidget;
    List1[list] = new QListWidget(page);
    List1[list]->setObjectName(indexed("List1", list));
    List1[list]->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1[list]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const char* addTips[] = {"Add folders to the Folder menu", "Add pictures to the File menu",
                             "Add applications to the Apps menu"};
    const char* removeTips[] = {"Remove folders from the Folders Menu", "Remove pictures from the File menu",
                                "Remove applications from the Apps menu"};
    Command3[list] = button(indexed("Command3", list), QStringLiteral("Add"), page, QString::fromLatin1(addTips[list]));
    Command6[list] = button(indexed("Command6", list), QStringLiteral("Remove"), page, QString::fromLatin1(removeTips[list]));
    Command7[list] = button(indexed("Command7", list), QStringLiteral("Select All"), page, QStringLiteral("Select all items"));
    Command9[list] = button(indexed("Command9", list), QString(), page,
                            list == 0 ? QStringLiteral("Move selected picture one row up") : QString());
    Command9[list]->setIcon(lazyStandardIcon(QStyle::SP_ArrowUp));
    Command10[list] = button(indexed("Command10", list), QString(), page,
                             list == 0 ? QStringLiteral("Move selected picture one row down") : QString());
    Command10[list]->setIcon(lazyStandardIcon(QStyle::SP_ArrowDown));
    Check10[list] = checkBox(indexed("Check10", list), QStringLiteral("Auto Add"), page);

    auto* side = new QVBoxLayout;
    side->addWidget(Command3[list]);
    side->addWidget(Command6[list]);
    side->addWidget(Command7[list]);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(Command9[list]);
    arrows->addWidget(Command10[list]);
    side->addLayout(arrows);
    if (list == 2) {
        Command11 = button(QStringLiteral("Command11"), QStringLiteral("Add %1"), page);
        Command12 = button(QStringLiteral("Command12"), QStringLiteral("Remove %1"), page);
        side->addWidget(Command11);
        side->addWidget(Command12);
    }
    side->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check10[list]);
    if (list == 0) {
        Check19 = checkBox(QStringLiteral("Check19"), QStringLiteral("Auto Top"), page);
        bottom->addWidget(Check19);
        bottom->addStretch();
        auto* before = new QLabel(QStringLiteral("Limit to"), page);
        before->setObjectName(QStringLiteral("Label4"));
        Text1 = new QLineEdit(page);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        auto* after = new QLabel(QStringLiteral("entries"), page);
        after->setObjectName(QStringLiteral("Label5"));
        bottom->addWidget(before);
        bottom->addWidget(Text1);
        bottom->addWidget(after);
    } else {
        bottom->addStretch();
    }

    auto* grid = new QGridLayout(page);
    grid->addWidget(List1[list], 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);
    return page;
}

QWidget* Form2::buildPlugTypesPage() {
    auto* page = new QWidget;
    List1[3] = new QListWidget(page);
    List1[3]->setObjectName(QStringLiteral("List1_3"));
    List1[3]->setSelectionMode(QAbstractItemView::SingleSelection);
    Command3[3] = button(QStringLiteral("Command3_3"), QStringLiteral("Add"), page, QStringLiteral("Add new plugin type"));
    Command6[3] = button(QStringLiteral("Command6_3"), QStringLiteral("Remove"), page, QStringLiteral("Remove plugin type"));
    Command15 = button(QStringLiteral("Command15"), QStringLiteral("Edit"), page, QStringLiteral("Edit a plugin type"));
    Command17 = button(QStringLiteral("Command17"), QStringLiteral("Toggle"), page, QStringLiteral("Turn all items on or off"));
    Command16 = button(QStringLiteral("Command16"), QStringLiteral("Reset"), page,
                       QStringLiteral("Restore the default plugin types"));
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {Command3[3], Command6[3], Command15, Command17, Command16}) side->addWidget(b);
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(List1[3]);
    layout->addLayout(side);
    return page;
}

} // namespace quorvane
