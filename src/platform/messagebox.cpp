#include "platform/messagebox.h"

#include "platform/askingwindow.h"

#include <QMessageBox>
#include <QPushButton>

namespace quorvane {

int QtMessageBox::show(const MessageRequest& r) {
    QMessageBox box(askingWindow());
    box.setWindowTitle(r.title.isEmpty() ? kProductName : r.title);
    box.setText(r.text);
    switch (r.icon) {
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
    }
    struct B { QMessageBox::StandardButton qt; int code; };
    std::vector<B> buttons;
    switch (r.buttons) {
    case Buttons::OK: buttons = {{QMessageBox::Ok, AnsOK}}; break;
    case Buttons::OKCancel: buttons = {{QMessageBox::Ok, AnsOK}, {QMessageBox::Cancel, AnsCancel}}; break;
    case Buttons::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, AnsAbort}, {QMessageBox::Retry, AnsRetry}, {QMessageBox::Ignore, AnsIgnore}};
        break;
    case Buttons::YesNoCancel:
        buttons = {{QMessageBox::Yes, AnsYes}, {QMessageBox::No, AnsNo}, {QMessageBox::Cancel, AnsCancel}};
        break;
    case Buttons::YesNo: buttons = {{QMessageBox::Yes, AnsYes}, {QMessageBox::No, AnsNo}}; break;
    case Buttons::RetryCancel: buttons = {{QMessageBox::Retry, AnsRetry}, {QMessageBox::Cancel, AnsCancel}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.qt;
    box.setStandardButtons(set);
    const size_t def = static_cast<size_t>(std::clamp(r.defaultButton, 1, static_cast<int>(buttons.size())) - 1);
    box.setDefaultButton(buttons[def].qt);
    // Esc answers as the classic box did: Cancel where there is one, else the only button.
    if (set & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1) box.setEscapeButton(buttons[0].qt);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.qt == clicked) return b.code;
    // Closed by the window manager: the box's cancelling answer.
    if (set & QMessageBox::Cancel) return AnsCancel;
    if (set & QMessageBox::No) return AnsNo;
    return buttons.front().code;
}

} // namespace quorvane
