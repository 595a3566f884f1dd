#include "convert/overwrite_dialog.h"

#include "platform/askingwindow.h"
#include "platform/dialogs.h"
#include "platform/fsnames.h"
#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace quorvane {

QString overwriteFileLine(const QString& path) {
    // Looked up by its own bytes: a name not valid UTF-8 would lead the toolkit to another file.
    struct stat st {};
    if (::stat(fsBytes(path).c_str(), &st) != 0) return shownName(path);
    const QDateTime changed = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    return shownName(path) + QStringLiteral("  (") + QString::number(qint64(st.st_size)) + QStringLiteral(" bytes, ") +
           QLocale().toString(changed, QLocale::ShortFormat) + u')';
}

Overwrite::Overwrite(std::function<void(const QString& page)> help, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Overwrite"));
    setWindowTitle(QStringLiteral("Overwrite?"));
    setModal(true);
    setTitleButtons(*this, TitleButtons::Close);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel(this);
    Label2 = new QLabel(QStringLiteral("With: "), this);
    Label3 = new QLabel(this);
    for (auto [label, name] : {std::pair{Label1, "Label1"}, std::pair{Label2, "Label2"}, std::pair{Label3, "Label3"}}) {
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText); // file names are shown as they are, never as markup
        column->addWidget(label);
    }
    auto* row = new QHBoxLayout;
    static constexpr const char* kCaptions[] = {"Overwrite", "Ignore", "Overwrite All", "Ignore All", "Cancel"};
    for (int i = 0; i < 5; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(kCaptions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        row->addWidget(Command1[i]);
    }
    Command1[0]->setDefault(true);
    column->addLayout(row);
    behaviour = new SmallDialogBehaviour(this, RollAxis::Height, [help = std::move(help)] {
        if (help) help(QStringLiteral("buttonbar_Convert.htm"));
    });
    for (QLabel* l : {Label1, Label2, Label3}) behaviour->addDragHandle(l);
}

void Overwrite::fill(const QString& origFile, const QString& overFile) {
    Label1->setText(overwriteFileLine(overFile) + (origFile.isEmpty() ? QStringLiteral(" ?") : QString()));
    if (origFile.isEmpty()) {
        Label3->clear();
        Label3->hide();
        Label2->hide();
    } else {
        Label3->setText(overwriteFileLine(origFile) + QStringLiteral(" ?"));
        Label2->show();
        Label3->show();
    }
    // Every question starts on the default answer, whatever button the last one was given with.
    Command1[0]->setFocus();
    adjustSize();
}

void Overwrite::Command1_Click(int index) {
    OverwriteResult = index;
    done(QDialog::Accepted);
}

void Overwrite::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The buttons are no auto-default buttons, so a focused one passes Enter on to the
        // dialog, which would press the default "Overwrite" whatever the user had moved to.
        for (QPushButton* b : Command1)
            if (b->hasFocus()) {
                b->click();
                return;
            }
    }
    QDialog::keyPressEvent(event);
}

void Overwrite::reject() {
    OverwriteResult = ff::OverwriteCancel;
    QDialog::reject();
}

OverwritePrompt::OverwritePrompt(IDialogs& dialogs, QWidget* owner, std::function<void(const QString& page)> help)
    : dialogs_(dialogs), owner_(owner), help_(std::move(help)) {}

OverwritePrompt::~OverwritePrompt() { delete window_.data(); }

int OverwritePrompt::ask(const std::string& origFile, const std::string& overFile) {
    if (!window_) window_ = new Overwrite(help_, owner_);
    window_->OverwriteResult = ff::OverwriteCancel; // a window closed without an answer cancels
    window_->fill(fsDecode(origFile), fsDecode(overFile));
    const LentToAsker lent(*window_);
    dialogs_.exec(*window_);
    window_->hide();
    return window_->OverwriteResult;
}

} // namespace quorvane
