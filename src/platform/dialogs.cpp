#include "platform/dialogs.h"

#include "platform/askingwindow.h"
#include "platform/fsnames.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace quorvane {

int QtDialogs::exec(QDialog& dialog) {
    // The dialog belongs to the window that opens it for as long as it is open: the window manager
    // keeps it above that window and gives that window the keyboard back when it closes.
    const LentToAsker lent(dialog);
    return dialog.exec();
}

QString QtDialogs::checked(const QString& answer, const QString& done) {
    const QString odd = oddEntryShownAs(answer);
    if (odd.isEmpty()) return answer;
    if (messages_)
        messages_->show(QString(),
                        QStringLiteral("The name \"%1\" is how the file dialog shows a name that is not valid UTF-8, so "
                                       "which entry was chosen is not known and nothing is %2. Rename it in the File View "
                                       "first (F2).")
                            .arg(odd, done),
                        Icon::Exclamation);
    return {};
}

QString QtDialogs::openFile(QWidget* parent, const FileDialogRequest& r) {
    QString selected = r.filters.value(r.filterIndex);
    const QString start = r.fileName.isEmpty() ? r.folder : r.folder + '/' + r.fileName;
    return checked(QFileDialog::getOpenFileName(parent ? parent : askingWindow(), r.title, start,
                                                r.filters.join(QStringLiteral(";;")), &selected),
                   QStringLiteral("opened"));
}

QString QtDialogs::saveFile(QWidget* parent, const FileDialogRequest& r) {
    QString selected = r.filters.value(r.filterIndex);
    const QString start = r.fileName.isEmpty() ? r.folder : r.folder + '/' + r.fileName;
    return checked(QFileDialog::getSaveFileName(parent ? parent : askingWindow(), r.title, start,
                                                r.filters.join(QStringLiteral(";;")), &selected),
                   QStringLiteral("written"));
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    return checked(QFileDialog::getExistingDirectory(parent ? parent : askingWindow(), title, folder), QStringLiteral("chosen"));
}

std::optional<QFont> QtDialogs::chooseFont(QWidget* parent, const QFont& initial, const QString& title) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent ? parent : askingWindow(), title);
    if (!ok) return std::nullopt;
    return f;
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent ? parent : askingWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace quorvane
