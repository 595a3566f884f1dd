#include "settings/linkswindow.h"

#include "platform/titlebuttons.h"
#include "platform/twips.h"
#include "platform/windowmove.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace quorvane {

namespace {
constexpr QRect tw(int left, int top, int width, int height) { return twipsRect(left, top, width, height); }
} // namespace

QString frmDownload::linkFileName(int tab) {
    return tab == 2 ? QStringLiteral("TubeURLs.txt") : QStringLiteral("FilterURLs.txt");
}

QString frmDownload::listName(int tab) { return tab == 2 ? QStringLiteral("PSP Tubes") : QStringLiteral("Plugins"); }

QString frmDownload::linkFilePath(int tab) const { return services_.folder->path(linkFileName(tab)); }

QAction* frmDownload::addItem(QWidget* menu, const QString& name, const QString& caption, const QKeySequence& key) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    menu->addAction(a);
    // The shortcuts work wherever the focus is in this window, the menu bar closed or open.
    addAction(a);
    actions_.insert(name, a);
    return a;
}

frmDownload::frmDownload(const Services& services, LinkWindowHooks hooks, QWidget* mainWindow)
    : QWidget(mainWindow, titleBarFlags(Qt::Window, TitleButtons::MinimiseAndClose) | Qt::MSWindowsFixedSizeDialogHint),
      services_(services), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("FX Download"));
    setAttribute(Qt::WA_DeleteOnClose);
    drag = new WindowDrag(this);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto menu = [&](const QString& name, const QString& caption) {
        QMenu* m = menuBar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    QMenu* file = menu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    connect(addItem(file, QStringLiteral("mnuConnect"), QStringLiteral("Connect"), QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, [this] { mnuConnect_Click(); });
    file->addSeparator();
    connect(addItem(file, QStringLiteral("mnuSave"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { mnuSave_Click(); });
    connect(addItem(file, QStringLiteral("mnuShareList"), QStringLiteral("Share")), &QAction::triggered, this,
            [this] { mnuShareList_Click(); });
    file->addSeparator();
    connect(addItem(file, QStringLiteral("mnuExit"), QStringLiteral("Exit")), &QAction::triggered, this,
            [this] { mnuExit_Click(); });

    QMenu* edit = menu(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    connect(addItem(edit, QStringLiteral("mnuCopyURL"), QStringLiteral("Copy URL"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, [this] { mnuCopyURL_Click(); });
    edit->addSeparator();
    connect(addItem(edit, QStringLiteral("mnuAdd"), QStringLiteral("Add..."), QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, [this] { mnuAdd_Click(); });
    connect(addItem(edit, QStringLiteral("mnuName_0"), QStringLiteral("Edit Name..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] { mnuName_Click(0); });
    connect(addItem(edit, QStringLiteral("mnuName_1"), QStringLiteral("Edit URL..."), QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, [this] { mnuName_Click(1); });
    connect(addItem(edit, QStringLiteral("mnuMove"), QStringLiteral("Move Up/Down")), &QAction::triggered, this,
            [this] { mnuMove_Click(); });
    edit->addSeparator();
    // Del is this item's shortcut alone; the list does not handle the key as well, so one press
    // deletes one entry.
    connect(addItem(edit, QStringLiteral("mnuDelete"), QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete)),
            &QAction::triggered, this, [this] { mnuDelete_Click(); });

    QMenu* help = menu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    connect(addItem(help, QStringLiteral("mnuHelp2"), QStringLiteral("Help"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] { mnuHelp2_Click(); });

    // The interior, 4050 x 5205 twips below the menu bar.
    auto* interior = new QWidget(this);
    interior->setObjectName(QStringLiteral("frmDownloadInterior"));
    interior->setFixedSize(tw(0, 0, 4050, 5205).size());
    TabStrip1 = new QTabBar(interior);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Plugins"));
    TabStrip1->addTab(QStringLiteral("PSP Tubes"));
    TabStrip1->setExpanding(false);
    TabStrip1->setGeometry(tw(96, 96, 3852, 360));
    List1 = new QListWidget(interior);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(tw(96, 480, 3852, 4155));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Label2 = new QLabel(interior);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(tw(96, 4896, 3852, 204));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setCursor(Qt::SizeAllCursor);
    Label2->installEventFilter(this);
    List1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(interior);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { mnuConnect_Click(); });

    // Form_Load
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    LoadLinks(linkFilePath(1));
    adjustSize();
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    }
}

void frmDownload::LoadLinks(const QString& sFile) {
    // A tab whose file is missing shows an empty list: keeping the other tab's entries would
    // show them under the wrong name and a later save would write them into the wrong file.
    const std::vector<LinkEntry> entries = readLinkFile(sFile).value_or(std::vector<LinkEntry>{});
    const bool blocked = List1->blockSignals(true);
    List1->clear();
    LinkNames.clear();
    LinkURLs.clear();
    for (const LinkEntry& e : entries) {
        LinkNames << e.name;
        LinkURLs << e.url;
        List1->addItem(e.name);
    }
    List1->blockSignals(blocked);
    // What was just read is what the file holds: nothing to save.
    LinksChanged = false;
    selectRow(LinkNames.isEmpty() ? -1 : 0);
    List1->setFocus();
}

bool frmDownload::SaveLinks(int Casy) {
    const int answer = services_.messages->show(MessageRequest{
        QString(), QStringLiteral("Do you want to save the changes in the ") + listName(Casy) + QStringLiteral(" List ?"),
        Icon::Question, Buttons::OKCancel, 1});
    if (answer != AnsOK) return false;
    std::vector<LinkEntry> entries;
    for (qsizetype i = 0; i < LinkNames.size(); ++i) entries.push_back({LinkNames.at(i), LinkURLs.value(i)});
    const QString path = linkFilePath(Casy);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = writeLinkFile(path, entries, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        // The changes stay marked, so the next save or close offers them again.
        services_.messages->show(QString(), QStringLiteral("The list could not be saved:\n\n") + path + u'\n' + error,
                                 Icon::Exclamation, Buttons::OK);
        return false;
    }
    LinksChanged = false;
    return true;
}

void frmDownload::TabStrip1_Click() {
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab == shownTab_) return;
    // The list on screen belongs to the tab shown until now; it is saved into that tab's file.
    if (LinksChanged) SaveLinks(shownTab_);
    shownTab_ = tab;
    LoadLinks(linkFilePath(tab));
}

void frmDownload::selectRow(int row) {
    List1->setCurrentRow(row);
    if (row < 0) List1->clearSelection();
    List1_Click();
}

void frmDownload::List1_Click() {
    const int row = List1->currentRow();
    Label2->setText(row >= 0 && row < LinkURLs.size() ? LinkURLs.at(row) : QString());
}

void frmDownload::mnuConnect_Click() {
    const int row = List1->currentRow();
    if (row < 0 || row >= LinkNames.size() || LinkNames.at(row).isEmpty()) return;
    if (hooks_.showUrl) hooks_.showUrl(LinkURLs.at(row));
}

void frmDownload::mnuSave_Click() { SaveLinks(shownTab_); }

void frmDownload::mnuShareList_Click() {
    services_.messages->show(QString(),
                             QStringLiteral("The URLs of this tab sheet are saved under\n\n") + linkFilePath(shownTab_),
                             Icon::Information, Buttons::OK);
}

void frmDownload::mnuExit_Click() { close(); }

void frmDownload::mnuCopyURL_Click() {
    const int row = List1->currentRow();
    if (row < 0 || row >= LinkURLs.size()) return;
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(LinkURLs.at(row));
}

std::optional<QString> frmDownload::ask(const QString& title, const QString& prompt, const QString& text) {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(text);
    // A question box of fixed size: its close box alone, and nothing to maximise.
    setTitleButtons(box, TitleButtons::Close);
    box.sizeHint(); // the box lays itself out only when first measured
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (services_.dialogs->exec(box) != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

bool frmDownload::storable(const QString& name, const QString& url) {
    const LinkEntry back = parseLinkLine(name + u';' + url);
    if (back.name == name.trimmed() && back.url == url.trimmed()) return true;
    services_.messages->show(QString(),
                             QStringLiteral("A name with \";\" can only be kept with an address that begins with "
                                            "its scheme, such as https://. The entry was not changed."),
                             Icon::Exclamation, Buttons::OK);
    return false;
}

void frmDownload::mnuAdd_Click() {
    const auto name = ask(QStringLiteral("Add item name"), QStringLiteral("Please enter the name of the new item:"));
    if (!name || name->isEmpty()) return;
    const auto url = ask(QStringLiteral("Add item URL"), QStringLiteral("Please enter the URL of the new entry:"));
    if (!url || url->isEmpty()) return;
    if (!storable(*name, *url)) return;
    LinkNames << *name;
    LinkURLs << *url;
    List1->addItem(*name);
    selectRow(static_cast<int>(LinkNames.size()) - 1);
    LinksChanged = true;
}

void frmDownload::mnuName_Click(int index) {
    const int row = List1->currentRow();
    if (row < 0 || row >= LinkNames.size()) return;
    // Both items ask with the same prompt.
    const QString current = index == 0 ? LinkNames.at(row) : LinkURLs.at(row);
    const auto answer = ask(QStringLiteral("Edit item"), QStringLiteral("Please enter a new name."), current);
    if (!answer || answer->isEmpty()) return;
    if (!storable(index == 0 ? *answer : LinkNames.at(row), index == 0 ? LinkURLs.at(row) : *answer)) return;
    if (index == 0) {
        LinkNames[row] = *answer;
        List1->item(row)->setText(*answer);
    } else {
        LinkURLs[row] = *answer;
        List1_Click();
    }
    LinksChanged = true;
}

void frmDownload::MoveItem(bool up) {
    const int row = List1->currentRow();
    const int to = up ? row - 1 : row + 1;
    if (row < 0 || to < 0 || to >= LinkNames.size()) return;
    LinkNames.swapItemsAt(row, to);
    LinkURLs.swapItemsAt(row, to);
    const bool blocked = List1->blockSignals(true);
    List1->item(row)->setText(LinkNames.at(row));
    List1->item(to)->setText(LinkNames.at(to));
    List1->blockSignals(blocked);
    selectRow(to);
    List1->setFocus();
    LinksChanged = true;
}

void frmDownload::mnuMove_Click() {
    services_.messages->show(QString(), QStringLiteral("Use the Alt + Cursor keys to move the entries!"),
                             Icon::Information, Buttons::OK);
}

void frmDownload::mnuDelete_Click() {
    const int row = List1->currentRow();
    if (row < 0 || row >= LinkNames.size()) return;
    LinkNames.removeAt(row);
    LinkURLs.removeAt(row);
    const bool blocked = List1->blockSignals(true);
    delete List1->takeItem(row);
    List1->blockSignals(blocked);
    selectRow(row < LinkNames.size() ? row : -1);
    LinksChanged = true;
}

void frmDownload::mnuHelp2_Click() {
    if (hooks_.showHelp) hooks_.showHelp(QStringLiteral("menu_View.htm"));
}

void frmDownload::closeEvent(QCloseEvent* event) {
    // Closing goes on whatever the answer.
    if (LinksChanged) SaveLinks(shownTab_);
    event->accept();
}

bool frmDownload::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool altAlone = (key->modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier)) ==
                              Qt::AltModifier;
        if (altAlone && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveItem(key->key() == Qt::Key_Up);
            return true;
        }
    }
    if (watched == Label2 && drag->handleMouseEvent(event)) return true;
    return QWidget::eventFilter(watched, event);
}

frmDownload* showLinksWindow(QWidget* mainWindow, const Services& services, LinkWindowHooks hooks) {
    frmDownload* w = mainWindow ? mainWindow->findChild<frmDownload*>(QStringLiteral("frmDownload"),
                                                                      Qt::FindDirectChildrenOnly)
                                : nullptr;
    if (!w) w = new frmDownload(services, std::move(hooks), mainWindow);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace quorvane
