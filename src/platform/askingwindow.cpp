#include "platform/askingwindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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

} // namespace

void followAskingWindows() { follower(); }

QWidget* askingWindow() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    if (const WorkWindowFollower* f = follower())
        if (QWidget* last = f->last(); last && last->isVisible() && !last->isMinimized()) return last;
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
