// How long the Plugin View takes to say which files are selected when every line of 100,000
// plug-in lines is: the query the context menu, the Commands menu and every command on the
// selection ask (Pane::GetSelectedItems), against the least any answer costs: reading each
// selected line's catalogue row and path into a list, in the same run over the same lines.
//
// The lines are those of 50,000 plug-in files with two filters each, sorted by filter name as
// the list shows them, so a file's two lines lie far apart and every path comes twice.
#include "support/median_reporter.h"
#include "support/result.h"
#include "browser/pane.h"
#include "program/appstate.h"
#include "program/catalogue.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QWidget>
#include <benchmark/benchmark.h>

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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Rig rig;
    gRig = &rig;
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
    quorvane::bench::printResult("plugin_view_selection_100000_lines_ms", query, 50);
    benchmark::Shutdown();
    gRig = nullptr;
    return 0;
}
