// The panes' refreshes and list events: opening what was double-clicked, keys, popup menus,
// renaming in place.
#include "browser/commandenabling.h"
#include "browser/fileopening.h"
#include "browser/panes.h"
#include "browser/saferename.h"
#include "ffformats/endings.h"

#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "program/appstate.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace quorvane {

// ---- refreshes ----------------------------------------------------------------------------------

bool Panes::sameFolder() const {
    // This system's rule: folders differing in case are different folders.
    return pane(0)->folder() == pane(1)->folder();
}

// A pane number outside 0 and 1 is ignored here and in the two refreshes below. As the panes are
// numbered 0 and 1, 1 - p names the other one.
void Panes::RefreshFile1(int p) {
    if (p < 0 || p > 1) return;
    // Compared before either reload, so the choice rests on the folders as they stood when the
    // refresh was asked for.
    const bool same = sameFolder();
    pane(p)->reload(true);
    if (same) pane(1 - p)->reload(true);
}

void Panes::RefreshFile1C(int p) {
    if (p < 0 || p > 1) return;
    const bool same = sameFolder();
    // With p = 0, pane 1 is read first and pane 0 follows only if both showed one folder.
    pane(1 - p)->reload(true);
    if (same) pane(p)->reload(true);
}

void Panes::RefreshBoth(int p) {
    if (p < 0 || p > 1) return;
    pane(p)->reload(true);
    pane(1 - p)->reload(true);
}

// View mode 1 rereads the folder, and with it the other pane if that shows the same one. Modes 2
// and 3 run the tab's own handler again; other values do nothing.
void Panes::mnuRefresh_Click() {
    const int p = state_.Switchy;
    switch (state_.ViewMode.at(static_cast<size_t>(p))) {
    case 1:
        RefreshFile1(p);
        break;
    case 2:
        // The mark has to be set before the tab handler runs, so that the handler already finds
        // it.
        links.catalogue->markStale(p);
        SSTab1_Click(p);
        break;
    case 3:
        SSTab1_Click(p);
        break;
    default:
        break;
    }
}

void Panes::Image4_Click(int p) {
    if (p < 0 || p > 1) return;
    pane(1 - p)->setFolder(pane(p)->folder());
    // Once the other pane has taken over the folder, both show the same one, so this reloads both:
    // for p = 0 first pane 1, then pane 0.
    RefreshFile1C(p);
}

void Panes::Image2_Click(int p) {
    if (p != state_.Switchy) Switchit(p);
    // Kept because the menu entry's handler gets only an index: this tells it which pane the
    // chosen mode is for.
    fileViewMenuPane_ = p;
    const int mode = pane(p)->DetermineFileViewMode();
    const QList<QAction*> entries = mnuFileViewMenu->actions();
    // The mode number is the entry's position in the menu, so the order of the entries must match
    // the numbering of the modes. A mode without an entry leaves all of them unchecked.
    for (int i = 0; i < entries.size(); ++i) entries[i]->setChecked(i == mode);
    // Right-aligned under the button.
    QToolButton* b = pane(p)->Image2;
    // The button's bottom right corner on the screen. With the corner at x = 500 and a menu 180
    // wide, the menu starts at x = 320. The size hint is used because a menu that has not been
    // shown yet has no final size.
    const QPoint corner = b->mapToGlobal(QPoint(b->width(), b->height()));
    mnuFileViewMenu->popup(corner - QPoint(mnuFileViewMenu->sizeHint().width(), 0));
}

// ---- opening files ------------------------------------------------------------------------------

bool Panes::refuseRawName(const QString& path, const QString& done) {
    // Other names return false without a message, so callers can test this first and simply go on.
    if (!hasRawBytes(path)) return false;
    messages_.show(QStringLiteral("Open"), notUtf8Refusal(path, done), Icon::Exclamation);
    return true;
}

// The file's ending picks the target, and the desktop is the fallback when the picture viewer or
// the text editor declines the file. A plug-in source goes through openPlugin, which has its own
// fallback.
void Panes::openFile(int p, const QString& path) {
    if (p < 0 || p > 1) return;
    // The editors, the Picture Editor and the desktop open files by their names as text.
    if (refuseRawName(path, QStringLiteral("opened"))) return;
    IDesktop* desktop = links.services ? links.services->desktop : nullptr;
    const QString name = QFileInfo(path).fileName();
    // Captures by reference, which holds because it is called only while openFile runs. The inner
    // callback may come later and therefore copies p and file. Without a desktop service nothing
    // happens.
    auto toDesktop = [&](const QString& file) {
        if (!desktop) return;
        // An empty name means the pane's folder is being opened, and for a folder no program is
        // asked for.
        if (name.isEmpty()) {
            desktop->openFile(file);
            return;
        }
        // The desktop may find that it has no program for the file only after it took it: a
        // program is asked for then as well.
        if (!desktop->openFile(file, [this, p, file](const QString&) { openWith(p, file); })) openWith(p, file);
    };
    // A path ending in a slash has no file name either and is treated like an empty one: the
    // pane's folder is opened, not the path.
    if (name.isEmpty() || path.endsWith(QLatin1Char('/'))) {
        // Nothing chosen: the desktop opens the pane's folder itself.
        toDesktop(pane(p)->folder());
        return;
    }
    // A picture the Picture Editor cannot open goes to the desktop.
    auto orDesktop = [&](bool shown) {
        if (!shown) toDesktop(path);
    };
    switch (openTargetFor(name, links.settings->plugTypeEndings())) {
    case OpenTarget::Picture: orDesktop(links.pictures->LoadintoPicView(path)); break;
    // The button's handler is given no path: it works on the active pane's selection.
    case OpenTarget::Convert: Command1_Click(0); break;
    case OpenTarget::Editor: openPlugin(path); break;
    // Once the editor has taken the file, a preview still waiting on the timer is dropped.
    case OpenTarget::TextSource:
        if (!links.editor->openTextSource(path)) toDesktop(path);
        else links.pictures->stopPreviewTimer();
        break;
    case OpenTarget::PluginInfo: links.catalogue->cmd_PlugInInformation(path); break;
    case OpenTarget::Program:
        if (links.settings->appsAutoAdd()) links.settings->addApp(path);
        toDesktop(path); // never run directly: the desktop decides what opens it
        break;
    case OpenTarget::Desktop: toDesktop(path); break;
    }
}

void Panes::openPlugin(const QString& path) {
    // Stopped before the name is checked, so a waiting preview is dropped even when the file is
    // then refused.
    links.pictures->stopPreviewTimer();
    if (refuseRawName(path, QStringLiteral("opened"))) return;
    // What the readers do not take as a filter gets the information box, and nothing else.
    if (!links.editor->LoadintoFFEditor(path, false)) links.catalogue->cmd_PlugInInformation(path);
}

void Panes::openWith(int p, const QString& path) {
    if (!links.services || !links.services->dialogs || !links.services->desktop) return;
    FileDialogRequest request;
    request.title = QStringLiteral("Open With");
    request.folder = QStringLiteral("/usr/bin");
    request.filters = {QStringLiteral("Programs (*)")};
    const QString program = links.services->dialogs->openFile(pane(p)->box->window(), request);
    // An empty answer means the dialog was cancelled: nothing is started.
    if (program.isEmpty()) return;
    // The file is one argument of the chosen program; no shell sees it.
    links.services->desktop->launch(program, {path}, pane(p)->folder());
}

// The result is null when neither place has such a menu, so callers must test it before popping it
// up.
QMenu* Panes::foldersMenu() const {
    if (QMenu* m = links.window->foldersMenu()) return m;
    // The main window's own "Folders" menu, when the panes sit in it.
    return pane(0)->box->window()->findChild<QMenu*>(QStringLiteral("mnuDirs"));
}

// ---- clicks ------------------------------------------------------------------------------------

void Panes::File1_Click(int p) {
    // Each click first drops the preview still waiting, even if the new click starts none.
    links.pictures->stopPreviewTimer();
    const QModelIndex current = pane(p)->File1->currentIndex();
    if (!current.isValid() || !links.pictures->previewOn()) return;
    const QString path = pane(p)->folderPath() + current.data(NameRole).toString();
    if (path == lastPreviewClassic_ || hasRawBytes(path)) return;
    // Remembered only when a preview is really started. The detailed list keeps its own last path,
    // so the same file can be previewed once from each kind of list.
    lastPreviewClassic_ = path;
    links.pictures->startPreviewTimer(path);
}

void Panes::ListView1_ItemClick(int p, int row) {
    Pane* pn = pane(p);
    // The bounds are tested first because kind() may only be asked about an existing row. Parent
    // and folder rows have no preview.
    if (row < 0 || row >= pn->model()->rowCount() || pn->model()->kind(row) != RowKind::File) return;
    if (!links.pictures->previewOn()) return;
    const QString path = pn->folderPath() + pn->model()->name(row);
    // Clicking a, a, b starts the timer twice: the second click on a finds its path already
    // remembered.
    if (path == lastPreviewList_ || hasRawBytes(path)) return; // the preview reads files by their names as text
    lastPreviewList_ = path;
    links.pictures->startPreviewTimer(path);
}

// ---- keys and popup menus -----------------------------------------------------------------------

void Panes::ListView1_KeyDown(int p, QKeyEvent* key) {
    Pane* pn = pane(p);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers() == Qt::AltModifier) {
        // A single selected file comes first, then a single folder. The parent row is left out
        // here, while plain Enter below accepts it.
        const QString item = pn->GetSingleItem();
        if (!item.isEmpty()) links.commands->showProperties(item);
        else if (const auto f = pn->GetSingleFolder(false)) links.commands->showProperties(*f);
        return;
    }
    if (enter && key->modifiers() == Qt::NoModifier) {
        if (const auto folder = pn->GetSingleFolder(true)) {
            pn->setFolder(*folder); // the parent row goes up without a remembered row
            return;
        }
        const QString item = pn->GetSingleItem();
        // The test matters: openFile takes an empty path as a request to open the pane's folder on
        // the desktop.
        if (!item.isEmpty()) openFile(p, item);
        return;
    }
    if (key->key() == Qt::Key_Backspace) pn->ListView1_Back();
}

void Panes::File1_KeyDown(int p, QKeyEvent* key) {
    Pane* pn = pane(p);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers() == Qt::NoModifier) {
        const QModelIndex current = pn->File1->currentIndex();
        // Without a current line the empty path is passed on purpose, and the desktop opens the
        // pane's folder.
        openFile(p, current.isValid() ? pn->folderPath() + current.data(NameRole).toString() : QString());
    } else if (enter && key->modifiers() == Qt::AltModifier) {
        const QString item = pn->GetSingleItem();
        links.commands->showProperties(item.isEmpty() ? pn->folderPath() : item);
    } else if (key->key() == Qt::Key_Backspace) {
        pn->Dir1_Back();
    }
}

void Panes::showListMenu(int p, const QPoint& globalPos, bool onFolderRow) {
    if (p != state_.Switchy) return; // only the active pane's lists offer menus
    if (onFolderRow) {
        if (QMenu* m = foldersMenu()) m->popup(globalPos);
        return;
    }
    QMenu* m = items_.commandsMenu;
    if (!m) return;
    // Narrows the items to those that suit the selected files before the menu is seen.
    SwitchCommandItems(false);
    // Afterwards every item the view allows is back for the keyboard shortcuts.
    connect(m, &QMenu::aboutToHide, this, [this] { SwitchCommandItems(true); }, Qt::SingleShotConnection);
    // popup() returns at once, so the items are restored when the menu hides and not after this
    // call. The connection serves one hiding only; otherwise each popup would add another.
    m->popup(globalPos);
}

// ---- in-place rename ----------------------------------------------------------------------------

bool Panes::renameRow(int p, int row, const QString& newText) {
    Pane* pn = pane(p);
    FileListModel* model = pn->model();
    // A second rename is refused until the first one's reread is done, and the parent row can't be
    // renamed.
    if (RenameActive || row < 0 || row >= model->rowCount() || model->kind(row) == RowKind::Parent) return false;
    RenameActive = true;
    const bool folder = model->kind(row) == RowKind::Folder;
    const QString oldName = model->name(row);
    // Folder names lose blanks at either end; file names are taken as typed.
    const QString newName = folder ? newText.trimmed() : newText;
    // The first try never overwrites. Only an OK to the question below repeats it with overwriting
    // allowed.
    RenameResult r = renameEntry(pn->folder(), oldName, newName, false);
    if (r.outcome == RenameOutcome::TargetExists) {
        const int answer = messages_.show(QStringLiteral("Overwrite?"), QStringLiteral("Overwrite ") + newName + QStringLiteral(" ?"),
                                          Icon::Exclamation, Buttons::OKCancel);
        // Cancel becomes Unchanged, which shows no error and returns false, so the row keeps its
        // old name.
        r = answer == AnsOK ? renameEntry(pn->folder(), oldName, newName, true) : RenameResult{RenameOutcome::Unchanged, {}};
    }
    // Also covers a failure of the second, overwriting try, since r then holds that result.
    if (r.outcome == RenameOutcome::InvalidName || r.outcome == RenameOutcome::Failed)
        messages_.show(QStringLiteral("Rename"), r.error, Icon::Critical, Buttons::OK);
    if (r.outcome != RenameOutcome::Renamed) {
        RenameActive = false;
        return false;
    }
    // A plug-in renamed, or a file renamed into one, changes what the Plugin View lists here.
    const QStringList types = links.settings->plugTypeEndings();
    auto listable = [&types](const QString& name) {
        if (ff::isPluginFile(ff::ffEnding(name.toStdString()))) return true;
        return std::any_of(types.begin(), types.end(), [&name](const QString& t) { return endsWithPlugType(name, t); });
    };
    // Both names count: a plug-in renamed to something else must leave the Plugin View, and a file
    // that becomes one must appear there.
    if (!folder && (listable(oldName) || listable(newName))) links.catalogue->invalidateFolder(pn->folder());
    // The lists are read again once the editor has closed; the renamed row stays selected.
    QTimer::singleShot(0, this, [this, p, newName, folder] {
        RefreshFile1(p);
        Pane* pn = pane(p);
        // The row is looked up again because the new name may have moved it. If it isn't found,
        // nothing is selected here.
        const int r = pn->model()->findRow(folder ? RowKind::Folder : RowKind::File, newName);
        if (r >= 0) pn->selectRow(r);
        // Cleared last, so the lists ignore keys until they have been reread.
        RenameActive = false;
    });
    return true;
}

// ---- wiring -------------------------------------------------------------------------------------

void Panes::wirePane(int p) {
    Pane* pn = pane(p);
    connect(pn, &Pane::fileOpened, this, [this, p](const QString& path) { openFile(p, path); });
    connect(pn, &Pane::foldersMenuRequested, this, [this, p](const QPoint& at) {
        if (p != state_.Switchy) Switchit(p);
        if (QMenu* m = foldersMenu()) m->popup(at);
    });
    connect(pn->Image4, &QToolButton::clicked, this, [this, p] { Image4_Click(p); });
    connect(pn->Image2, &QToolButton::clicked, this, [this, p] { Image2_Click(p); });
    // The casts give the braced list one element type, so both views share the same wiring.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(pn->ListView1->details()),
                                 static_cast<QAbstractItemView*>(pn->ListView1->icons())}) {
        connect(v, &QAbstractItemView::doubleClicked, this, [pn](const QModelIndex& i) { pn->ListView1_Open(i.row()); });
        connect(v, &QAbstractItemView::clicked, this, [this, p](const QModelIndex& i) { ListView1_ItemClick(p, i.row()); });
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this, [this, p, v](const QPoint& pos) {
            const QModelIndex i = v->indexAt(pos);
            // The parent row counts as a folder row. Empty space has no valid index and gets the
            // Commands menu.
            const bool folderRow = i.isValid() && pane(p)->model()->kind(i.row()) != RowKind::File;
            showListMenu(p, v->viewport()->mapToGlobal(pos), folderRow);
        });
    }
    connect(pn->File1, &QAbstractItemView::clicked, this, [this, p](const QModelIndex&) { File1_Click(p); });
    connect(pn->File1, &QAbstractItemView::doubleClicked, this, [this, p, pn](const QModelIndex& i) {
        openFile(p, pn->folderPath() + i.data(NameRole).toString());
    });
    pn->File1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pn->File1, &QWidget::customContextMenuRequested, this, [this, p, pn](const QPoint& pos) {
        // The pane is made active first, because showListMenu ignores a pane that isn't.
        if (p != state_.Switchy) Switchit(p);
        showListMenu(p, pn->File1->viewport()->mapToGlobal(pos), false);
    });
    // Edits made in the model reach the disk through renameRow, whose false result keeps the old
    // text.
    pn->model()->renamer = [this, p](int row, const QString& text) { return renameRow(p, row, text); };
}

} // namespace quorvane
