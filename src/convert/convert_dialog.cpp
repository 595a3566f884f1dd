/*
 * Builds the non-modal Convert window and turns its controls into a conversion request. The
 * constructor creates the widgets, connects them and ends in Form_Load, which selects the first
 * format and sets the controls that depend on it. Pressing Convert passes the list position and
 * the three boxes to the shared ConvertCommand, which does the work and returns a ConvertRun kept
 * in lastRun. The window is hidden rather than destroyed, so its choices are still there when
 * showWindow brings it back.
 */
#include "convert/convert_dialog.h"

#include "ffformats/convert.h"
#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

Convert::Convert(ConvertCommand& command, QWidget* parent) : QDialog(parent), command_(command) {
    setObjectName(QStringLiteral("Convert"));
    setWindowTitle(QStringLiteral("Convert"));
    setModal(false);
    setTitleButtons(*this, TitleButtons::Close);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);

    Frame1 = new QGroupBox(QStringLiteral("Output Format"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* formats = new QVBoxLayout(Frame1);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The position in this list is used directly as the destType number, so the names must stay in
    // the order of those numbers.
    for (const char* name : ff::kDestTypeNames) Combo1->addItem(QString::fromLatin1(name));
    formats->addWidget(Combo1);
    column->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* opts = new QVBoxLayout(Frame2);
    const auto check = [&](const char* name, const char* caption, const char* tip) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), Frame2);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(QString::fromLatin1(tip));
        opts->addWidget(c);
        return c;
    };
    Check1 = check("Check1", "Use Clipboard as Source",
                   "Ignore the selected files and read FF source code from the clipboard instead");
    Check2 = check("Check2", "Use Filter Name as File Name", "Activate, if you dislike 8+3 file names");
    Check3 = check("Check3", "Mac FF Adaption", "Does some corrections for using the FF code on the Macintosh");
    column->addWidget(Frame2);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (tip) b->setToolTip(QString::fromLatin1(tip));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press the focused one. With this off, Enter goes to Command1, the default set below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    Command1 = button("Command1", QStringLiteral("Convert"), "Start conversion process");
    Command2 = button("Command2", QStringLiteral("Cancel"), nullptr);
    Command3 = button("Command3", QStringLiteral("Output Settings"), "Shows Preferences for selecting a plugin format");
    // The help sign, a bold "?" as on the Preferences window's help button.
    Command4 = button("Command4", QStringLiteral("?"), "Show Help File");
    QFont bold = Command4->font();
    bold.setBold(true);
    Command4->setFont(bold);
    Command1->setDefault(true);
    column->addLayout(buttons);

    // User actions only: code that sets the list calls the handler itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    behaviour = new SmallDialogBehaviour(this, RollAxis::Width, [this] { Command4_Click(); });
    behaviour->addDragHandle(Frame1);
    behaviour->addDragHandle(Frame2);
    // Must come last: it runs Combo1_Click, which uses Command3 and Check3.
    Form_Load();
}

void Convert::Form_Load() {
    const QSignalBlocker block(Combo1);
    Combo1->setCurrentIndex(0);
    Combo1_Click();
}

// show() alone would leave a window that is already open behind the others, hence the raise and
// activation.
void Convert::showWindow() {
    show();
    raise();
    activateWindow();
}

// Formats numbered below DestAFS count as plug-ins: they enable "Output Settings" and disable
// Check3. At DestAFS itself the comparison is false and the two swap. A disabled Check3 keeps its
// tick, which Command1_Click still passes on.
void Convert::Combo1_Click() {
    const bool plugin = Combo1->currentIndex() < ff::DestAFS;
    Command3->setEnabled(plugin);
    Check3->setEnabled(!plugin);
}

void Convert::Command1_Click() {
    // A format nothing can be written in, or plug-in options no plug-in can be written with, are
    // refused before anything is done: the window stays, its list and "Output Settings" ready.
    if (command_.refusesTarget(Combo1->currentIndex())) {
        Combo1->setFocus();
        return;
    }
    hide();
    // The settings and the selection that count are those of this moment.
    lastRun = command_.cmd_Convert(Combo1->currentIndex(),
                                   ConvertOptions{Check1->isChecked(), Check2->isChecked(), Check3->isChecked()});
    // Unticked so that the next run goes back to the selected files instead of reading the
    // clipboard again.
    if (lastRun.clearClipboardBox) Check1->setChecked(false);
}

void Convert::Command2_Click() { hide(); }

void Convert::Command3_Click() {
    // The callback is optional, and calling an empty std::function would throw.
    if (command_.context().showOutputSettings) command_.context().showOutputSettings();
}

void Convert::Command4_Click() { command_.showHelp(QStringLiteral("buttonbar_Convert.htm")); }

} // namespace quorvane
