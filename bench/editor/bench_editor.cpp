// A user moves a slider of the editor and sees the filter on the picture: this measures that,
// from a value change made through the real scroll bar until the preview box has repainted,
// over 300 changes, and the same for an edit of a code box once its refresh timer has fired.
// The filter is a typical one: a blur through src, a twirl through rad and waves through sin.
// The baseline is the engine alone running the same expressions over a picture of the preview's
// size. Prints the median and 99th percentile of each, and the ratio of the medians.
#include "ffeditor/ffeditor.h"
#include "ffengine/ffengine.h"
#include "ffformats/templates.h"
#include "imaging/imaging.h"
#include "imaging/picturebox.h"
#include "platform/dialogs.h"
#include "platform/messagebox.h"
#include "platform/settingsstore.h"
#include "program/appstate.h"
#include "settings/preferences.h"
#include "support/complaints.h"
#include "support/median_reporter.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvane;

namespace {

const std::array<std::string, 4> kCode = {
    "(src(x-1,y,z)+src(x+1,y,z)+src(x,y-1,z)+src(x,y+1,z))/4",
    "rad(d+val(0,0,256)*(M-m)/M,m,z)",
    "src(x+sin(y*8+ctl(1))/64,y,z)",
    "a",
};

struct Setup {
    QTemporaryDir root;
    bench::Complaints messages;
    QtDialogs dialogs;
    MemorySettingsStore settings;
    ProgramFolder folder{root.path() + "/home", ProgramFolder::defaultDataDir()};
    AppState state;
    std::unique_ptr<imaging::Imaging> imaging;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<ffeditor::FFEditor> editor;
    std::vector<double> sliderMs, keyMs;

    Setup() {
        folder.seed();
        const Services s{&settings, &messages, &dialogs, nullptr, nullptr, nullptr, &folder};
        imaging = std::make_unique<imaging::Imaging>(s);
        std::string error;
        if (!ff::installTemplates(folder.userDir().toStdString(), error)) std::fprintf(stderr, "templates: %s\n", error.c_str());
        prefs = std::make_unique<Preferences>(s);
        prefs->setInterfaceFolder(QStringLiteral("interface"));
        prefs->setInterfaceFile(QStringLiteral("Interfc5.des"));
        editor = std::make_unique<ffeditor::FFEditor>(s, state, *imaging, *prefs);
        ff::FilterRecord& r = state.FilterRecord;
        r.CodeR = kCode[0];
        r.CodeG = kCode[1];
        r.CodeB = kCode[2];
        r.CodeA = kCode[3];
        r.CtlLabel[0] = "Twirl";
        editor->LoadintoFFEditor({}, true);
    }
    ffeditor::FFEditorWindow& window() { return *editor->window(); }
};

Setup& setup() {
    static Setup s;
    return s;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void BM_SliderChange(benchmark::State& state) {
    Setup& s = setup();
    QScrollBar* slider = s.window().controls().HScroll1[0];
    int value = slider->value();
    for (auto _ : state) {
        value = (value + 37) % 256;
        const auto t = Clock::now();
        slider->setValue(value); // the change handler previews and repaints the box before it returns
        s.sliderMs.push_back(msSince(t));
    }
}

void BM_CodeEdit(benchmark::State& state) {
    Setup& s = setup();
    ffeditor::FFEditorWindow& w = s.window();
    QPlainTextEdit* box = w.controls().Text5[1];
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->setPlainText(QString::fromStdString(kCode[1]) + ((++n % 2) ? QStringLiteral("+1") : QString()));
        state.ResumeTiming();
        const auto t = Clock::now();
        w.Timer1_Timer();
        s.keyMs.push_back(msSince(t));
    }
}

void BM_EngineAlone(benchmark::State& state) {
    Setup& s = setup();
    const QSize size = s.window().controls().Picture1->size();
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(QColor(90, 140, 200));
    QImage work = picture;
    for (auto _ : state) {
        ffengine::Filter f(kCode, {128, 30, 0, 0, 0, 0, 0, 0});
        ffengine::Image src{const_cast<uchar*>(picture.constBits()), picture.width(), picture.height(),
                            picture.bytesPerLine(), 3};
        ffengine::Image dst{work.bits(), work.width(), work.height(), work.bytesPerLine(), 3};
        if (f.run(src, dst) != ffengine::Status::Ok) state.SkipWithError("engine");
        benchmark::DoNotOptimize(work.constBits());
    }
}

BENCHMARK(BM_EngineAlone)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_SliderChange)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_CodeEdit)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup();
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(argc, argv, reporter);
    Setup& s = setup();
    const double engine = reporter.median["BM_EngineAlone"];
    const QSize box = s.window().controls().Picture1->size();
    std::printf("\n%-34s %10s %10s %8s\n", "editor preview (one core's work)", "median ms", "p99 ms", "ratio");
    const double sliderMedian = percentile(s.sliderMs, 0.5), sliderP99 = percentile(s.sliderMs, 0.99);
    const double keyMedian = percentile(s.keyMs, 0.5), keyP99 = percentile(s.keyMs, 0.99);
    std::printf("%-34s %10.3f %10s\n", "engine alone", engine, "");
    std::printf("%-34s %10.3f %10.3f %8.2f\n", "slider change to repaint", sliderMedian, sliderP99,
                engine > 0 ? sliderMedian / engine : 0.0);
    std::printf("%-34s %10.3f %10.3f %8.2f\n", "code edit, timer fired, to repaint", keyMedian, keyP99,
                engine > 0 ? keyMedian / engine : 0.0);
    std::printf("(preview box %d x %d, %zu slider and %zu code samples)\n", box.width(), box.height(), s.sliderMs.size(),
                s.keyMs.size());
    std::printf("RESULT editor_slider_p99_ms: %.3f (goal <= 16)\n", sliderP99);
    std::printf("RESULT editor_code_edit_p99_ms: %.3f (goal <= 16)\n", keyP99);
    s.editor.reset();
    s.imaging->shutDown();
    benchmark::Shutdown();
    return 0;
}
