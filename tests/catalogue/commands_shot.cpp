// Not a test: pictures of the catalogue's commands to look at. A folder of generated plug-ins is
// scanned, two Filter Factory plug-ins are dropped onto the category "Blur" and the Plugin View
// is saved; then the "Plugin Information" box of one of them is drawn as the program shows it.
// Usage: commands_shot VIEW.png INFO.png   (under xvfb-run, or any display)
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "support/fakes.h"
#include "support/ff_fixtures.h"
#include "support/pe_fixtures.h"
#include "written_plugins.h"

#include <QApplication>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QListView>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fstream>

namespace {

using namespace quorvane;

// Draws each box as the real one would look and saves the last one.
class PictureBoxes : public IMessageBox {
public:
    using IMessageBox::show;
    QString out;
    int show(const MessageRequest& r) override {
        QMessageBox box(r.icon == Icon::Information ? QMessageBox::Information : QMessageBox::Warning,
                        r.title.isEmpty() ? kProductName : r.title, r.text);
        box.show();
        QEventLoop wait;
        QTimer::singleShot(300, &wait, &QEventLoop::quit);
        wait.exec();
        box.grab().save(out);
        return AnsOK;
    }
};

void write(const QString& path, const std::string& bytes) {
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: commands_shot VIEW.png INFO.png\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString base = dir.path();
    for (const char* title : {"Ripple", "Twirl Soft"})
        write(base + "/" + title + ".8bf", test::writtenPlugin(test::filterNamed(title, "Distort")));
    write(base + "/Soft.8bf", fixtures::makePiplPlugin({{"Soft Focus", "Blur"}}).bytes);
    write(base + "/Grain.8bf", fixtures::makePiplPlugin({{"Grain", "Noise"}}).bytes);

    test::FakeServices fakes;
    fakes.messages.allowUnscripted = true;
    PictureBoxes boxes;
    boxes.out = QString::fromLocal8Bit(argv[2]);
    AppState state;
    Form1 window(fakes.services(), state);
    PluginCatalogue::Links links;
    links.panes = window.panes();
    links.state = &state;
    links.status = &window;
    links.messages = &boxes;
    links.clock = &fakes.clock;
    links.settings = [] { return CatalogueSettings{}; };
    links.messageFont = [&window] { return window.font(); };
    PluginCatalogue catalogue(links, nullptr);
    window.panes()->links.catalogue = &catalogue;
    window.resize(1280, 800);
    window.show();
    for (int p = 0; p < 2; ++p) window.pane(p)->windowVisible = true;
    window.pane(0)->setFolder(base);
    window.pane(1)->setFolder(base);
    QEventLoop loop;
    QObject::connect(&catalogue, &PluginCatalogue::scanFinished, &loop, &QEventLoop::quit);
    window.pane(0)->SSTab1->setCurrentIndex(1);
    loop.exec();

    Pane* pn = window.pane(0);
    pn->selectCategory(int(pn->categoryLines().indexOf("Distort")));
    pn->List3->selectAll();
    catalogue.setPluginDragActive(true);
    pn->selectCategory(int(pn->categoryLines().indexOf("Blur")));
    catalogue.cmd_ChangeCategory();
    if (catalogue.ScanBusy(0)) loop.exec();
    pn->List3->setCurrentIndex(pn->List3->model()->index(0, 0));
    QTimer::singleShot(500, &app, &QApplication::quit);
    app.exec();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    catalogue.cmd_PlugInInformation(base + "/Ripple.8bf");
    return 0;
}
