// Not a test: shows the main window with a real catalogue on a folder and saves a picture of it
// once the Plugin View has scanned, to look at the lists as a user sees them.
// Usage: plugin_view_shot FOLDER OUT.png   (under xvfb-run, or any display)
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "support/fakes.h"

#include <QApplication>
#include <QEventLoop>
#include <QListView>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plugin_view_shot FOLDER OUT.png\n");
        return 2;
    }
    using namespace quorvane;
    test::FakeServices fakes;
    fakes.messages.allowUnscripted = true;
    AppState state;
    Form1 window(fakes.services(), state);
    PluginCatalogue::Links links;
    links.panes = window.panes();
    links.state = &state;
    links.status = &window;
    links.messages = &fakes.messages;
    links.clock = &fakes.clock;
    links.settings = [] {
        CatalogueSettings s;
        s.types = {{"Photoshop Filters", "8bi", 3}};
        s.plugTypePattern = ";*.8bi;*_8bi";
        return s;
    };
    PluginCatalogue catalogue(links, nullptr);
    window.panes()->links.catalogue = &catalogue;
    window.resize(1280, 800);
    window.show();
    for (int p = 0; p < 2; ++p) window.pane(p)->windowVisible = true;
    window.pane(0)->setFolder(QString::fromLocal8Bit(argv[1]));
    window.pane(1)->setFolder(QString::fromLocal8Bit(argv[1]));
    QEventLoop loop;
    QObject::connect(&catalogue, &PluginCatalogue::scanFinished, &loop, &QEventLoop::quit);
    window.pane(0)->SSTab1->setCurrentIndex(1);
    loop.exec();
    // Two categories selected, a plug-in line current: marks, sorting and the status line.
    Pane* pn = window.pane(0);
    pn->selectCategory(7);
    for (int k = 8; k < 10; ++k)
        pn->List2->selectionModel()->select(pn->List2->model()->index(k, 0), QItemSelectionModel::Select);
    pn->List3->setCurrentIndex(pn->List3->model()->index(2, 0));
    QTimer::singleShot(500, &app, &QApplication::quit);
    app.exec();
    return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
