#include "platform/askingwindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quorvane {

namespace {

// Notes each top-level window the user activates, leaving out questions (modal windows), popups
// and tool tips.
class WorkWindowFollower : public QObject {
public:
    explicit WorkWindowFollower(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("WorkWindowFollower"));
        if (QWidget* active = QApplication::activeWindow()) note(active);
        qApp->installEventFilter(this);
    }
    QWidget* last() const { return last_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) note(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void note(QWidget* w) {
        if (!w->isWindow() || w->isModal()) return;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return;
        last_ = w;
    }

    QPointer<QWidget> last_;
};

WorkWindowFollower* follower() {
    if (!qApp) return nullptr;
    static QPointer<WorkWindowFollower> one;
    if (!one) one = new WorkWindowFollower(qApp);
    return one.data();
}

// The window `w` belongs to: the window of its parent, else the window its native window is
// transient for; null for a window of its own.
QWidget* ownerOf(const QWidget* w) {
    if (const QWidget* parent = w->parentWidget()) return parent->window();
    const QWindow* handle = w->windowHandle();
    const QWindow* transientFor = handle ? handle->transientParent() : nullptr;
    if (!transientFor) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == transientFor) return top;
    return nullptr;
}

} // namespace

void followAskingWindows() { follower(); }

QWidget* askingWindow() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    if (const WorkWindowFollower* f = follower()) {
        // A window that hid itself to do its work (Convert hides before it converts) leaves the
        // questions of that work to the window it belongs to: the window manager has not yet
        // handed the keyboard on, and the active window is still the hidden one.
        QWidget* last = f->last();
        while (last && !last->isVisible()) last = ownerOf(last);
        if (last && !last->isMinimized()) return last;
    }
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

LentToAsker::LentToAsker(QWidget& question) : question_(&question), owner_(question.parentWidget()) {
    QWidget* asker = askingWindow();
    if (!asker || asker == &question || question.isAncestorOf(asker) || asker == question.parentWidget()) return;
    question.setParent(asker, question.windowFlags());
    lent_ = true;
}

LentToAsker::~LentToAsker() {
    if (!lent_ || !question_) return;
    question_->hide();
    question_->setParent(owner_.data(), question_->windowFlags());
}

} // namespace quorvane
