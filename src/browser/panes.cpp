#include "browser/panes.h"

#include "browser/filelistview.h"
#include "platform/messagebox.h"
#include "program/appstate.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTabBar>
#include <QTreeView>

namespace quorvane {

namespace {

// Whether a list has a name editor open (its state is not public).
struct EditingProbe : QAbstractItemView {
    static bool editing(const QAbstractItemView* v) { return (v->*(&EditingProbe::state))() == EditingState; }
};
bool isEditing(const QAbstractItemView* v) { return EditingProbe::editing(v); }

} // namespace

Panes::Panes(AppState& state, IMessageBox& messages, QWidget* parent)
    : QObject(parent), state_(state), messages_(messages) {
    setObjectName(QStringLiteral("Panes"));
    for (int p = 0; p < 2; ++p) {
        Pane* pn = new Pane(p, parent, state_, links);
        panes_[static_cast<size_t>(p)] = pn;
        // A pane becomes active when one of these controls takes the focus or the mouse.
        const QList<QWidget*> controls = {pn->SSTab1, pn->Drive1, pn->Combo1, pn->Combo1->lineEdit(), pn->Dir1,
                                          pn->File1, pn->ListView1->details(), pn->ListView1->icons(), pn->List2,
                                          pn->List3, pn->Label6};
        for (QWidget* w : controls) {
            activators_.insert(w);
            w->installEventFilter(this);
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                activators_.insert(area->viewport());
                area->viewport()->installEventFilter(this);
            }
        }
        // A tab strip that takes a click takes the focus too, as the pane's other controls do.
        pn->SSTab1->setFocusPolicy(Qt::StrongFocus);
        connect(pn->SSTab1, &QTabBar::currentChanged, this, [this, p](int) { SSTab1_Click(p); });
        wirePane(p);
        wireDrag(p);
        wirePluginLists(p);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const int p = paneOf(now);
        if (p >= 0 && p != state_.Switchy) Switchit(p);
    });

    mnuFileViewMenu = new QMenu(QStringLiteral("FileView"), parent);
    mnuFileViewMenu->setObjectName(QStringLiteral("mnuFileViewMenu"));
    auto* group = new QActionGroup(mnuFileViewMenu);
    const char* entries[] = {"Large Icons", "Small Icons", "List", "Details", "Classic"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = mnuFileViewMenu->addAction(QString::fromLatin1(entries[i]));
        a->setObjectName(QStringLiteral("mnuFileViewMode_%1").arg(i));
        a->setCheckable(true);
        a->setChecked(i == 3);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuFileViewMode_Click(i); });
    }
}

Panes::~Panes() = default;

int Panes::paneOf(const QObject* widget) const {
    // The widget itself or one of its parents must be a control that activates its pane.
    for (const QObject* w = widget; w; w = w->parent()) {
        if (activators_.contains(w)) {
            for (int p = 0; p < 2; ++p)
                if (pane(p)->box->isAncestorOf(qobject_cast<const QWidget*>(w))) return p;
            return -1;
        }
    }
    return -1;
}

bool Panes::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (pluginDragEvent(watched, event) || dragEvent(watched, event)) return true;
        break;
    case QEvent::MouseButtonPress:
        pluginDragEvent(watched, event);
        dragEvent(watched, event);
        break;
    case QEvent::FocusOut: {
        // A plug-in list whose focus went to another control has no lines on their way any
        // more; a window or a menu coming to the front takes nothing from it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            for (int p = 0; p < 2; ++p)
                if (watched == pane(p)->List3) links.catalogue->setPluginDragActive(false);
        break;
    }
    default:
        break;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const int p = paneOf(watched);
        if (p >= 0 && p != state_.Switchy) Switchit(p);
    } else if (event->type() == QEvent::KeyPress) {
        const int p = paneOf(watched);
        if (p < 0) return QObject::eventFilter(watched, event);
        Pane* pn = pane(p);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool handled = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Backspace;
        if (watched == pn->ListView1->details() || watched == pn->ListView1->icons()) {
            if (RenameActive) return true; // a rename is being applied: keys wait
            // Enter that closes a name editor belongs to the editor, not to the list.
            if (isEditing(static_cast<QAbstractItemView*>(watched)))
                return QObject::eventFilter(watched, event);
            if (handled) {
                ListView1_KeyDown(p, key);
                return true;
            }
        } else if (watched == pn->File1 && handled) {
            File1_KeyDown(p, key);
            return true;
        } else if (watched == pn->List3 && handled) {
            List3_KeyDown(p, key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Panes::attachCommands(CommandItems items) {
    items_ = std::move(items);
    for (int i = 0; i < 6; ++i)
        if (QAbstractButton* b = items_.buttons[static_cast<size_t>(i)])
            connect(b, &QAbstractButton::clicked, this, [this, i] { Command1_Click(i); });
    if (!items_.action) return;
    auto hook = [&](const char* name, auto slot) {
        if (QAction* a = items_.action(QString::fromLatin1(name))) connect(a, &QAction::triggered, this, slot);
    };
    hook("mnuConvert", [this] { Command1_Click(0); });
    hook("mnuBrowser", [this] { Command1_Click(1); });
    hook("mnuBatchProcessing", [this] { Command1_Click(2); });
    hook("mnuFileview", [this] { mnuFileview_Click(); });
    hook("mnuFflview", [this] { mnuFflview_Click(); });
    hook("mnuRefresh", [this] { mnuRefresh_Click(); });
    if (items_.commandsMenu) {
        // Opening the Commands menu: first everything the view allows, then narrowed to the
        // kinds of the selected files.
        connect(items_.commandsMenu, &QMenu::aboutToShow, this, [this] {
            SwitchCommandItems(true);
            SwitchCommandItems(false);
        });
    }
}

void Panes::apply(const std::vector<ItemState>& items) {
    for (const ItemState& item : items) {
        if (item.name.startsWith(QLatin1String("Command1_"))) {
            const int i = item.name.mid(9).toInt();
            if (QAbstractButton* b = i >= 0 && i < 6 ? items_.buttons[static_cast<size_t>(i)] : nullptr)
                b->setEnabled(item.enabled);
        } else if (QAction* a = items_.action ? items_.action(item.name) : nullptr) {
            a->setEnabled(item.enabled);
        }
    }
}

void Panes::Switchit(int valy) {
    if (valy < 0 || valy > 1) return;
    state_.Switchy = valy;
    // The process's current folder is left alone: every path here is built from a pane's own
    // folder, and the command line's relative path is taken from the folder the user started in.
    pane(1 - valy)->setActiveColours(false);
    pane(valy)->setActiveColours(true);
    apply(switchitItems(state_.ViewMode.at(static_cast<size_t>(valy))));
    Q_EMIT switched(valy);
}

void Panes::SwitchCommandItems(bool state) {
    const int p = state_.Switchy;
    const QStringList endings = links.settings->plugTypeEndings();
    const std::optional<SelectionFlags> flags =
        selectionFlags(state, state_.ViewMode.at(static_cast<size_t>(p)), GetSelectedItems(p), endings);
    if (flags) apply(selectionItems(*flags));
}

void Panes::Command1_Click(int index) {
    const int p = state_.Switchy;
    switch (index) {
    case 0:
        if (GetSelectedItems(p).isEmpty() && state_.ViewMode.at(static_cast<size_t>(p)) != 3) {
            messages_.show(QStringLiteral("Attention"), QStringLiteral("Please select one or more files."),
                           Icon::Exclamation, Buttons::OK);
        } else {
            links.window->showConvertWindow();
        }
        break;
    case 3:
        links.catalogue->cmd_EnableDisable();
        break;
    case 4:
        links.catalogue->cmd_ChangeCategory();
        break;
    default: // "&Browse", "Ba&tch" and "Create FF&L" do nothing
        break;
    }
}

void Panes::SSTab1_Click(int p) {
    if (inTabClick_[static_cast<size_t>(p)]) return;
    inTabClick_[static_cast<size_t>(p)] = true;
    Pane* pn = pane(p);
    const int view = std::clamp(pn->SSTab1->currentIndex(), 0, 2) + 1;
    state_.ViewMode[static_cast<size_t>(p)] = view;
    const int active = state_.Switchy;
    pn->showViewFrame(view - 1);
    // Hiding the view that held the focus passes the focus along, through the other pane's list,
    // whose focus handler makes that pane active: the change of view must not hand it over.
    if (state_.Switchy != active) Switchit(active);
    if (view == 1) {
        if (pn->listShown()) pn->ListView1->setFocus();
        Switchit(p);
    } else if (view == 2) {
        Switchit(p);
    }
    links.catalogue->SSTab1_Click(p, view);
    inTabClick_[static_cast<size_t>(p)] = false;
}

void Panes::mnuFileViewMode_Click(int index) {
    // The menu belongs to the button that opened it. While it was open the keyboard may have
    // gone back to another pane's list (a menu closed by keys gives it back before the entry
    // runs), so the active pane is not the one to ask.
    const int p = fileViewMenuPane_ >= 0 ? fileViewMenuPane_ : state_.Switchy;
    if (p != state_.Switchy) Switchit(p);
    pane(p)->mnuFileViewMode_Click(index);
}

void Panes::mnuFileview_Click() { pane(state_.Switchy)->SSTab1->setCurrentIndex(0); }

void Panes::mnuFilterview_Click() { pane(state_.Switchy)->SSTab1->setCurrentIndex(1); }

void Panes::mnuFflview_Click() { pane(state_.Switchy)->SSTab1->setCurrentIndex(2); }

void Panes::scaleColumns(QTreeView* view, double xs) {
    QHeaderView* h = view->header();
    auto it = columnWidths_.find(view);
    if (it == columnWidths_.end()) it = columnWidths_.insert(view, {double(h->sectionSize(0)), double(h->sectionSize(1)), double(h->sectionSize(2))});
    for (int c = 0; c < 3 && c < h->count(); ++c) {
        double& w = (*it)[static_cast<size_t>(c)];
        // A width the user changed by hand is taken as it is.
        if (qRound(w) != h->sectionSize(c)) w = h->sectionSize(c);
        w *= xs;
        h->resizeSection(c, qRound(w));
    }
}

void Panes::fitColumns(double xs) {
    const bool autoWidth = links.settings->autoColumnWidth();
    for (int p = 0; p < 2; ++p) {
        Pane* pn = pane(p);
        if (autoWidth) {
            if (pn->ListView1->mode() == FileListView::Details) Pane::LV_OptimalWidth(pn->ListView1->details());
            Pane::LV_OptimalWidth(pn->ListView2);
        } else {
            scaleColumns(pn->ListView1->details(), xs);
            scaleColumns(pn->ListView2, xs);
        }
    }
}

} // namespace quorvane
