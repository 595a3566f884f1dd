/*
 * Keeps a catalogue of plug-in files for each of two panes and fills it by scanning the pane's
 * folder on a worker thread. SSTab1_Click decides whether the rows at hand still serve or
 * startScan must run; the worker then posts batches to addRows and, last, a call to finishScan,
 * which joins it and shows the lists. Rows, categories and flags are touched on the window thread
 * only, while the worker shares the Run and cache_. Cancelling merely raises a flag, so a pane
 * stays busy until finishScan has run.
 */
#include "catalogue/plugincatalogue.h"

#include "browser/panes.h"
#include "core/cp1252.h"
#include "platform/clock.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"
#include "program/appstate.h"
#include "program/statusline.h"
#include "scan/name_pattern.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QTabBar>
#include <QTimer>

#include <atomic>
#include <set>

namespace quorvane {

namespace {

// The status line is brought up to date this often while a scan runs.
constexpr int kProgressMs = 50;

QString fromText(const std::string& cp1252) { return QString::fromStdString(cp1252::toUtf8(cp1252)); }

} // namespace

// The sizes are compared first so that the loop can index both lists. Order counts: the same types
// in another order make different settings.
bool CatalogueSettings::operator==(const CatalogueSettings& o) const {
    if (scanSubDirs != o.scanSubDirs || includeSourceFiles != o.includeSourceFiles || plugTypePattern != o.plugTypePattern ||
        types.size() != o.types.size())
        return false;
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].label != o.types[i].label || types[i].ending != o.types[i].ending ||
            types[i].nameSource != o.types[i].nameSource)
            return false;
    return true;
}

// One scan on its worker thread. The window thread owns it; the worker only reads the job and
// writes the progress and the cancel flag's observers.
struct PluginCatalogue::Run {
    scan::ScanJob job;
    // Atomic because the window thread sets it while the worker is running.
    std::atomic<bool> cancel{false};
    // Read and written on the window thread only, so it needs no atomic. It is kept apart from
    // cancel, which the destructor also sets.
    bool cancelledByUser = false;
    scan::ScanProgress progress;
    qint64 startMs = 0;
    // Must be joined before the Run is destroyed: destroying a joinable std::thread ends the
    // program.
    std::thread worker;
};

// The two dialog links share one name, so a single entry can stand for either or both.
QStringList PluginCatalogue::Links::unwired() const {
    QStringList names;
    if (!panes) names << QStringLiteral("catalogue: panes");
    if (!state) names << QStringLiteral("catalogue: state");
    if (!status) names << QStringLiteral("catalogue: status line");
    if (!messages) names << QStringLiteral("catalogue: message box");
    if (!clock) names << QStringLiteral("catalogue: clock");
    if (!settings) names << QStringLiteral("catalogue: settings");
    if (!chooseCategory) names << QStringLiteral("catalogue: category dialog");
    if (!messageFont) names << QStringLiteral("catalogue: message font");
    if (!dialogParent || !dialogs) names << QStringLiteral("catalogue: dialogs");
    if (!passivePaneFolder) names << QStringLiteral("catalogue: PassivePaneFolder");
    if (!choosePassiveFolder) names << QStringLiteral("catalogue: folder chooser");
    if (!showHelp) names << QStringLiteral("catalogue: help");
    return names;
}

PluginCatalogue::PluginCatalogue(QObject* parent) : PluginCatalogue(Links(), parent) {}

PluginCatalogue::PluginCatalogue(Links links, QObject* parent)
    : QObject(parent), links_(std::move(links)), readers_(scan::defaultScanReaders()) {
    setObjectName(QStringLiteral("PluginCatalogue"));
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressMs);
    connect(progressTimer_, &QTimer::timeout, this, &PluginCatalogue::showProgress);
    // Installed on the application because Esc goes to whichever widget has the focus, not to this
    // object.
    qApp->installEventFilter(this);
}

PluginCatalogue::~PluginCatalogue() {
    qApp->removeEventFilter(this);
    // The workers use this object, its cache and their Run, so each must have ended before the
    // members go. Raising the flag before the join spares waiting for a whole walk.
    for (PaneCatalogue& c : panes_) {
        if (!c.run) continue;
        c.run->cancel = true;
        if (c.run->worker.joinable()) c.run->worker.join();
    }
}

// Rows count from 1, as in the list: row 1 is rows[0]. Row 0, a row past the end or an unknown
// pane gives an empty string.
QString PluginCatalogue::PluginPath(int pane, int row) const {
    if (pane < 0 || pane > 1) return {};
    const auto& rows = panes_[size_t(pane)].rows;
    if (row < 1 || row > int(rows.size())) return {};
    return fsDecode(rows[size_t(row - 1)].PluginPath);
}

bool PluginCatalogue::PluginViewValid(int pane) const { return pane >= 0 && pane < 2 && panes_[size_t(pane)].valid; }

bool PluginCatalogue::ScanBusy(int pane) const { return pane >= 0 && pane < 2 && panes_[size_t(pane)].busy; }

void PluginCatalogue::markStale(int pane) {
    if (pane >= 0 && pane < 2) panes_[size_t(pane)].valid = false;
}

// Judges by the last scan, not by the present settings: a folder below the root counts only if
// that scan went into subfolders. The pane number is not checked here.
bool PluginCatalogue::inScannedTree(int pane, const QString& folder) const {
    const PaneCatalogue& c = panes_[size_t(pane)];
    if (c.lastScannedPath.isEmpty()) return false;
    auto trimmed = [](QString f) {
        while (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
        return f;
    };
    const QString root = trimmed(c.lastScannedPath), f = trimmed(folder);
    if (f == root) return true;
    // The slash keeps siblings out: with root "/a/b" the stem is "/a/b/", which fits "/a/b/c" but
    // not "/a/bc". A root of "/" already ends in one, and a second would match nothing.
    const QString stem = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return c.scannedSubfolders && f.startsWith(stem);
}

void PluginCatalogue::invalidateFolder(const QString& folder) {
    for (int p = 0; p < 2; ++p) {
        if (!inScannedTree(p, folder)) continue;
        PaneCatalogue& c = panes_[size_t(p)];
        // Cleared before the click below, which would otherwise find the catalogue valid and only
        // move the focus. For a busy pane this mark is all that happens: the scan runs on, and the
        // next choice of the Plugin View scans again.
        c.valid = false;
        // A pane that shows its catalogue shows the folder as it is now, and the user keeps
        // their place in it.
        if (links_.state->ViewMode[size_t(p)] == 2 && !c.busy) {
            // Taken now because startScan empties the rows that placeOf reads. A place already
            // waiting is kept.
            if (!c.place) c.place = placeOf(p);
            SSTab1_Click(p, 2);
        }
    }
}

// Only marks the catalogue; the new scan waits until the Plugin View is chosen. Going back to the
// earlier settings does not make a stale catalogue valid again.
void PluginCatalogue::settingsChanged() {
    if (!links_.settings) return;
    const CatalogueSettings now = links_.settings();
    for (PaneCatalogue& c : panes_)
        if (!(c.scannedWith == now)) c.valid = false;
}

// Returns at once with the panes still busy; finishScan clears that once the worker's last call
// arrives.
void PluginCatalogue::cancelScans() {
    for (PaneCatalogue& c : panes_) {
        if (!c.busy || !c.run) continue;
        c.run->cancelledByUser = true;
        c.run->cancel = true;
    }
}

bool PluginCatalogue::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        (panes_[0].busy || panes_[1].busy)) {
        // Only Esc meant for the main window: a dialog's Esc closes the dialog.
        auto* w = qobject_cast<QWidget*>(watched);
        // The main window is found through pane 0's box; without panes the key passes on
        // untouched.
        const QWidget* main = links_.panes ? links_.panes->pane(0)->box->window() : nullptr;
        if (w && main && w->window() == main) {
            cancelScans();
            // The key is used up here, so the focused widget does not see it. With no scan
            // running, Esc goes its usual way.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PluginCatalogue::SSTab1_Click(int pane, int view) {
    if (pane < 0 || pane > 1) return;
    PaneCatalogue& c = panes_[size_t(pane)];
    // busy implies that run is set: startScan sets both and finishScan clears both, in each case
    // within one call on the window thread.
    if (c.busy) {
        // Another view of a pane being scanned: the scan stops. The Plugin View again: nothing.
        if (view != 2) {
            c.run->cancelledByUser = true;
            c.run->cancel = true;
        }
        return;
    }
    if (view != 2) return;
    // Shift held while the tab is chosen: only Filter Factory-made files.
    const bool onlyFF = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    Pane* pn = links_.panes->pane(pane);
    // Both must hold: the pane may have moved to another folder, or the same folder may have been
    // marked stale. Shift plays a part only when a scan does start.
    if (pn->folder() == c.lastScannedPath && c.valid) {
        pn->List2->setFocus();
        return;
    }
    startScan(pane, onlyFF);
}

void PluginCatalogue::startScan(int pane, bool onlyFF) {
    PaneCatalogue& c = panes_[size_t(pane)];
    Pane* pn = links_.panes->pane(pane);
    const CatalogueSettings settings = links_.settings ? links_.settings() : CatalogueSettings{};
    // Set at the start, not at the end, so that a markStale or invalidateFolder during the scan
    // outlasts it. finishScan never sets it to true.
    c.valid = true;
    c.lastScannedPath = pn->folder();
    c.scannedSubfolders = settings.scanSubDirs;
    c.scannedWith = settings;
    c.rows.clear();
    c.categories.clear();
    c.seen.clear();
    c.categoriesChanged = false;
    pn->setCategoryLines({});
    pn->setPluginLines({});
    pn->setPluginStatus(pn->folderPath());
    pn->List2->setFocus();
    c.busy = true;

    // Replaces the pane's Run, so no worker may still be using the old one; SSTab1_Click sees to
    // that by returning early while busy.
    c.run = std::make_unique<Run>();
    Run& run = *c.run;
    run.job.root = fsBytes(c.lastScannedPath);
    run.job.subfolders = settings.scanSubDirs;
    run.job.pattern = scan::scanPattern(settings.plugTypePattern, settings.includeSourceFiles);
    run.job.options.onlyFF = onlyFF;
    run.job.options.includeSources = settings.includeSourceFiles;
    run.job.options.types = settings.types;
    // A few files at a time: the time goes into opening files and small reads, which overlap.
    run.job.threads = scan::defaultScanThreads();
    run.startMs = links_.clock ? links_.clock->monotonicMs() : 0;
    // The worker gets its own copy, so setReaders during a scan affects only later scans.
    const scan::ScanReaders readers = readers_;
    // run is captured by reference and stays put on the heap until finishScan or the destructor
    // has joined the thread.
    run.worker = std::thread([this, pane, &run, readers] {
        const scan::ScanOutcome outcome = scan::scanFolder(
            run.job, readers, &cache_, run.cancel, run.progress, [this, pane](std::vector<scan::CatalogueRow>&& batch) {
                // Queued, so addRows runs on the window thread and the rows need no lock.
                QMetaObject::invokeMethod(
                    this, [this, pane, b = std::move(batch)]() mutable { addRows(pane, std::move(b)); },
                    Qt::QueuedConnection);
            });
        // Posted after the last batch to the same object, and queued calls arrive in order, so
        // finishScan finds all the rows in place.
        QMetaObject::invokeMethod(this, [this, pane, outcome] { finishScan(pane, outcome); }, Qt::QueuedConnection);
    });
    // One timer serves both panes; it may already be running for the other one.
    if (!progressTimer_->isActive()) progressTimer_->start();
}

void PluginCatalogue::addRows(int pane, std::vector<scan::CatalogueRow>&& batch) {
    PaneCatalogue& c = panes_[size_t(pane)];
    if (!c.busy) return;
    for (scan::CatalogueRow& r : batch) {
        // Categories compare exactly: two that differ in letter case are two lines.
        const QString category = fromText(r.PluginCategory);
        // Categories keep the order in which they first turn up, with seen as the quick lookup.
        // Rows of "Blur", "blur", "Blur" give two categories and three rows.
        if (!c.seen.contains(category)) {
            c.seen.insert(category);
            c.categories << category;
            c.categoriesChanged = true;
        }
        // Moved last, because the category above is read from the same row.
        c.rows.push_back(std::move(r));
    }
}

void PluginCatalogue::showProgress() {
    bool any = false;
    for (int p = 0; p < 2; ++p) {
        PaneCatalogue& c = panes_[size_t(p)];
        if (!c.busy || !c.run) continue;
        any = true;
        const int total = c.run->progress.total();
        if (links_.status && total > 0) links_.status->StatusDisplay(c.run->progress.done(), total, c.run->startMs);
        Pane* pn = links_.panes->pane(p);
        const std::string folder = c.run->progress.folder();
        if (!folder.empty()) pn->setPluginStatus(shownName(fsDecode(folder)));
        // The category lines are set again only after a new one came in, not at each tick. The
        // plug-in lines wait for showLists.
        if (c.categoriesChanged) {
            pn->setCategoryLines(c.categories);
            c.categoriesChanged = false;
        }
    }
    // The timer stops itself on the first tick that finds no pane busy, so finishScan need not
    // know about the other pane.
    if (!any) progressTimer_->stop();
}

void PluginCatalogue::finishScan(int pane, scan::ScanOutcome) {
    PaneCatalogue& c = panes_[size_t(pane)];
    if (!c.run) return;
    // Posting this call was the worker's last act, so the wait is short. It has to come before the
    // reset, which frees what the worker refers to.
    if (c.run->worker.joinable()) c.run->worker.join();
    // The user's word counts even when the walk had reached its end meanwhile.
    const bool cancelled = c.run->cancelledByUser;
    c.run.reset();
    c.busy = false;
    Pane* pn = links_.panes->pane(pane);
    if (links_.status) links_.status->StatusDisplayClear();
    const bool showing = links_.state->ViewMode[size_t(pane)] == 2;
    if (cancelled || c.rows.empty()) {
        // Nothing usable came of it, so choosing the Plugin View again scans anew, even in the
        // same folder.
        c.valid = false;
        c.place.reset();
        pn->setPluginStatus(pn->folderPath());
        if (cancelled) {
            // The rows were cut short by the user, not missing: say so, without a box.
            if (links_.status) links_.status->setStatusLabel(QStringLiteral("Scan cancelled"));
        } else if (links_.messages) {
            links_.messages->show(QString(),
                                  QStringLiteral("No plugins or other supported files were found in the current\r\n"
                                                 "folder. Please select another folder and try again."),
                                  Icon::Exclamation, Buttons::OK);
        }
        // Leaves the Plugin View only if the pane still shows it; a user who cancelled by choosing
        // another tab stays there.
        if (showing) pn->SSTab1->setCurrentIndex(0);
        Q_EMIT scanFinished(pane);
        return;
    }
    showLists(pane);
    Q_EMIT scanFinished(pane);
}

void PluginCatalogue::showLists(int pane) {
    PaneCatalogue& c = panes_[size_t(pane)];
    Pane* pn = links_.panes->pane(pane);
    pn->setCategoryLines(c.categories);
    c.categoriesChanged = false;
    pn->setPluginStatus(pn->folderPath());
    // Taken out as it is read, so a place serves one rescan and cannot come back in a later one.
    std::optional<Place> place = std::exchange(c.place, std::nullopt);
    if (place && restorePlace(pane, *place)) {
        // The place is back; the status line names its current plug-in.
    } else {
        // Selecting the first category fills the plug-in list (the category list's click).
        if (pn->currentCategory() < 0 || pn->selectedCategories().isEmpty()) pn->selectCategory(0);
        // The selection may have outlived the rescan: the plug-in list follows it either way.
        List2_Click(pane);
    }
    if (links_.state->ViewMode[size_t(pane)] == 2) pn->List2->setFocus();
}

// Lines are noted by path and name because row numbers may shift in a rescan. The name is needed
// too, since one file can have several rows.
PluginCatalogue::Place PluginCatalogue::placeOf(int pane) const {
    Place place;
    const Pane* pn = links_.panes->pane(pane);
    const auto& rows = panes_[size_t(pane)].rows;
    auto lineOf = [&rows](int row) -> std::optional<std::pair<std::string, std::string>> {
        if (row < 1 || row > int(rows.size())) return std::nullopt;
        return std::make_pair(rows[size_t(row - 1)].PluginPath, rows[size_t(row - 1)].PluginName);
    };
    place.categories = pn->selectedCategories();
    for (int row : pn->selectedPluginRows())
        if (auto line = lineOf(row)) place.selected.push_back(*line);
    place.current = lineOf(pn->currentPluginRow());
    return place;
}

// The order matters: the categories are selected first, List2_Click then fills the plug-in list
// from them, and only after that can its rows be selected.
bool PluginCatalogue::restorePlace(int pane, const Place& place) {
    PaneCatalogue& c = panes_[size_t(pane)];
    Pane* pn = links_.panes->pane(pane);
    QStringList categories;
    // Categories that are gone are left out; one survivor is enough to go on.
    for (const QString& name : place.categories)
        if (c.categories.contains(name)) categories << name;
    if (categories.isEmpty()) return false;
    pn->selectCategories(categories);
    List2_Click(pane);
    // Looked up, not searched: a place may hold every line of a large catalogue.
    const std::set<std::pair<std::string, std::string>> wanted(place.selected.begin(), place.selected.end());
    std::vector<int> selected;
    int current = 0;
    for (int row = 1; row <= int(c.rows.size()); ++row) {
        const scan::CatalogueRow& r = c.rows[size_t(row - 1)];
        const auto line = std::make_pair(r.PluginPath, r.PluginName);
        if (wanted.count(line)) selected.push_back(row);
        // The first matching row wins. If the line is gone, or there was none, current stays 0,
        // which is no row since they count from 1.
        if (current == 0 && place.current == line) current = row;
    }
    pn->selectPluginRows(selected, current);
    List3_Click(pane);
    return true;
}

} // namespace quorvane
