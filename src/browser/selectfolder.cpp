#include "browser/selectfolder.h"

#include "browser/panes.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

namespace {
// A folder path with one closing "/" (the root stays "/").
QString withSlash(const QString& path) {
    QString bare = path;
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/'))) bare.chop(1);
    return bare == QLatin1String("/") ? bare : bare + QLatin1Char('/');
}
} // namespace

SelectFolder::SelectFolder(Panes& panes, QWidget* parent) : QDialog(parent), panes_(panes) {
    setObjectName(QStringLiteral("SelectFolder"));
    setWindowTitle(QStringLiteral("Select Folder"));
    setTitleButtons(*this, TitleButtons::Close);
    auto* column = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(Frame1);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The folder box takes a typed folder as it stands. Its default completer would match
    // entries without regard to letter case (typing ".../case" gave the entry ".../Case", another
    // folder here) and would take a first Enter on a selected text for itself instead of "Ok".
    Combo1->setCompleter(nullptr);
    Combo1->setMinimumWidth(300);
    Command1 = new QPushButton(QStringLiteral("Select Folder"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    row->addWidget(Combo1, 1);
    row->addWidget(Command1);
    column->addWidget(Frame1);
    auto* bottom = new QHBoxLayout;
    Check2 = new QCheckBox(QStringLiteral("Automatically create sub folder(s)"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->hide();
    Command2 = new QPushButton(QStringLiteral("Ok"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setDefault(true);
    Command3 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    bottom->addWidget(Check2);
    bottom->addStretch(1);
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    column->addLayout(bottom);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &SelectFolder::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SelectFolder::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SelectFolder::Command3_Click);
    behaviour = new SmallDialogBehaviour(this, RollAxis::Width, [this] { help(); });
}

void SelectFolder::help() {
    panes_.links.window->showHelp(QStringLiteral("buttonbar.htm"));
}

void SelectFolder::fillList() {
    Combo1->clear();
    // Every entry a folder path closed by "/", each folder offered once (letter case makes
    // another folder), at the first place it comes: the drop target, the passive pane's folder,
    // the active pane's, the user's folders.
    auto offer = [this](const QString& folder) {
        if (folder.isEmpty()) return;
        const QString entry = withSlash(folder);
        if (Combo1->findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) Combo1->addItem(entry);
    };
    offer(firstEntry_);
    firstEntry_.clear();
    offer(panes_.pane(1 - active_)->folderPath());
    offer(panes_.pane(active_)->folderPath());
    for (const QString& folder : panes_.links.settings->userFolders()) offer(folder);
    Combo1->setCurrentIndex(0);
}

std::optional<SelectFolder::Choice> SelectFolder::choose(int activePane) {
    const Services* services = panes_.links.services;
    if (!services || !services->dialogs || activePane < 0 || activePane > 1) return std::nullopt;
    active_ = activePane;
    fillList();
    // Each showing starts in the folder box, so Enter is "Ok" and never a button the keyboard
    // was left on ("Select Folder" would open the folder browser instead).
    Combo1->setFocus();
    setResult(QDialog::Rejected);
    if (services->dialogs->exec(*this) != QDialog::Accepted) {
        // Closed by Esc or the close box: as "Cancel".
        Combo1->setEditText(QString());
        noChange_ = false;
        return std::nullopt;
    }
    const QString folder = Combo1->currentText();
    if (folder.isEmpty()) return std::nullopt;
    return Choice{folder, Check2->isChecked()};
}

void SelectFolder::Command1_Click() {
    const Services* services = panes_.links.services;
    if (!services || !services->dialogs) return;
    const QString start = QFileInfo(panes_.pane(active_)->folder()).isDir() ? panes_.pane(active_)->folder() : QDir::homePath();
    const QString chosen = services->dialogs->chooseFolder(this, QStringLiteral("Please select a folder ..."), start);
    if (chosen.isEmpty()) return;
    // The chosen folder comes first; where it was offered already, it moves there.
    const QString entry = withSlash(chosen);
    const int listed = Combo1->findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (listed >= 0) Combo1->removeItem(listed);
    Combo1->insertItem(0, entry);
    Combo1->setCurrentIndex(0);
}

bool SelectFolder::Command2_Click() {
    const Services* services = panes_.links.services;
    if (!services || !services->messages) return false;
    // Blanks go before the separator is added, so " /tmp/x " is the folder "/tmp/x/"; a
    // relative path is taken from the active pane's folder.
    QString text = Combo1->currentText().trimmed();
    if (text.isEmpty()) return false;
    if (QDir::isRelativePath(text)) text = panes_.pane(active_)->folderPath() + text;
    text = withSlash(QDir::cleanPath(text));
    if (!QFileInfo(text).isDir()) {
        const int answer = services->messages->show(QCoreApplication::applicationName(),
                                                    text + QStringLiteral(" doesn't exist!\nDo you want to create it?"),
                                                    Icon::Exclamation, Buttons::YesNo);
        if (answer != AnsYes) return false;
        if (!QDir().mkdir(text)) { // the last level only: its parent must exist
            ErrorMessage(*services->messages, appError(ErrPathNotFound, QStringLiteral("Could not create ") + text));
            return false;
        }
        if (text.startsWith(panes_.pane(active_)->folderPath())) panes_.RefreshFile1(active_);
    }
    Pane* passive = panes_.pane(1 - active_);
    if (!noChange_ && passive->folderPath() != text) {
        if (!passive->setFolder(text)) {
            ErrorMessage(*services->messages, appError(ErrPathAccess, text));
            return false;
        }
        passive->DrawDirLabel();
        panes_.RefreshFile1C(active_);
    }
    noChange_ = false;
    Combo1->setEditText(text);
    accept();
    return true;
}

void SelectFolder::Command3_Click() {
    Combo1->setEditText(QString());
    noChange_ = false;
    reject();
}

} // namespace quorvane
