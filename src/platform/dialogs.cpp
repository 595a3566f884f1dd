#include "platform/dialogs.h"

#include "platform/askingwindow.h"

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

QString QtDialogs::openFile(QWidget* parent, const FileDialogRequest& r) {
    QString selected = r.filters.value(r.filterIndex);
    const QString start = r.fileName.isEmpty() ? r.folder : r.folder + '/' + r.fileName;
    return QFileDialog::getOpenFileName(parent ? parent : askingWindow(), r.title, start, r.filters.join(QStringLiteral(";;")), &selected);
}

QString QtDialogs::saveFile(QWidget* parent, const FileDialogRequest& r) {
    QString selected = r.filters.value(r.filterIndex);
    const QString start = r.fileName.isEmpty() ? r.folder : r.folder + '/' + r.fileName;
    return QFileDialog::getSaveFileName(parent ? parent : askingWindow(), r.title, start, r.filters.join(QStringLiteral(";;")), &selected);
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent ? parent : askingWindow(), title, folder);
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
