// Time from process start to the main window shown (each program prints "shown" then), for
// Quorvane against a bare Qt window started the same way in the same run. The two are started in
// interleaved repetitions, so a change of the machine's load falls on both; prints the ratio of
// the medians.
#include "support/median_reporter.h"
#include "support/result.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

QString binDir;
QTemporaryDir* home = nullptr;

double runOnce(const QString& program) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORVANE_HOME", home->filePath("home"));
    env.insert("QUORVANE_CONFIG_DIR", home->filePath("config"));
    env.insert("QUORVANE_QUIT_WHEN_SHOWN", "1");
    p.setProcessEnvironment(env);
    // From the start of the process to the line that tells the window has been shown; the
    // program's shut-down is not part of the figure.
    const auto t0 = std::chrono::steady_clock::now();
    p.start(program, {});
    while (!p.canReadLine() && p.state() != QProcess::NotRunning) p.waitForReadyRead(30000);
    const auto t1 = std::chrono::steady_clock::now();
    p.waitForFinished(30000);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_QuorvaneStartup(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runOnce(binDir + "/quorvane") / 1000.0);
}
void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runOnce(binDir + "/bare_window") / 1000.0);
}
BENCHMARK(BM_BareWindow)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuorvaneStartup)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    binDir = QString::fromLocal8Bit(argv[0]).section('/', 0, -2);
    QTemporaryDir dir;
    home = &dir;
    // Two folders of plug-ins the panes list (the same every run, unlike a shared folder such as
    // /tmp), stored, so no first-run prompt waits for an answer.
    for (const auto& [folder, count] : {std::pair{"plugins", 150}, std::pair{"filters", 60}}) {
        QDir().mkpath(dir.filePath(QString::fromLatin1(folder) + "/Sub folder"));
        for (int i = 0; i < count; ++i) {
            QFile f(dir.filePath(QStringLiteral("%1/Filter number %2.8bf").arg(QLatin1String(folder)).arg(i, 3, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(1000 + 37 * i, 'x'));
        }
    }
    QDir().mkpath(dir.filePath("config"));
    QFile ini(dir.filePath("config/Quov10.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Folders]\nFolder1=" + dir.filePath("plugins").toUtf8() + "\nFolder2=" + dir.filePath("filters").toUtf8() + "\n");
    ini.close();
    // An interface file, so start-up finds the editor's skins and asks nothing.
    QDir().mkpath(dir.filePath("home/interface"));
    QFile skin(dir.filePath("home/interface/Interfc4.des"));
    if (skin.open(QIODevice::WriteOnly)) skin.write("Default\n");
    skin.close();
    // More repetitions than the other benchmarks: a process start varies more than a loop.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=15";
    args.insert(args.begin() + 1, repetitions);
    quorvane::bench::MedianReporter reporter;
    quorvane::bench::runInterleaved(static_cast<int>(args.size()), args.data(), reporter);
    const double q = reporter.median["BM_QuorvaneStartup"];
    const double b = reporter.median["BM_BareWindow"];
    std::printf("\nstartup to window shown (median): quorvane %.1f ms, bare Qt window %.1f ms, ratio %.2f\n", q, b,
                b > 0 ? q / b : 0.0);
    quorvane::bench::printResult("startup_vs_bare_window", b > 0 ? q / b : 0.0, 1.5);
    return 0;
}
