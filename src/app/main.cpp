// Quorvane: builds the services and the application, and runs the start-up.
#include "ffformats/templates.h"
#include "platform/programstyle.h"
#include "platform/services.h"
#include "shell/application.h"

#include <QApplication>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(quorvane::makeProgramStyle());

    quorvane::ProgramFolder folder = quorvane::ProgramFolder::fromEnvironment();
    folder.seed();
    // Our own template plug-ins, generated into the per-user program folder on first run.
    std::string templateError;
    quorvane::ff::installTemplates(folder.userDir().toStdString(), templateError);
    quorvane::ProductionServices production(folder);
    quorvane::Application quorvaneApp(production.services());

    // Qt's raster engine splits every fill of more than 96 spans (the rows of a scroll bar's
    // groove, the pixels of a long line) across the global thread pool and waits for it. The
    // first paint has a few dozen such small fills, and starting a thread per core for them and
    // waking each one took longer than painting them. One thread until the window is shown; the
    // pool gets its own size back for everything after (the Picture Editor's large pictures).
    QThreadPool* const pool = QThreadPool::globalInstance();
    const int poolThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    quorvaneApp.start(quorvane::Application::commandLineOf(argc, argv));
    pool->setMaxThreadCount(poolThreads);
    // The start-up benchmark measures the time to the shown window: it is told on standard
    // output, and the run ends.
    if (qEnvironmentVariableIsSet("QUORVANE_QUIT_WHEN_SHOWN")) {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return QApplication::exec();
}
