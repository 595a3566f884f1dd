#pragma once
// Scripted stand-ins for the platform services. A prompt the test did not script fails the test.
#include "platform/services.h"

#include <QDialog>
#include <QFont>

#include <deque>
#include <functional>
#include <vector>

namespace quorvane::test {

// Records every message box and answers from a script. Each scripted answer may name a part of
// the text it expects; a box without a scripted answer fails the test and answers Cancel/No/OK.
class FakeMessageBox : public IMessageBox {
public:
    using IMessageBox::show;
    struct Scripted { int answer; QString expectTextPart; };

    void expect(int answer, const QString& textPart = {}) { script.push_back({answer, textPart}); }
    int show(const MessageRequest& request) override;

    std::vector<MessageRequest> shown;
    std::deque<Scripted> script;
    // Lets every unscripted box pass with its first button instead of failing.
    bool allowUnscripted = false;
};

// Answers dialogs from scripts. exec() runs a handler that can fill the dialog's controls and
// returns its result; the file and folder dialogs return scripted paths.
class FakeDialogs : public IDialogs {
public:
    using ExecHandler = std::function<int(QDialog&)>;
    void expectExec(ExecHandler h) { execScript.push_back(std::move(h)); }

    int exec(QDialog& dialog) override;
    QString openFile(QWidget*, const FileDialogRequest& r) override;
    QString saveFile(QWidget*, const FileDialogRequest& r) override;
    QString chooseFolder(QWidget*, const QString& title, const QString& folder) override;
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial, const QString& title) override;
    // Answers from printScript: "" cancels; a path prints into that PDF file.
    bool choosePrinter(QWidget*, QPrinter& printer) override;

    std::deque<ExecHandler> execScript;
    std::deque<QString> printScript;
    std::deque<QString> fileScript;   // answers of openFile/saveFile/chooseFolder, in order
    std::deque<std::optional<QFont>> fontScript;
    std::vector<QString> titles;      // every dialog asked for, by window title or request title
    std::vector<FileDialogRequest> fileRequests;
};

class FakeDesktop : public IDesktop {
public:
    bool openFile(const QString& path, const NotOpened& = {}) override { opened.push_back(path); return result; }
    bool openUrl(const QUrl& url) override;
    bool moveToTrash(const QString& path, QString* why = nullptr) override;
    bool launch(const QString& program, const QStringList& args, const QString& folder) override;

    std::vector<QString> opened;
    std::vector<QString> trashed;
    std::vector<QStringList> launched;
    bool result = true;
    bool trashWorks = true;
};

class FakeClock : public IClock {
public:
    int64_t monotonicMs() const override { return now; }
    int64_t now = 1'000'000;
};

class FakeRandom : public IRandom {
public:
    double next() override {
        if (values.empty()) return 0.0;
        const double v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<double> values;
};

// A whole set of fakes and a fresh per-user program folder in a temporary directory.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    Services services();

    MemorySettingsStore settings;
    FakeMessageBox messages;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeClock clock;
    FakeRandom random;
    ProgramFolder folder;
    QString root; // the temporary directory holding the program folder
};

} // namespace quorvane::test
