#pragma once
// The main window on fake services, for the panes' tests, with an English (United States)
// locale so size and date texts are fixed; and snapshots made in memory, for listings of
// folders a test cannot make on disk (the root) or whose times it wants exact.
#include "browser/dirsnapshot.h"
#include "browser/fileicons.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "browser/testlinks.h"
#include "support/fakes.h"
#include "support/folderfixture.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTreeView>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace quorvane::test {

inline DirEntry fileEntry(const QString& name, qint64 size = 0, qint64 mtimeSecs = 1'700'000'000) {
    DirEntry e;
    e.name = name;
    e.size = size;
    e.mtimeMs = mtimeSecs * 1000;
    e.icon = iconIndexFor(name);
    return e;
}

inline DirEntry folderEntry(const QString& name, qint64 mtimeSecs = 1'700'000'000) {
    DirEntry e;
    e.name = name;
    e.mtimeMs = mtimeSecs * 1000;
    e.icon = IconFolder;
    return e;
}

inline DirSnapshot snapshotOf(const QString& folder, std::vector<DirEntry> folders, std::vector<DirEntry> files) {
    DirSnapshot s;
    s.folder = folder;
    s.folders = std::move(folders);
    s.files = std::move(files);
    sortByName(s.folders);
    sortByName(s.files);
    return s;
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window = std::make_unique<Form1>(fakes.services(), state);
        links.install(panes()->links);
        for (int p = 0; p < 2; ++p) pane(p)->fillFilterEntries();
    }
    void TearDown() override {
        window.reset();
        QLocale::setDefault(QLocale::system());
    }

    Pane* pane(int p) const { return window->pane(p); }
    Panes* panes() const { return window->panes(); }

    // Shows the window as the program does once started: laid out, its panes filling on changes.
    void showWindow() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (int p = 0; p < 2; ++p) pane(p)->windowVisible = true;
    }

    // Names of the detailed list's rows, in list order.
    static QStringList rowNames(const Pane* pn) {
        QStringList names;
        for (int r = 0; r < pn->model()->rowCount(); ++r) names << pn->model()->name(r);
        return names;
    }
    // Selects the rows with these names (added to the selection), in any order.
    static void selectNames(Pane* pn, const QStringList& names) {
        QItemSelectionModel* sel = pn->ListView1->selectionModel();
        for (const QString& n : names) {
            bool found = false;
            for (int r = 0; r < pn->model()->rowCount(); ++r) {
                if (pn->model()->name(r) != n) continue;
                sel->select(pn->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                found = true;
            }
            EXPECT_TRUE(found) << "no row " << n.toStdString();
        }
    }
    bool enabled(const QString& name) const { return window->action(name)->isEnabled(); }
    // Opens the Commands menu as far as its items go: the handler that runs before it drops down.
    void openCommandsMenu() { Q_EMIT window->menu(QStringLiteral("mnuOperations"))->aboutToShow(); }

    FakeServices fakes;
    AppState state;
    // What the panes reach of the rest of the program.
    TestLinks links;
    std::unique_ptr<Form1> window;
};

} // namespace quorvane::test
