#pragma once
// Two panes over temporary folders, the live settings and the conversion command with its window,
// on fake services. The left pane holds the sources, the right pane is the destination.
#include "browser/pane.h"
#include "browser/panes.h"
#include "ffformats/convert.h"
#include "ffformats/templates.h"
#include "convert/convert_command.h"
#include "convert/convert_dialog.h"
#include "convert/overwrite_dialog.h"
#include "settings/preferences.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/folderchooser.h"
#include "program/statusline.h"
#include "support/fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorvane::test {

// The status line, the catalogue and the folder chooser as the command reaches them: each
// records what it was told or answers from the test.
class ConvertLinks final : public IStatusLine, public IFolderChooser {
public:
    std::function<void(int current, int total)> display;
    std::function<void()> clear;
    std::function<void(const QString&)> label;
    std::function<FolderChoice(bool showSubfolderBox)> choose;

    void StatusDisplay(int current, int total, std::int64_t) override { display(current, total); }
    void StatusDisplayClear() override { clear(); }
    void setStatusLabel(const QString& text) override { label(text); }
    void Progressbar(int) override {}
    FolderChoice SelectFolder(int, bool box) override {
        if (!choose) ADD_FAILURE() << "the folder chooser was not expected";
        return choose ? choose(box) : FolderChoice{};
    }
};

class StaleCatalogues final : public IPluginCatalogue {
public:
    QStringList folders; // the folders whose catalogues went stale, in order
    QString PluginPath(int, int) const override { return {}; }
    bool PluginViewValid(int) const override { return false; }
    bool ScanBusy(int) const override { return false; }
    void SSTab1_Click(int, int) override {}
    void markStale(int) override {}
    void invalidateFolder(const QString& folder) override { folders << folder; }
    void cmd_EnableDisable() override {}
    void cmd_ChangeCategory() override {}
    bool cmd_PlugInInformation(const QString&) override { return false; }
};

class ConvertFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        std::string error;
        ASSERT_TRUE(ff::installTemplates(fakes.folder.userDir().toStdString(), error)) << error;
        ASSERT_TRUE(QDir().mkpath(src()));
        ASSERT_TRUE(QDir().mkpath(dst()));
        prefs = std::make_unique<Preferences>(fakes.services());
        prefs->setPassivePaneFolder(true);
        panes = std::make_unique<Panes>(state, fakes.messages, &window);
        for (int p = 0; p < 2; ++p) panes->pane(p)->windowVisible = true;
        panes->pane(0)->setFolder(src());
        panes->pane(1)->setFolder(dst());
        state.Switchy = 0;

        ConvertContext ctx;
        ctx.services = fakes.services();
        ctx.state = &state;
        ctx.panes = panes.get();
        ctx.prefs = prefs.get();
        ctx.window = &window;
        ctx.overwrite = &overwrite.checker;
        links.display = [this](int current, int total) { status.emplace_back(current, total); };
        links.clear = [this] { status.emplace_back(0, 0); };
        links.label = [this](const QString& t) { labels.push_back(t); };
        ctx.status = &links;
        ctx.chooser = &links;
        ctx.catalogue = &staleCatalogues;
        ctx.clipboardText = [this] { return clipboard; };
        ctx.showHelp = [this](const QString& page) { helpPages.push_back(page); };
        ctx.showOutputSettings = [] {};
        command = std::make_unique<ConvertCommand>(std::move(ctx));
        dialog = std::make_unique<Convert>(*command, &window);
    }
    void TearDown() override {
        dialog.reset();
        command.reset();
        panes.reset();
        QLocale::setDefault(QLocale::system());
    }

    QString src() const { return root.filePath(QStringLiteral("src")); }
    QString dst() const { return root.filePath(QStringLiteral("dst")); }
    static void put(const QString& path, const std::string& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static std::string get(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    static QStringList names(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Lists the source folder again and selects these files in the left pane.
    void select(const QStringList& files) {
        Pane* p = panes->pane(0);
        p->setFolder(src());
        QItemSelectionModel* sel = p->ListView1->selectionModel();
        sel->clearSelection();
        for (const QString& n : files) {
            bool found = false;
            for (int r = 0; r < p->model()->rowCount(); ++r) {
                if (p->model()->name(r) != n) continue;
                sel->select(p->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                found = true;
            }
            ASSERT_TRUE(found) << n.toStdString();
        }
    }
    // The files the passive pane lists (not its parent row).
    QStringList passiveRows() const {
        QStringList out;
        const Pane* p = panes->pane(1);
        for (int r = 0; r < p->model()->rowCount(); ++r)
            if (p->model()->name(r) != QStringLiteral("..")) out << p->model()->name(r);
        return out;
    }
    // Chooses a target and options in the window and presses "Convert".
    ConvertRun convert(int destType, bool clipboard = false, bool filterName = false) {
        dialog->Combo1->setCurrentIndex(destType);
        dialog->Combo1_Click();
        dialog->Check1->setChecked(clipboard);
        dialog->Check2->setChecked(filterName);
        dialog->Command1->click();
        return dialog->lastRun;
    }
    // Answers the next overwrite question with a button of the Overwrite window.
    void answerOverwrite(int button, QStringList* labels = nullptr) {
        fakes.dialogs.expectExec([button, labels](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Overwrite?"));
            if (labels) {
                for (const char* name : {"Label1", "Label2", "Label3"}) {
                    auto* l = d.findChild<QLabel*>(QString::fromLatin1(name));
                    *labels << (l->isHidden() ? QStringLiteral("<hidden>") : l->text());
                }
            }
            d.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
            return d.result();
        });
    }

    QTemporaryDir root;
    FakeServices fakes;
    QWidget window;
    AppState state;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<Panes> panes;
    ff::FilterRecord& record = state.FilterRecord;
    OverwriteService overwrite{fakes.dialogs, &window, nullptr};
    std::unique_ptr<ConvertCommand> command;
    std::unique_ptr<Convert> dialog;

    QString clipboard;
    std::vector<std::pair<int, int>> status;
    QStringList labels;
    ConvertLinks links;
    StaleCatalogues staleCatalogues;
    QStringList helpPages;
};

} // namespace quorvane::test
