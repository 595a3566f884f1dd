#pragma once
// The "Overwrite?" window: which file would be replaced, and with what, and five answers. It is
// made on the first question and only hidden after an answer.
#include "ffformats/overwrite.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace quorvane {

class IDialogs;
class SmallDialogBehaviour;

// "path  (size bytes, date time)" of an existing file, the date in the user's short format.
QString overwriteFileLine(const QString& path);

class Overwrite : public QDialog {
    Q_OBJECT
public:
    // help: opens a help page (F1 asks for "buttonbar_Convert.htm").
    explicit Overwrite(std::function<void(const QString& page)> help, QWidget* parent = nullptr);

    // Fills the labels for one question; an empty source shows only the target, ending in " ?".
    void fill(const QString& origFile, const QString& overFile);
    // A button: the answer is kept in OverwriteResult and the window hides.
    void Command1_Click(int index);

    int OverwriteResult = ff::OverwriteCancel;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QPushButton*, 5> Command1{};
    SmallDialogBehaviour* behaviour = nullptr;

protected:
    // Esc or the close box: no permission to write.
    void reject() override;
    // Enter presses the button that has the focus; "Overwrite" only when it has the focus itself
    // (or nothing does).
    void keyPressEvent(QKeyEvent* event) override;
};

// The question asked with the Overwrite window, modally through the dialogs interface.
class OverwritePrompt : public ff::IOverwritePrompt {
public:
    OverwritePrompt(IDialogs& dialogs, QWidget* owner, std::function<void(const QString& page)> help);
    ~OverwritePrompt() override;
    int ask(const std::string& origFile, const std::string& overFile) override;
    // The window, once a question made it (for tests).
    Overwrite* window() const { return window_.data(); }

private:
    IDialogs& dialogs_;
    QWidget* owner_;
    std::function<void(const QString&)> help_;
    // A child of the owner (lent to the window that asks for the time of a question): it goes
    // with the owner when the owner goes first.
    QPointer<Overwrite> window_;
};

// The program's overwrite confirmation: the Overwrite window and the remembered answer, one for
// every command that asks (conversion, copy and move, the editor's save).
class OverwriteService {
public:
    OverwriteService(IDialogs& dialogs, QWidget* owner, std::function<void(const QString& page)> help)
        : prompt(dialogs, owner, std::move(help)), checker(prompt) {}
    OverwritePrompt prompt;
    ff::OverwriteChecker checker;
};

} // namespace quorvane
