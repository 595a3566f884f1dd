// A 24-megapixel photo (6000 x 4000) as PNG and as JPEG. Opening it into the Picture Editor is the
// whole way a double click takes: the file read into the imaging library, the fit to the window's
// room (1900 x 1000), and the first paint of the fitted picture. The baseline is QImage loading
// the same file alone. A zoom step is one entry of the zoom menu (10 % up to 400 % and back,
// then the fit) with the repaint of what a 1920 x 1080 window shows of it.
#include "imaging/imaging.h"
#include "pictures/picview.h"
#include "pictures/zoomedpicture.h"
#include "platform/dialogs.h"
#include "platform/messagebox.h"
#include "platform/settingsstore.h"
#include "support/complaints.h"
#include "support/median_reporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvane;

namespace {

// Something like a photo: smooth light with fine grain, so neither codec has it easy.
QImage photo(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            line[x] = qRgb(std::clamp(x * 255 / w + grain, 0, 255), std::clamp(y * 255 / h + grain, 0, 255),
                           std::clamp(((x + y) / 40) % 256 + grain, 0, 255));
        }
    }
    return img;
}

struct Setup {
    QTemporaryDir root;
    bench::Complaints messages{AnsNo};
    QtDialogs dialogs;
    MemorySettingsStore settings;
    ProgramFolder folder{root.path() + "/home", QString()};
    std::unique_ptr<imaging::Imaging> imaging;
    QString files[2];
    QImage screen{1920, 1080, QImage::Format_RGB32};
    std::vector<double> stepMs; // every zoom step of every repetition

    Setup() {
        folder.seed();
        imaging = std::make_unique<imaging::Imaging>(Services{&settings, &messages, &dialogs, nullptr, nullptr, nullptr, &folder});
        const QImage picture = photo(6000, 4000);
        files[0] = root.path() + "/photo.png";
        files[1] = root.path() + "/photo.jpg";
        picture.save(files[0], "PNG");
        picture.save(files[1], "JPEG", 90);
    }
    std::unique_ptr<pictures::PicView> view() {
        pictures::PicViewContext c;
        c.services = Services{&settings, &messages, &dialogs, nullptr, nullptr, nullptr, &folder};
        c.imaging = imaging.get();
        c.fitArea = [] { return QSize(1900, 1000); };
        return std::make_unique<pictures::PicView>(c);
    }
    // What a screen-sized window shows of the picture box, painted.
    void paint(pictures::PicView& v) {
        const QSize shown = v.Picture1->size().boundedTo(screen.size());
        v.Picture1->render(&screen, QPoint(), QRegion(QRect(QPoint(), shown)));
        benchmark::DoNotOptimize(screen.constBits());
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_QImageLoad(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        QImage img(s.files[state.range(0)]);
        if (img.isNull()) state.SkipWithError("load");
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_OpenInEditor(benchmark::State& state) {
    Setup& s = setup();
    auto v = s.view();
    for (auto _ : state) {
        imaging::ImageHandle h = s.imaging->lib().ImgOpenSolo(s.files[state.range(0)]);
        if (!h) state.SkipWithError("open");
        v->takePicture(h, s.files[state.range(0)]);
        s.paint(*v);
    }
    v->closeForShutDown();
}

void BM_ZoomStep(benchmark::State& state) {
    Setup& s = setup();
    auto v = s.view();
    v->takePicture(s.imaging->lib().ImgOpenSolo(s.files[1]), s.files[1]);
    const int entries[] = {8, 7, 6, 5, 4, 3, 2, 3, 4, 5, 6, 7, 0};
    size_t next = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        v->mnuZoom_Click(entries[next++ % std::size(entries)]);
        s.paint(*v);
        s.stepMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    v->closeForShutDown();
}

BENCHMARK(BM_QImageLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_OpenInEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->Iterations(39);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup();
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(argc, argv, reporter);
    std::printf("\n%-22s %12s %12s %8s\n", "open (medians)", "editor ms", "QImage ms", "ratio");
    const char* names[] = {"PNG 6000 x 4000", "JPEG 6000 x 4000"};
    for (const char* arg : {"0", "1"}) {
        const double editor = reporter.median[std::string("BM_OpenInEditor/") + arg];
        const double alone = reporter.median[std::string("BM_QImageLoad/") + arg];
        if (editor > 0 && alone > 0) {
            std::printf("%-22s %12.1f %12.1f %8.2f\n", names[arg[0] - '0'], editor, alone, editor / alone);
            std::printf("RESULT open_%s_ratio: %.2f (goal <= 1.3)\n", arg[0] == '0' ? "png" : "jpeg", editor / alone);
        }
    }
    std::vector<double>& steps = setup().stepMs;
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        std::printf("RESULT zoom_step_median_ms: %.1f (goal <= 16)\n", steps[steps.size() / 2]);
    }
    benchmark::Shutdown();
    return 0;
}
