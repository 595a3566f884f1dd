/*
 * Every command test runs through the same loop: put files on disk, select rows in a pane, queue
 * the answers for the questions that should come up, call a command, then look at the folders and
 * at what the fakes recorded. SetUp builds the panes first, then a context that points the
 * commands at the panes and the fakes, and last links the panes back to the finished commands.
 * Queued answers must be in place before the command runs, because the dialogs and message boxes
 * are answered during the call.
 */
#pragma once
// Two panes over real temporary folders, the file commands on fake services with the program's
// overwrite question. The left pane ("src") is active, the right pane ("dst") is the passive one.
#include "browser/form3.h"
#include "browser/pane.h"
#include "browser/panes.h"
#include "commands/filecommands.h"
#include "convert/overwrite_dialog.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/folderchooser.h"
#include "program/statusline.h"
#include "support/fakes.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace quorvane::test {

// One object plays three roles, so a test finds everything the commands reported in a single
// place. Calls with no bearing on a result are empty or answer false.
class CommandLinks final : public IStatusLine, public IFolderChooser, public IPluginCatalogue {
public:
    // status line
    int progressCalls = 0;
    void StatusDisplay(int, int, std::int64_t) override { ++progressCalls; }
    void StatusDisplayClear() override {}
    void setStatusLabel(const QString&) override {}
    void Progressbar(int) override {}
    // chooser: answers with the folder given (moving the passive pane there), "" cancels
    std::function<QString()> choose;
    QStringList presets;
    FolderChoice SelectFolder(int, bool) override {
        // ADD_FAILURE marks the test as failed but does not stop it; the empty folder returned
        // next lets the command end as if cancelled.
        if (!choose) ADD_FAILURE() << "the folder chooser was not expected";
        return {choose ? choose() : QString(), false};
    }
    // catalogue
    QStringList invalidated;
    std::vector<QString> rows; // catalogue rows from 1
    QString PluginPath(int, int row) const override {
        // Rows count from 1 and the vector from 0: with two rows, row 2 gives rows[1], while row 0
        // or row 3 gives an empty path.
        return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row - 1)] : QString();
    }
    bool PluginViewValid(int) const override { return false; }
    bool ScanBusy(int) const override { return false; }
    void SSTab1_Click(int, int) override {}
    void markStale(int) override {}
    // Adds one entry per call, so comparing the whole list also shows that a folder was reported
    // once and not twice.
    void invalidateFolder(const QString& folder) override { invalidated << folder; }
    void cmd_EnableDisable() override {}
    void cmd_ChangeCategory() override {}
    bool cmd_PlugInInformation(const QString&) override { return false; }
};

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(src()));
        ASSERT_TRUE(QDir().mkpath(dst()));
        panes = std::make_unique<Panes>(state, fakes.messages, &window);
        CommandsContext c;
        c.services = fakes.services();
        c.state = &state;
        c.panes = panes.get();
        c.window = &window;
        c.status = &links;
        c.catalogue = &links;
        c.chooser = &links;
        c.presetChooser = [this](const QString& first) { links.presets << first; };
        c.overwrite = &overwrite.checker;
        c.passivePaneFolder = [this] { return passiveOnly; };
        commands = std::make_unique<FileCommands>(std::move(c));
        // Panes and commands refer to each other, so this link can only be set once both exist.
        panes->links.commands = commands.get();
        panes->links.catalogue = &links;
        for (int p = 0; p < 2; ++p) panes->pane(p)->windowVisible = true;
        show(0, src());
        show(1, dst());
        state.Switchy = 0;
    }
    void TearDown() override {
        // The commands hold a plain pointer to the panes and therefore go first. Both resets also
        // do no harm when SetUp stopped early and the pointers are still null.
        commands.reset();
        panes.reset();
    }

    QString src() const { return root.filePath(QStringLiteral("src")); }
    QString dst() const { return root.filePath(QStringLiteral("dst")); }
    QString at(const QString& rel) const { return root.filePath(rel); }
    void show(int p, const QString& folder) { ASSERT_TRUE(panes->pane(p)->setFolder(folder)); }

    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray get(const QString& path) {
        QFile f(path);
        // The marker keeps a file that is gone apart from one that is there but empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList names(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Lists pane p's folder again and selects these rows (files or folders) by name.
    void select(int p, const QStringList& rows) {
        Pane* pane = panes->pane(p);
        // Files put on disk after the last listing are not in the model yet, so the rows are
        // looked up only after a reload.
        pane->reload(false);
        QItemSelectionModel* sel = pane->ListView1->selectionModel();
        sel->clearSelection();
        for (const QString& n : rows) {
            bool found = false;
            for (int r = 0; r < pane->model()->rowCount(); ++r) {
                if (pane->model()->name(r) != n) continue;
                sel->select(pane->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                // NoUpdate moves the current row without touching the selection, so the last name
                // given ends up current and the earlier ones stay selected.
                sel->setCurrentIndex(pane->model()->index(r, 0), QItemSelectionModel::NoUpdate);
                found = true;
            }
            ASSERT_TRUE(found) << n.toStdString();
        }
    }
    // Answers the next overwrite question with a button of the Overwrite window (0 Overwrite,
    // 1 Ignore, 2 Overwrite All, 3 Ignore All, 4 Cancel).
    void answerOverwrite(int button) {
        fakes.dialogs.expectExec([button](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("Overwrite"));
            d.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
            return d.result();
        });
    }
    // Answers the next input dialog with a text (OK) or cancels it.
    void answerInput(const QString& expectedCaption, const QString& text, bool ok = true) {
        // Captures by value, because the handler runs later, when this function's arguments are
        // gone.
        fakes.dialogs.expectExec([=](QDialog& d) {
            auto& f = dynamic_cast<Form3&>(d);
            EXPECT_EQ(f.windowTitle(), expectedCaption);
            f.Text1->setText(text);
            (ok ? f.Command2 : f.Command1)->click();
            return f.result();
        });
    }

    QTemporaryDir root;
    FakeServices fakes;
    QWidget window;
    AppState state;
    std::unique_ptr<Panes> panes;
    // Must stay below fakes and window: members are built in declaration order and this one takes
    // both.
    OverwriteService overwrite{fakes.dialogs, &window, nullptr};
    CommandLinks links;
    bool passiveOnly = true;
    std::unique_ptr<FileCommands> commands;
};

} // namespace quorvane::test
