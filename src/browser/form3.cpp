#include "browser/form3.h"

#include "platform/dialogs.h"
#include "platform/smalldialog.h"
#include "platform/titlebuttons.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace quorvane {

namespace {
constexpr int px(int twips) { return twipsToPixels(twips); }
} // namespace

Form3::Form3(QWidget* parent, std::function<void(const QString& page)> help) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setTitleButtons(*this, TitleButtons::Close);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(px(96), px(120), px(3660), px(300));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The text typed is the answer: no completion adds letters the user did not type, and an
    // entry of the list is taken only when it matches the text exactly, letter case included.
    // The list itself stays to choose from.
    Combo1->setCompleter(nullptr);
    Combo1->hide();
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    setFixedHeight(px(1020));
    placeControls(px(3840));
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Combo1);

    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Text1, &QLineEdit::returnPressed, this, &Form3::Command2_Click);
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &Form3::Command2_Click);
    // Only the user's choice closes the dialog: a caller filling the list changes the current
    // item without this signal.
    connect(Combo1, &QComboBox::activated, this, [this](int) {
        if (!Combo1->currentText().isEmpty()) Command2_Click();
    });
    Text1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);

    help_ = [help] {
        if (help) help(QStringLiteral("buttonbar_ChangeCat.htm"));
    };
    behaviour = new SmallDialogBehaviour(this, RollAxis::Height, help_);
}

bool Form3::ask(IDialogs& dialogs) {
    setResult(QDialog::Rejected);
    DialogOK = dialogs.exec(*this) == QDialog::Accepted;
    if (!DialogOK) resetToDesign(); // Esc and the close box end as "Cancel" does
    return DialogOK;
}

void Form3::offerChoices(const QStringList& choices) {
    Combo1->clear();
    // Filling an empty box makes its first entry current, and its text with it.
    Combo1->addItems(choices);
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
    Combo1->setVisible(true);
}

void Form3::Command2_Click() {
    DialogOK = true;
    accept();
}

void Form3::Command1_Click() {
    DialogOK = false;
    reject();
    resetToDesign();
}

void Form3::resetToDesign() {
    Text1->clear();
    Combo1->clear();
    Combo1->hide();
    Text1->show();
    setWindowTitle(QString());
}

// The controls at their design places for a window `width` wide: the box spans the window and the
// buttons keep their distance from its right edge.
void Form3::placeControls(int width) {
    setFixedWidth(width);
    const int margins = px(3840) - px(3660);
    Text1->setGeometry(px(96), px(120), width - margins, px(300));
    Combo1->setGeometry(px(96), px(120), width - margins, px(315));
    Command2->setGeometry(width - (px(3840) - px(1920)), px(600), px(876), px(300));
    Command1->setGeometry(width - (px(3840) - px(2880)), px(600), px(876), px(300));
}

// The window manager draws the title in its own bar, in a font of its own, beside the window's
// icon and buttons, and cuts what does not fit. The window is made wide enough for its title in
// the bold form of the title-bar font, with a title bar's height of room for the icon, for each
// of three buttons and for the margins around the title.
int Form3::widthForTitle() const {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(windowTitle());
    const int button = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return text + 5 * button;
}

void Form3::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) placeControls(std::max(px(3840), widthForTitle()));
}

void Form3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once per showing, not on every paint, so the focus is never pulled back repeatedly.
    if (Combo1->isVisibleTo(this)) Combo1->setFocus();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The whole text is selected, also when a mouse click gave the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvane
