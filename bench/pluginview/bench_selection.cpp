// How long the Plugin View takes to say which files are selected when every line of 100,000
// plug-in lines is: the query the context menu, the Commands menu and every command on the
// selection ask (Pane::GetSelectedItems), against the least any answer costs: reading each
// selected line's catalogue row and path into a list, in the same run over the same lines.
//
// The lines are those of 50,000 plug-in files with two filters each, sorted by filter name as
// the list shows them, so a file's two lines lie far apart and every path comes twice.
//
// Also Edit > "Toggle Select" on lists of 20,000 lines with a mixed selection (blocks of lines
// and single lines between them), in the Plugin View's plug-in list and in the File View's
// detailed list, against the least a change of the whole selection costs on the same list: the
// selection cleared and the list's own Select All (one range handed to the selection model).
#include "support/median_reporter.h"
#include "support/result.h"
#include "browser/listselection.h"
#include "browser/pane.h"
#include "program/appstate.h"
#include "program/catalogue.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTreeView>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;

// The catalogue's rows as the scan leaves them: paths in file-system bytes, decoded when asked.
class Rows final : public quorvane::IPluginCatalogue {
public:
    std::vector<std::string> paths; // row r (from 1) at r - 1
    QString PluginPath(int, int row) const override {
        if (row < 1 || row > int(paths.size())) return {};
        const std::string& s = paths[size_t(row - 1)];
        return QString::fromLocal8Bit(QByteArrayView(s.data(), qsizetype(s.size())));
    }
    bool PluginViewValid(int) const override { return true; }
    bool ScanBusy(int) const override { return false; }
    void SSTab1_Click(int, int) override {}
    void markStale(int) override {}
    void invalidateFolder(const QString&) override {}
    void cmd_EnableDisable() override {}
    void cmd_ChangeCategory() override {}
    bool cmd_PlugInInformation(const QString&) override { return false; }
};

struct Rig {
    quorvane::AppState app;
    quorvane::BrowserLinks links;
    Rows rows;
    QWidget parent;
    std::unique_ptr<quorvane::Pane> pane;

    Rig() {
        links.catalogue = &rows;
        pane = std::make_unique<quorvane::Pane>(0, &parent, app, links);
        QList<QPair<QString, int>> lines;
        lines.reserve(kLines);
        for (int r = 1; r <= kLines; ++r) {
            const int file = (r - 1) / 2;
            char path[96];
            std::snprintf(path, sizeof path, "/home/user/Plugins/Folder %03d/Plugin %05d.8bf", file % 400, file);
            rows.paths.emplace_back(path);
            // Filter names: a file's second filter sorts beside another file's first one.
            const int key = r % 2 ? file : (file * 7919) % (kLines / 2);
            lines.append({QStringLiteral("Filter %1%2").arg(key, 5, 10, QChar(u'0')).arg(r % 2 ? "" : " b"), r});
        }
        pane->setPluginLines(lines);
        app.ViewMode[0] = 2;
        pane->List3->selectAll();
    }
};

Rig* gRig = nullptr;

constexpr int kToggleLines = 20000;

// The selection a user may have made by Ctrl and Shift clicks: blocks of 100 lines every 400, and
// every third line between them.
bool mixedSelected(int row) { return (row / 100) % 4 == 0 || row % 3 == 0; }

void selectMixed(QAbstractItemView* list, const std::function<bool(int row)>& take) {
    QAbstractItemModel* model = list->model();
    std::vector<bool> selected(size_t(model->rowCount()), false);
    for (int r = 0; r < model->rowCount(); ++r) selected[size_t(r)] = take(r) && mixedSelected(r);
    QItemSelection runs;
    for (const quorvane::RowRun& run : quorvane::rowsSelectedAfter(selected, std::vector<bool>(selected.size(), false), false))
        runs.append(QItemSelectionRange(model->index(run.first, 0), model->index(run.last, model->columnCount() - 1)));
    list->selectionModel()->clearSelection();
    list->selectionModel()->select(runs, QItemSelectionModel::Select);
    list->selectionModel()->setCurrentIndex(model->index(model->rowCount() / 2, 0), QItemSelectionModel::NoUpdate);
}

// A Plugin View of 20,000 plug-in lines and a File View of 20,000 files (and a few folders, which
// the command leaves alone), each with the mixed selection.
struct ToggleRig {
    quorvane::AppState app;
    quorvane::BrowserLinks links;
    Rows rows;
    QWidget parent;
    std::unique_ptr<quorvane::Pane> plugins, files;

    ToggleRig() {
        links.catalogue = &rows;
        plugins = std::make_unique<quorvane::Pane>(0, &parent, app, links);
        QList<QPair<QString, int>> lines;
        for (int r = 1; r <= kToggleLines; ++r) {
            char path[64];
            std::snprintf(path, sizeof path, "/home/user/Plugins/Plugin %05d.8bf", r);
            rows.paths.emplace_back(path);
            lines.append({QStringLiteral("Filter %1").arg(r, 5, 10, QChar(u'0')), r});
        }
        plugins->setPluginLines(lines);
        selectMixed(plugins->List3, [](int) { return true; });

        files = std::make_unique<quorvane::Pane>(1, &parent, app, links);
        quorvane::DirSnapshot snap;
        snap.folder = QStringLiteral("/home/user/Pictures");
        for (int i = 0; i < 20; ++i) snap.folders.push_back({QStringLiteral("Folder %1").arg(i, 2, 10, QChar(u'0')), -1, 0, 1});
        for (int i = 0; i < kToggleLines; ++i)
            snap.files.push_back({QStringLiteral("Picture %1.jpg").arg(i, 5, 10, QChar(u'0')), 1000 + i, 0, 11});
        files->showSnapshot(std::move(snap));
        selectMixed(files->ListView1->current(), [this](int r) { return fileRow(r); });
    }
    bool fileRow(int r) const { return files->model()->kind(r) == quorvane::RowKind::File; }
};

ToggleRig* gToggle = nullptr;

// The baseline: the selection cleared, then the list's own Select All. (From a mixed selection the
// list's own Select All alone takes the model's comparison of every old range with the new one.)
void BM_ListSelectAll(benchmark::State& state) {
    QAbstractItemView* list = state.range(0) ? gToggle->files->ListView1->current() : gToggle->plugins->List3;
    for (auto _ : state) {
        list->selectionModel()->clearSelection();
        list->selectAll();
    }
    // Back to the mixed selection for the toggles.
    if (state.range(0)) selectMixed(list, [](int r) { return gToggle->fileRow(r); });
    else selectMixed(list, [](int) { return true; });
}

// Edit > "Toggle Select": every plug-in line, or every file row of the detailed list.
void BM_ToggleSelect(benchmark::State& state) {
    const bool files = state.range(0) != 0;
    QAbstractItemView* list = files ? gToggle->files->ListView1->current() : gToggle->plugins->List3;
    const std::function<bool(int)> take = files ? std::function<bool(int)>([](int r) { return gToggle->fileRow(r); })
                                                : std::function<bool(int)>([](int) { return true; });
    for (auto _ : state) quorvane::selectListRows(list, true, take);
}

// The baseline: each selected line's row and path read into a list, nothing dropped.
void BM_ReadSelectedPaths(benchmark::State& state) {
    const QListView* list = gRig->pane->List3;
    for (auto _ : state) {
        QStringList out;
        for (const QItemSelectionRange& range : list->selectionModel()->selection())
            for (int r = range.top(); r <= range.bottom(); ++r)
                out << gRig->rows.PluginPath(0, list->model()->index(r, 0).data(quorvane::CatalogueRowRole).toInt());
        benchmark::DoNotOptimize(out);
    }
}

void BM_GetSelectedItems(benchmark::State& state) {
    qsizetype files = 0;
    for (auto _ : state) {
        const QStringList items = gRig->pane->GetSelectedItems();
        files = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["files"] = double(files);
}

} // namespace

BENCHMARK(BM_ReadSelectedPaths)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_GetSelectedItems)->Unit(benchmark::kMillisecond)->MinTime(0.2);
// Argument 0: the Plugin View's plug-in list; 1: the File View's detailed list.
BENCHMARK(BM_ListSelectAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_ToggleSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.2);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Rig rig;
    gRig = &rig;
    ToggleRig toggle;
    gToggle = &toggle;
    // Toggling twice gives the mixed selection back: the command inverts exactly the lines taken.
    for (int files = 0; files < 2; ++files) {
        QAbstractItemView* list = files ? toggle.files->ListView1->current() : toggle.plugins->List3;
        const std::vector<bool> before = quorvane::selectedRowsOf(list);
        const auto take = [&](int r) { return !files || toggle.fileRow(r); };
        quorvane::selectListRows(list, true, take);
        const std::vector<bool> once = quorvane::selectedRowsOf(list);
        quorvane::selectListRows(list, true, take);
        bool inverted = true;
        for (size_t r = 0; r < before.size(); ++r) inverted = inverted && once[r] == (take(int(r)) ? !before[r] : before[r]);
        if (!inverted || quorvane::selectedRowsOf(list) != before) {
            std::fprintf(stderr, "Toggle Select did not invert the %s\n", files ? "file rows" : "plug-in lines");
            return 1;
        }
    }
    if (rig.pane->GetSelectedItems().size() != kLines / 2) {
        std::fprintf(stderr, "the selection does not hold %d files\n", kLines / 2);
        return 1;
    }
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(argc, argv, reporter);
    const double base = reporter.median["BM_ReadSelectedPaths"];
    const double query = reporter.median["BM_GetSelectedItems"];
    std::printf("\nPlugin View, %d selected lines of %d files, medians of 7 runs:\n", kLines, kLines / 2);
    std::printf("  %-22s %8.2f ms  (baseline)\n", "read selected paths", base);
    std::printf("  %-22s %8.2f ms  ratio %.2f\n", "GetSelectedItems", query, base > 0 ? query / base : 0.0);
    const double selectAll[2] = {reporter.median["BM_ListSelectAll/0"], reporter.median["BM_ListSelectAll/1"]};
    const double toggled[2] = {reporter.median["BM_ToggleSelect/0"], reporter.median["BM_ToggleSelect/1"]};
    std::printf("\nToggle Select, %d lines with a mixed selection, medians of 7 runs:\n", kToggleLines);
    for (int i = 0; i < 2; ++i) {
        std::printf("  %-22s %8.2f ms  (baseline: cleared and all selected %.2f ms)  ratio %.2f\n",
                    i ? "File View list" : "Plugin View list", toggled[i], selectAll[i],
                    selectAll[i] > 0 ? toggled[i] / selectAll[i] : 0.0);
    }
    quorvane::bench::printResult("plugin_view_selection_100000_lines_ms", query, 50);
    quorvane::bench::printResult("toggle_select_20000_lines_ms", std::max(toggled[0], toggled[1]), 100);
    benchmark::Shutdown();
    gRig = nullptr;
    gToggle = nullptr;
    return 0;
}
