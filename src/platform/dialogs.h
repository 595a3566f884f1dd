#pragma once
// Modal dialogs behind an interface: commands never call exec() or the static file dialogs
// themselves, so tests can answer each prompt from a script.
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace quorvane {

class IMessageBox;

struct FileDialogRequest {
    QString title;
    QString folder;          // initial folder
    QString fileName;        // initial file name
    QStringList filters;     // "Images (*.bmp *.png)" ...
    int filterIndex = 0;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Runs a dialog of ours modally; returns its result code (QDialog::Accepted = 1, Rejected = 0).
    // For that time the dialog belongs to the window that asks (askingWindow()).
    virtual int exec(QDialog& dialog) = 0;
    // The common dialogs; an empty text (or nullopt) means cancelled. A null parent: the window
    // that asks (askingWindow()).
    virtual QString openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& folder) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial, const QString& title) = 0;
    // The printer dialog, which sets `printer` up; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

class QtDialogs : public IDialogs {
public:
    // `messages` tells why an answer is refused (a name the dialog cannot give back as it is).
    explicit QtDialogs(IMessageBox* messages = nullptr) : messages_(messages) {}
    int exec(QDialog& dialog) override;
    QString openFile(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial, const QString& title) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;

private:
    // The dialog's answer, or "" (with the reason told) where it may stand for a name that is
    // not valid UTF-8: the dialog spells such a name as another one.
    QString checked(const QString& answer, const QString& done);
    IMessageBox* messages_;
};

} // namespace quorvane
