/*
 * Builds the window's widgets in code and turns their states into the values the list is made
 * from. The constructor sets the first values; the accessors read the widgets at each call and
 * keep no copy, so the entries last just as long as the object. The file name comes out exactly as
 * typed, so checking it is the caller's part.
 */
#include "catalogue/pluginlistdialog.h"

#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvane {

PluginListDialog::PluginListDialog(QWidget* parent, std::function<void()> help) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Plugin List"));
    setTitleButtons(*this, TitleButtons::Close);
    auto* frame = new QGroupBox(QStringLiteral("Include"), this);
    auto* fields = new QVBoxLayout(frame);
    // The parent passed in must be the widget the layout belongs to: the five field boxes sit in
    // the frame, the other two directly in the window.
    auto box = [&](QWidget* parentWidget, QLayout* layout, const QString& caption, bool on) {
        auto* b = new QCheckBox(caption, parentWidget);
        b->setChecked(on);
        layout->addWidget(b);
        return b;
    };
    Check1 = box(frame, fields, QStringLiteral("Category"), true);
    Check2 = box(frame, fields, QStringLiteral("Filtername"), true);
    Check3 = box(frame, fields, QStringLiteral("Filename"), true);
    Check4 = box(frame, fields, QStringLiteral("Author"), false);
    Check5 = box(frame, fields, QStringLiteral("Copyright"), false);
    auto* main = new QVBoxLayout(this);
    // The window takes the size its contents ask for, and the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(frame);
    Check6 = box(this, main, QStringLiteral("Output to Clipboard"), false);
    Check6->setToolTip(QStringLiteral("Exports the plugin list to the clipboard"));
    Check7 = box(this, main, QStringLiteral("CSV Format"), false);
    auto* nameRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Filename:"), this);
    Text1 = new QLineEdit(QStringLiteral("FFL-List.txt"), this);
    nameRow->addWidget(Label1);
    nameRow->addWidget(Text1);
    main->addLayout(nameRow);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Start"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setDefault(true);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    main->addLayout(buttons);
    // accept() hides the window without destroying it, so the values can still be read after the
    // dialog has returned.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Check6 starts off and the name row starts enabled, so the two agree before the first toggle.
    // Disabling the row keeps its text, which is there again when the box is cleared.
    connect(Check6, &QCheckBox::toggled, this, [this](bool on) {
        Label1->setEnabled(!on);
        Text1->setEnabled(!on);
    });
    behaviour = new SmallDialogBehaviour(this, RollAxis::Height, std::move(help));
}

scan::ListOptions PluginListDialog::options() const {
    scan::ListOptions o;
    o.category = Check1->isChecked();
    o.filterName = Check2->isChecked();
    o.fileName = Check3->isChecked();
    o.author = Check4->isChecked();
    o.copyright = Check5->isChecked();
    o.csv = Check7->isChecked();
    return o;
}

bool PluginListDialog::toClipboard() const { return Check6->isChecked(); }

QString PluginListDialog::fileName() const { return Text1->text(); }

} // namespace quorvane
