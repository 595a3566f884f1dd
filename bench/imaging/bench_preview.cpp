// The editor recomputes its preview on every slider tick. One preview is: a working copy of the
// thumbnail at the preview box's size, the filter written as "temp.dll", the plug-in host loading
// it (file read, parameter block, compiling the four expressions), the run over the picture and
// drawing it into the box. The baseline is the engine alone: compiling the same expressions and
// running them over the same picture in memory. Both at the small preview's size (159 x 119, the
// default picture's thumbnail less a pixel) and at the default picture's full size (640 x 480,
// the large preview). Prints each preview's median time and its ratio to the engine alone.
#include "support/complaints.h"
#include "support/result.h"
#include "ffengine/ffengine.h"
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"
#include "imaging/imaging.h"
#include "imaging/picturebox.h"
#include "imaging/wrappers.h"
#include "platform/dialogs.h"
#include "platform/messagebox.h"
#include "platform/settingsstore.h"
#include "support/median_reporter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace quorvane;
using namespace quorvane::imaging;

namespace {

// A blur read through src, slider arithmetic and the sine table: a typical filter of the editor.
const std::array<std::string, 4> kCode = {
    "(src(x-1,y,z)+src(x+1,y,z)+src(x,y-1,z)+src(x,y+1,z))/4",
    "val(0,0,255)*g/255",
    "128+sin(d*4+ctl(1))*b/1024",
    "a",
};
const ffengine::Controls kSliders = {200, 30, 0, 0, 0, 0, 0, 0};

struct Setup {
    QTemporaryDir root;
    bench::Complaints messages;
    QtDialogs dialogs;
    MemorySettingsStore settings;
    ProgramFolder folder{root.path() + "/home", ProgramFolder::defaultDataDir()};
    std::unique_ptr<Imaging> imaging;
    PictureBox box;
    ImageHandle full = 0; // the default picture, 24 bits

    Setup() {
        folder.seed();
        Services s{&settings, &messages, &dialogs, nullptr, nullptr, nullptr, &folder};
        imaging = std::make_unique<Imaging>(s);
        std::string error;
        if (!ff::installTemplates(folder.userDir().toStdString(), error)) std::fprintf(stderr, "templates: %s\n", error.c_str());
        imaging->PreparePreviewPic();
        OpenImageFile(imaging->lib(), messages, imaging->OriginalBMP, full, true);
    }

    ImageHandle source(bool large) const { return large ? full : imaging->ThumbnailImage; }
    QSize size(bool large) {
        ImageInfo i;
        std::int32_t option = 0;
        imaging->lib().ImgGetInfoStruct(source(large), i, option);
        return large ? QSize(i.width, i.height) : QSize(i.width - 1, i.height - 1);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_Preview(benchmark::State& state) {
    Setup& s = setup();
    const bool large = state.range(0) != 0;
    const QSize size = s.size(large);
    s.box.resize(size);
    ff::FilterRecord rec;
    rec.FileName = "Preview";
    const ff::WriterContext ctx{s.folder.userDir().toStdString(), s.imaging->previewFolder().toStdString(), {}};
    for (auto _ : state) {
        int w = size.width(), h = size.height();
        CopyImageResized(s.imaging->lib(), w, h, s.source(large), s.imaging->WorkingImage);
        rec.CodeR = kCode[0];
        rec.CodeG = kCode[1];
        rec.CodeB = kCode[2];
        rec.CodeA = kCode[3];
        rec.CtlValue = kSliders;
        if (!ff::Write8bf(rec, {}, true, ff::WriterOptions{}, ctx).ok()) state.SkipWithError("write");
        if (!s.imaging->PluginInvoke(s.imaging->previewFolder(), QStringLiteral("temp.dll"), &s.box))
            state.SkipWithError("run");
    }
}

void BM_EngineAlone(benchmark::State& state) {
    Setup& s = setup();
    const bool large = state.range(0) != 0;
    const QSize size = s.size(large);
    ImageHandle copy = 0;
    int w = size.width(), h = size.height();
    CopyImageResized(s.imaging->lib(), w, h, s.source(large), copy);
    const QImage picture = s.imaging->lib().image(copy)->convertToFormat(QImage::Format_RGB888);
    CloseImage(s.imaging->lib(), copy);
    QImage work = picture;
    for (auto _ : state) {
        ffengine::Filter f(kCode, kSliders);
        ffengine::Image src{const_cast<uchar*>(picture.constBits()), picture.width(), picture.height(),
                            picture.bytesPerLine(), 3};
        ffengine::Image dst{work.bits(), work.width(), work.height(), work.bytesPerLine(), 3};
        if (f.run(src, dst) != ffengine::Status::Ok) state.SkipWithError("engine");
        benchmark::DoNotOptimize(work.constBits());
    }
}

BENCHMARK(BM_EngineAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_Preview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(argc, argv, reporter);
    std::printf("\n%-28s %12s %12s %8s\n", "preview (medians)", "preview ms", "engine ms", "ratio");
    for (const char* arg : {"0", "1"}) {
        const double preview = reporter.median[std::string("BM_Preview/") + arg];
        const double engine = reporter.median[std::string("BM_EngineAlone/") + arg];
        if (preview > 0 && engine > 0)
            std::printf("%-28s %12.3f %12.3f %8.2f\n", arg[0] == '0' ? "small, 159 x 119" : "large, 640 x 480", preview,
                        engine, preview / engine);
    }
    quorvane::bench::printResult("small_preview_ms", reporter.median["BM_Preview/0"], 20);
    setup().imaging->lib().ImgClose(setup().full);
    benchmark::Shutdown();
    return 0;
}
