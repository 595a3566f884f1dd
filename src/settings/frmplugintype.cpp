#include "settings/frmplugintype.h"

#include "platform/messagebox.h"
#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"
#include "settings/mainwindowlink.h"
#include "settings/plugtypes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorvane {

FrmPluginType::FrmPluginType(IMessageBox& messages, IMainWindowLink* link, QWidget* parent)
    : QDialog(parent), messages_(messages), link_(link) {
    setObjectName(QStringLiteral("FrmPluginType"));
    setWindowTitle(QStringLiteral("Add Plugin Type"));
    setTitleButtons(*this, TitleButtons::Close);
    auto* grid = new QGridLayout;
    const char* captions[] = {"Plugin Type:", "File Extension:"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        label->setBuddy(Text1[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(Text1[i], i, 1);
    }
    auto* frame = new QGroupBox(QStringLiteral("Get Plugin Name from"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QGridLayout(frame);
    const char* sources[] = {"Description", "Internal Name", "Product Name", "File Name"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(sources[i]), frame);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options->addWidget(Option1[i], i / 2, i % 2);
    }
    Option1[0]->setChecked(true);

    const char* buttons[] = {"OK", "Cancel"};
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(buttons[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        row->addWidget(Command1[i]);
    }
    Command1[0]->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(frame);
    layout->addLayout(row);
    setFixedSize(sizeHint());
    // Rolls up, moves by its background and opens its help page on F1 as the other small windows.
    behaviour = new SmallDialogBehaviour(this, RollAxis::Height, [this] {
        if (link_) link_->showHelp(QStringLiteral("Prefs_PluginTypes.htm"));
    });
}

void FrmPluginType::setEntry(const QString& label, const QString& ending, int nameSource) {
    Text1[0]->setText(label);
    Text1[1]->setText(ending);
    if (nameSource >= 0 && nameSource < 4) Option1[nameSource]->setChecked(true);
}

QString FrmPluginType::label() const { return Text1[0]->text(); }
QString FrmPluginType::ending() const { return Text1[1]->text(); }

int FrmPluginType::nameSource() const {
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked()) return i;
    return 0;
}

void FrmPluginType::Command1_Click(int index) {
    if (index != 0) {
        Text1[0]->clear();
        Text1[1]->clear();
        QDialog::reject();
        return;
    }
    switch (checkPlugTypeInput(label(), ending())) {
    case PlugTypeInputProblem::Label:
        messages_.show(QString(), QStringLiteral("Please enter the Plugin Name!"), Icon::Exclamation);
        Text1[0]->setFocus();
        return;
    case PlugTypeInputProblem::Ending:
        messages_.show(QString(), QStringLiteral("Please enter the File Extension e.g. 8bf "), Icon::Exclamation);
        Text1[1]->setFocus();
        return;
    case PlugTypeInputProblem::None: break;
    }
    Text1[1]->setText(cleanPlugTypeEnding(ending()));
    accept();
}

// Esc and the close box cancel like the Cancel button.
void FrmPluginType::reject() { Command1_Click(1); }

void FrmPluginType::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Text1[0]->setFocus();
}

// The label box takes the focus whenever the dialog is painted as a whole: shown, rolled out
// again, uncovered or restored. A control repainting itself (the caret blinking in the ending
// box, a hovered option) paints the dialog's background under it too, but only there, and must
// not take the focus away from where the user types.
void FrmPluginType::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if ((QRegion(rect()) - event->region()).isEmpty()) Text1[0]->setFocus();
}

} // namespace quorvane
