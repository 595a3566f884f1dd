#pragma once
// The main window on fake services with a real catalogue wired to its panes, readers that can
// be held at their first file, and folders of plug-ins made on disk.
#include "browser/pane.h"
#include "browser/panes.h"
#include "catalogue/plugincatalogue.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "support/fakes.h"
#include "support/pe_fixtures.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>

namespace quorvane::test {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Form1>(fakes.services(), state);
        catalogue = std::make_unique<PluginCatalogue>(baseLinks(), nullptr);
        window->panes()->links.catalogue = catalogue.get();
        base = dir.path();
    }
    void TearDown() override {
        // Let any worker end before the window goes.
        catalogue->cancelScans();
        catalogue.reset();
        window.reset();
    }

    Pane* pane(int p) const { return window->pane(p); }

    // The catalogue's links to this window and the fakes; a test adds what it needs.
    PluginCatalogue::Links baseLinks() {
        PluginCatalogue::Links l;
        l.panes = window->panes();
        l.state = &state;
        l.status = window.get();
        l.messages = &fakes.messages;
        l.clock = &fakes.clock;
        l.settings = [this] { return settings; };
        return l;
    }

    // Writes base/relative, making the folders on the way.
    QString write(const QString& relative, const std::string& bytes) {
        const QString path = base + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }
    static std::string read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    }

    // A plug-in with one filter per (name, category) at base/relative.
    QString plugin(const QString& relative, std::vector<fixtures::PiplFilter> filters) {
        return write(relative, fixtures::makePiplPlugin(filters).bytes);
    }
    QString folder(const QString& relative) {
        QDir().mkpath(base + QLatin1Char('/') + relative);
        return base + QLatin1Char('/') + relative;
    }

    // Chooses a pane's tab as the user does and, for the Plugin View, waits for the scan.
    void chooseTab(int p, int tab, bool waitForScan = true) {
        QSignalSpy done(catalogue.get(), &PluginCatalogue::scanFinished);
        pane(p)->SSTab1->setCurrentIndex(tab);
        if (tab == 1 && waitForScan && catalogue->ScanBusy(p)) {
            ASSERT_TRUE(done.wait(10000));
        }
    }
    void showFolder(int p, const QString& f) { ASSERT_TRUE(pane(p)->setFolder(f)); }

    FakeServices fakes;
    AppState state;
    CatalogueSettings settings;
    std::unique_ptr<Form1> window;
    std::unique_ptr<PluginCatalogue> catalogue;
    QTemporaryDir dir;
    QString base;
};

} // namespace quorvane::test
