#include "shell/form1.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "platform/twips.h"
#include "shell/helpmenu.h"
#include "shell/progressoverlay.h"
#include "shell/splash.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane {

namespace {
constexpr QRect tw(int left, int top, int width, int height) { return twipsRect(left, top, width, height); }
// The status label as designed: its upper two thirds for the text, the lower third for the bar.
const int kStatusLabelHeight = tw(0, 0, 0, 225).height();
int statusTextHeight() { return qRound(kStatusLabelHeight * 2.0 / 3.0); }
} // namespace

QSize Form1::designInterior() { return tw(0, 0, 8250, 6441).size(); }

Form1::Form1(Services services, AppState& state, QWidget* parent)
    : QMainWindow(parent), services_(services), state_(state) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("Form1Interior"));
    setCentralWidget(central_);
    buildMenus();
    buildControls();
    Timer2.setInterval(100);
    connect(&Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

Form1::~Form1() {
    if (splash_) splash_->close();
    if (tip_) tip_->close();
}

QAction* Form1::addItem(QMenu* m, const QString& name, const QString& caption, const QKeySequence& key) {
    return menus_.addItem(m, name, caption, key);
}

void Form1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [&](const QString& name, const QString& caption) { return menus_.addMenu(bar, name, caption); };
    auto sep = [&](QMenu* m, const QString& name) { menus_.addSeparator(m, name); };

    QMenu* file = addMenu(QStringLiteral("mnuProject"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuOpen"), QStringLiteral("Open Preview Image..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, QStringLiteral("mnuSavePreview"), QStringLiteral("Save Preview..."))->setEnabled(false);
    sep(file, QStringLiteral("mnuSep1"));
    addItem(file, QStringLiteral("mnuSetWallpaper"), QStringLiteral("Set as Wallpaper"))->setEnabled(false);
    addItem(file, QStringLiteral("mnuRandomize"), QStringLiteral("Randomize"))->setEnabled(false);
    addItem(file, QStringLiteral("mnuUpdateCache"), QStringLiteral("Update"))->setEnabled(false);
    sep(file, QStringLiteral("mnuSep2"));
    addItem(file, QStringLiteral("mnuEditImageList"), QStringLiteral("Edit Image List..."));
    addItem(file, QStringLiteral("mnuPictures_0"), QString());
    addItem(file, QStringLiteral("mnuApplySetting"), QStringLiteral("Apply Setting..."))->setVisible(false);
    addItem(file, QStringLiteral("mnuSaveSetting"), QStringLiteral("Save Setting..."))->setVisible(false);
    sep(file, QStringLiteral("zmnu1"));
    addItem(file, QStringLiteral("mnuOptions"), QStringLiteral("Preferences..."), QKeySequence(Qt::Key_F12));
    sep(file, QStringLiteral("mnu1"));
    connect(addItem(file, QStringLiteral("mnuExiting"), QStringLiteral("Exit")), &QAction::triggered, this,
            &Form1::mnuExiting_Click);

    QMenu* edit = addMenu(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    addItem(edit, QStringLiteral("mnuRefresh"), QStringLiteral("Refresh"), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Never shown: the filter goes to the clipboard from the editor's own menu.
    addItem(edit, QStringLiteral("mnuCopyFilter"), QStringLiteral("Copy Filter to Clipboard"))->setVisible(false);
    sep(edit, QStringLiteral("mnuEditSep1"));
    addItem(edit, QStringLiteral("mnuSelectAll"), QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    addItem(edit, QStringLiteral("mnuToggleSelect"), QStringLiteral("Toggle Select"), QKeySequence(Qt::CTRL | Qt::Key_T));
    sep(edit, QStringLiteral("mnuEditSep2"));
    // Hidden with the other commands of the zip program's area; nothing shows it.
    addItem(edit, QStringLiteral("mnuClearTmp"), QStringLiteral("Gain Harddisc Space"))->setVisible(false);

    QMenu* view = addMenu(QStringLiteral("mnuView"), QStringLiteral("&View"));
    addItem(view, QStringLiteral("mnuPluginPreview"), QStringLiteral("Preview"));
    sep(view, QStringLiteral("mnuViewSep1"));
    addItem(view, QStringLiteral("mnuFileview"), QStringLiteral("File View"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    addItem(view, QStringLiteral("mnuPluginview"), QStringLiteral("Plugin View"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    addItem(view, QStringLiteral("mnuFflview"), QStringLiteral("FFL View"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    sep(view, QStringLiteral("mnuViewSep2"));
    addItem(view, QStringLiteral("mnuBrowser"), QStringLiteral("Browser"), QKeySequence(Qt::Key_F7));
    addItem(view, QStringLiteral("mnuPictureView"), QStringLiteral("Picture Editor"), QKeySequence(Qt::Key_F9));
    addItem(view, QStringLiteral("mnuFFE"), QStringLiteral("FF Editor"), QKeySequence(Qt::Key_F8));
    addItem(view, QStringLiteral("mnuBatchProcessing"), QStringLiteral("Batch Processing"));
    sep(view, QStringLiteral("mnuViewSep3"));
    addItem(view, QStringLiteral("mnuConnect"), QStringLiteral("FX Download"), QKeySequence(Qt::Key_F11));

    QMenu* cmds = addMenu(QStringLiteral("mnuOperations"), QStringLiteral("&Commands"));
    addItem(cmds, QStringLiteral("mnuRename"), QStringLiteral("Rename..."), QKeySequence(Qt::Key_F2));
    addItem(cmds, QStringLiteral("mnuFilecopy"), QStringLiteral("Copy"), QKeySequence(Qt::Key_F5));
    addItem(cmds, QStringLiteral("mnuMove"), QStringLiteral("Move"), QKeySequence(Qt::Key_F6));
    addItem(cmds, QStringLiteral("mnuDelete"), QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete));
    addItem(cmds, QStringLiteral("mnuKill2"), QStringLiteral("Kill"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    addItem(cmds, QStringLiteral("mnuFileInformation"), QStringLiteral("Properties"));
    addItem(cmds, QStringLiteral("mnuSearch"), QStringLiteral("Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    sep(cmds, QStringLiteral("mnuCmdSep1"));
    addItem(cmds, QStringLiteral("mnuZipit"), QStringLiteral("Zip..."), QKeySequence(Qt::Key_F4));
    addItem(cmds, QStringLiteral("mnuUnzipit"), QStringLiteral("Unzip"), QKeySequence(Qt::Key_F3));
    addItem(cmds, QStringLiteral("mnuUnzipInstall"), QStringLiteral("Unzip and Run"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    sep(cmds, QStringLiteral("mnuyyy"));
    addItem(cmds, QStringLiteral("mnuConvert"), QStringLiteral("Convert..."));
    addItem(cmds, QStringLiteral("mnuEnable"), QStringLiteral("Enable/Disable"), QKeySequence(Qt::CTRL | Qt::Key_E));
    addItem(cmds, QStringLiteral("mnuChangeCat"), QStringLiteral("Change Category..."), QKeySequence(Qt::CTRL | Qt::Key_H));
    addItem(cmds, QStringLiteral("mnuInvoke"), QStringLiteral("Execute Plugin"));
    addItem(cmds, QStringLiteral("mnuPlugInfo"), QStringLiteral("Plugin Information"), QKeySequence(Qt::CTRL | Qt::Key_I));
    addItem(cmds, QStringLiteral("mnuPluginAbout"), QStringLiteral("Plugin About Dialog"));
    addItem(cmds, QStringLiteral("mnuListtoFile"), QStringLiteral("Plugin List..."));
    sep(cmds, QStringLiteral("mnuCmdSep2"));
    addItem(cmds, QStringLiteral("mnuCreateLibrary"), QStringLiteral("Create FFL..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    addItem(cmds, QStringLiteral("mnuAdd"), QStringLiteral("Add to FFL"), QKeySequence(Qt::CTRL | Qt::Key_D));
    addItem(cmds, QStringLiteral("mnuCreateBMPs"), QStringLiteral("Thumbnail"), QKeySequence(Qt::CTRL | Qt::Key_B));

    QMenu* dirs = addMenu(QStringLiteral("mnuDirs"), QStringLiteral("F&olders"));
    dirs->setTitle(QStringLiteral("&Folders"));
    addItem(dirs, QStringLiteral("mnuRenameFolder"), QStringLiteral("Rename Folder..."));
    addItem(dirs, QStringLiteral("mnuMoveFolder"), QStringLiteral("Move Folder"));
    addItem(dirs, QStringLiteral("mnuKillFolder"), QStringLiteral("Kill Folder(s)"));
    addItem(dirs, QStringLiteral("mnuMakeDir"), QStringLiteral("Create Folder ..."), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    sep(dirs, QStringLiteral("mnuDirSep1"));
    addItem(dirs, QStringLiteral("mnuEditFolders"), QStringLiteral("Edit Folder List..."));
    addItem(dirs, QStringLiteral("mnuDirectorys_0"), QString());

    QMenu* apps = addMenu(QStringLiteral("mnuApplications"), QStringLiteral("&Apps"));
    addItem(apps, QStringLiteral("mnuEditApps"), QStringLiteral("Edit Application List..."));
    addItem(apps, QStringLiteral("mnuApps_0"), QString());

    QMenu* help = addMenu(QStringLiteral("mnuHelpMenu"), QStringLiteral("&Help"));
    auto subMenu = [&](QMenu* parent, const QString& name, const QString& caption) {
        return menus_.addSubMenu(parent, name, caption);
    };
    addItem(help, QStringLiteral("mnuHelp"), QStringLiteral("Help"), QKeySequence(Qt::Key_F1));
    addItem(help, QStringLiteral("mnuHelpTutorials"), QStringLiteral("Tutorials"));
    addItem(help, QStringLiteral("mnuTip"), QStringLiteral("Tip of the Day"));
    sep(help, QStringLiteral("mnuHelpSep1"));
    QMenu* online = subMenu(help, QStringLiteral("mnuOnline"), QStringLiteral("Online"));
    addItem(online, QStringLiteral("mnuHelpOrvy"), QStringLiteral("Orvanti"));
    addItem(online, QStringLiteral("mnuQuovNews"), QStringLiteral("Orvanti Bulletin"));
    sep(online, QStringLiteral("mnuOnlineSep1"));
    // Linux desktops have no Favorites folder for the shortcut to go to.
    addItem(online, QStringLiteral("mnuAddURL_0"), QStringLiteral("Add URL to Favorites"))->setVisible(false);
    addItem(online, QStringLiteral("mnuAddURL_1"), QStringLiteral("Add URL on Desktop"));
    QMenu* mail = subMenu(help, QStringLiteral("mnuSendEmail"), QStringLiteral("Send Email"));
    addItem(mail, QStringLiteral("mnuEmailAuthor"), QStringLiteral("Comment"));
    addItem(mail, QStringLiteral("mnuEmailTechSupport"), QStringLiteral("Technical Support"));
    sep(help, QStringLiteral("mnuHelpSep2"));
    addItem(help, QStringLiteral("mnuabout"), QStringLiteral("About..."));
    connect(action(QStringLiteral("mnuTip")), &QAction::triggered, this, &Form1::showTips);
    connectHelpMenu(*this);
}

void Form1::buildControls() {
    panesCtl_ = new Panes(state_, *services_.messages, central_);
    for (int p = 0; p < 2; ++p) panes_[static_cast<size_t>(p)] = panesCtl_->pane(p);

    Frame1 = new QWidget(central_);
    Frame1->setObjectName(QStringLiteral("Frame1_0"));
    // Three small toggles in a fixed place: a strip of flat buttons, each showing its action.
    Toolbar1 = new QWidget(Frame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1_4"));
    auto* strip = new QHBoxLayout(Toolbar1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    const char* tips[] = {"Plugin preview on/off", "Preview overlay on /off", "Alpha Channel on/off"};
    for (const char* t : tips) {
        auto* a = new QAction(Toolbar1);
        a->setToolTip(QString::fromLatin1(t));
        a->setCheckable(true);
        Toolbar1->addAction(a);
        auto* b = new QToolButton(Toolbar1);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(14, 14));
        strip->addWidget(b);
    }
    strip->addStretch(1);
    const QString captions[] = {QStringLiteral("&Convert"), QStringLiteral("&Browse"), QStringLiteral("Ba&tch"),
                                QStringLiteral("En/&Disable"), QStringLiteral("C&hange Cat"), QStringLiteral("Create FF&L")};
    const QString buttonTips[] = {
        QStringLiteral("Convert between different plugin formats"),
        QStringLiteral("Display all selected file as thumnails"),
        QStringLiteral("Batch process all selected image files and create thumnails of all selected plugins"),
        QStringLiteral("Enable or disable a plugin"),
        QStringLiteral("Change the submenu item the plugin will be displayed in an image application"),
        QStringLiteral("Archive several FF plugins in a single FFL file")};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(captions[i], i == 5 ? central_ : Frame1);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setToolTip(buttonTips[i]);
        Command1[static_cast<size_t>(i)] = b;
    }
    // The logo; its picture is put in when the start-up sets the window's pictures.
    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);

    Label3 = new QLabel(central_);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(central_);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command2 = new QPushButton(QStringLiteral("<<"), central_);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Collapse or expand the main window"));
    // Both buttons lie below the status line, outside the visible interior.
    Command2->hide();
    Command1[5]->hide();

    progress_ = new ProgressOverlay(central_);
    placeDesign();

    Panes::CommandItems items;
    items.action = [this](const QString& name) { return action(name); };
    for (int i = 0; i < 6; ++i) items.buttons[static_cast<size_t>(i)] = Command1[static_cast<size_t>(i)];
    items.commandsMenu = menu(QStringLiteral("mnuOperations"));
    panesCtl_->attachCommands(items);
}

// The design arrangement, kept by Qt's layouts instead of scaling every control on each resize:
// two panes of equal width side by side, the bottom bar and the status line of fixed heights
// below them. Widths follow the window; the image buttons and the heights of labels, combo
// boxes and bars stay as designed; the window never gets smaller than its design interior.
void Form1::placeDesign() {
    auto* outer = new QVBoxLayout(central_);
    outer->setContentsMargins(0, tw(0, 90, 0, 0).top(), 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int p = 0; p < 2; ++p) row->addWidget(pane(p)->box, 1);
    outer->addLayout(row, 1);

    // The bottom bar: the preview toolbar, the five buttons and the logo. The gaps and the
    // buttons share any width beyond the design in the design's proportions.
    Frame1->setFixedHeight(tw(0, 0, 0, 576).height());
    auto* bar = new QHBoxLayout(Frame1);
    bar->setContentsMargins(tw(50, 0, 0, 0).left(), 0, 0, 0);
    bar->setSpacing(0);
    Toolbar1->setFixedSize(tw(0, 0, 1215, 345).size());
    bar->addWidget(Toolbar1);
    struct Slot {
        int button;
        int gapBefore; // twips
        int width;     // twips
    };
    const Slot slots[] = {{0, 115, 1068}, {3, 132, 1068}, {4, 612, 1068}, {1, 132, 1068}, {2, 132, 780}};
    for (const Slot& s : slots) {
        bar->addStretch(s.gapBefore);
        QPushButton* b = Command1[static_cast<size_t>(s.button)];
        b->setMinimumWidth(tw(0, 0, s.width, 0).width());
        b->setFixedHeight(tw(0, 0, 0, 340).height());
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar->addWidget(b, s.width);
    }
    bar->addStretch(300);
    Image1->setFixedSize(tw(0, 0, 390, 390).size());
    bar->addWidget(Image1);
    bar->addStretch(148);
    outer->addWidget(Frame1);

    // The status line: the counter over the whole width, the seconds on its right half. Their
    // text stands at the top of the labels; the progress bar fills the strip below it (the lower
    // third of the designed label), so the bar never covers a letter. A font taller than the
    // design's makes the labels taller, keeping that strip under the text.
    auto* status = new QGridLayout;
    status->setContentsMargins(tw(45, 0, 0, 0).left(), 0, tw(75, 0, 0, 0).left(), 0);
    status->setSpacing(0);
    status->setColumnStretch(0, 1);
    status->setColumnStretch(1, 1);
    const int strip = kStatusLabelHeight - statusTextHeight();
    for (QLabel* l : {Label3, Label4}) {
        l->setFixedHeight(std::max(kStatusLabelHeight, l->fontMetrics().height() + strip));
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        l->setAlignment((l == Label4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    status->addWidget(Label3, 0, 0, 1, 2);
    status->addWidget(Label4, 0, 1);
    outer->addLayout(status);

    central_->setMinimumSize(designInterior());
    progress_->setDrawnOver({Label3, Label4});
    placeProgressBar();
}

void Form1::placeProgressBar() {
    progress_->setGeometry(central_->rect());
    // Below the taller of the two labels' text lines, and never above the design's two thirds.
    const int text = std::max({Label3->fontMetrics().height(), Label4->fontMetrics().height(), statusTextHeight()});
    progress_->setTopEdge(Label3->y() + text);
}

void Form1::Switchit(int p) { panesCtl_->Switchit(p); }

// ---- layout -----------------------------------------------------------------------------------

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Command2->setEnabled(!isMaximized());
}

void Form1::Timer2_Timer() {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
    Form_Resize();
}

// The layouts place every control as the window changes; what is left of a layout pass is the
// list columns, which follow the window's width or are fitted to their contents. That costs a
// measurement of the lists, so it waits while a mouse button is held inside the program (the
// timer does it after the release). Border drags by the window manager reach the program as
// plain resizes and are laid out at once. Being minimised changes no layout, so restoring needs
// nothing either.
void Form1::Form_Resize() {
    if (!isEnabled()) return;
    if (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)) {
        Timer2.start();
        return;
    }
    Timer2.stop();
    if (isMinimized()) return;
    Command2->setEnabled(!isMaximized());
    placeProgressBar();
    // The window's own size is current even before it is shown; the interior spans its width.
    const QSize now = size();
    if (lastInterior_.isEmpty()) {
        lastInterior_ = now; // the first pass records the size the columns were designed for
        return;
    }
    if (now == lastInterior_) return;
    const double xs = static_cast<double>(now.width()) / lastInterior_.width();
    lastInterior_ = now;
    panesCtl_->fitColumns(xs);
}

} // namespace quorvane

namespace quorvane {

QStringList NeighbourParts::unwired() const {
    QStringList names;
    auto check = [&](bool set, const char* name) {
        if (!set) names << QStringLiteral("main window: ") + QLatin1String(name);
    };
    check(bool(lookForInterface), "lookForInterface");
    check(bool(selectInterface), "selectInterface");
    check(bool(setInterfaceFile), "setInterfaceFile");
    check(bool(initialiseMissingFeatures), "initialiseMissingFeatures");
    check(bool(preparePreviewPlugin), "preparePreviewPlugin");
    check(bool(loadSettings), "loadSettings");
    check(bool(fullStartUp), "fullStartUp");
    check(bool(browseForFolder), "browseForFolder");
    check(bool(closeImages), "closeImages");
    check(bool(unloadWindows), "unloadWindows");
    check(editor != nullptr, "editor");
    return names;
}

} // namespace quorvane
