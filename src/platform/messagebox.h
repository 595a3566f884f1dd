#pragma once
// Message boxes with the classic button codes, behind an interface so tests can script answers.
#include <QString>

class QWidget;

namespace quorvane {

// Button sets and icons numbered as the classic message box numbers them.
enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };

// The codes a box returns.
enum Answer : int { AnsOK = 1, AnsCancel = 2, AnsAbort = 3, AnsRetry = 4, AnsIgnore = 5, AnsYes = 6, AnsNo = 7 };

// The product name shown as the title of a box that sets none.
inline const QString kProductName = QStringLiteral("Quorvane");

struct MessageRequest {
    QString title;   // empty shows kProductName
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1; // 1st, 2nd or 3rd button
};

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual int show(const MessageRequest& request) = 0;

    int show(const QString& title, const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::OK) {
        return show(MessageRequest{title, text, icon, buttons, 1});
    }
};

// The real boxes, modal over the window that asks (askingWindow()).
class QtMessageBox : public IMessageBox {
public:
    using IMessageBox::show;
    int show(const MessageRequest& request) override;
};

} // namespace quorvane
