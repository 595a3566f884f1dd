#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvane::test {

int FakeMessageBox::show(const MessageRequest& request) {
    shown.push_back(request);
    if (script.empty()) {
        if (!allowUnscripted) {
            ADD_FAILURE() << "unexpected message box: title \"" << request.title.toStdString() << "\" text \""
                          << request.text.toStdString() << "\"";
        }
        switch (request.buttons) {
        case Buttons::OK: return AnsOK;
        case Buttons::YesNo: return AnsNo;
        default: return AnsCancel;
        }
    }
    const Scripted s = script.front();
    script.pop_front();
    if (!s.expectTextPart.isEmpty()) {
        EXPECT_TRUE(request.text.contains(s.expectTextPart))
            << "box text \"" << request.text.toStdString() << "\" lacks \"" << s.expectTextPart.toStdString() << "\"";
    }
    return s.answer;
}

int FakeDialogs::exec(QDialog& dialog) {
    titles.push_back(dialog.windowTitle());
    if (execScript.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    auto handler = std::move(execScript.front());
    execScript.pop_front();
    return handler(dialog);
}

static QString nextPath(FakeDialogs& d, const QString& what, const QString& title) {
    d.titles.push_back(title);
    if (d.fileScript.empty()) {
        ADD_FAILURE() << "unexpected " << what.toStdString() << " dialog: " << title.toStdString();
        return {};
    }
    QString p = d.fileScript.front();
    d.fileScript.pop_front();
    return p;
}

QString FakeDialogs::openFile(QWidget*, const FileDialogRequest& r) {
    fileRequests.push_back(r);
    return nextPath(*this, QStringLiteral("open"), r.title);
}

QString FakeDialogs::saveFile(QWidget*, const FileDialogRequest& r) {
    fileRequests.push_back(r);
    return nextPath(*this, QStringLiteral("save"), r.title);
}

QString FakeDialogs::chooseFolder(QWidget*, const QString& title, const QString&) {
    return nextPath(*this, QStringLiteral("folder"), title);
}

std::optional<QFont> FakeDialogs::chooseFont(QWidget*, const QFont&, const QString& title) {
    titles.push_back(title);
    if (fontScript.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    auto f = fontScript.front();
    fontScript.pop_front();
    return f;
}

bool FakeDialogs::choosePrinter(QWidget*, QPrinter& printer) {
    titles.push_back(QStringLiteral("Print"));
    if (printScript.empty()) {
        ADD_FAILURE() << "unexpected printer dialog";
        return false;
    }
    const QString pdf = printScript.front();
    printScript.pop_front();
    if (pdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
}

bool FakeDesktop::openUrl(const QUrl& url) {
    opened.push_back(url.toString());
    return result && isOpenableUrl(url);
}

bool FakeDesktop::moveToTrash(const QString& path, QString* why) {
    if (!trashWorks) {
        if (why) *why = QStringLiteral("the trash is not there");
        return false;
    }
    trashed.push_back(path);
    // Behaves like a trash: the file leaves its folder.
    if (QFileInfo(path).isDir()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool FakeDesktop::launch(const QString& program, const QStringList& args, const QString& folder) {
    launched.push_back(QStringList{program, folder} + args);
    return result;
}

namespace {
QString makeTempRoot() {
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    return dir.path();
}
} // namespace

FakeServices::FakeServices() : folder(QString(), QString()) {
    root = makeTempRoot();
    folder = ProgramFolder(root + QStringLiteral("/home"), qEnvironmentVariable("QUORVANE_DATA"));
    QDir().mkpath(folder.userDir());
}

FakeServices::~FakeServices() { QDir(root).removeRecursively(); }

Services FakeServices::services() {
    return Services{&settings, &messages, &dialogs, &desktop, &clock, &random, &folder};
}

} // namespace quorvane::test
