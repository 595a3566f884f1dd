/*
 * Shows the wait cursor and holds back keyboard and mouse input while a long piece of work runs,
 * yet lets the user answer questions that the work itself brings up. The constructor installs an
 * application-wide event filter and the destructor takes it off again. In between, the work calls
 * poll(), which lets events through the filter and reports whether Esc was pressed.
 */
#include "platform/busyscope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quorvane {

// Modal windows already open are noted first, so that they are blocked like the rest and not taken
// for questions of this work.
BusyScope::BusyScope() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) modalBefore_ << w;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    sinceEvents_.start();
}

// Override cursors form a stack, so one is taken off for each question still showing, then the
// wait cursor itself.
BusyScope::~BusyScope() {
    qApp->removeEventFilter(this);
    for (qsizetype i = 0; i < arrowOver_.size(); ++i) QApplication::restoreOverrideCursor();
    QApplication::restoreOverrideCursor();
}

// Events are handled at most about every 50 ms, which keeps poll() cheap in a tight loop. Once
// set, the cancelled state stays set.
bool BusyScope::poll() {
    if (sinceEvents_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    return cancelled_;
}

// Finds the modal window an event belongs to by climbing from window to parent window; null means
// the input is not for a question of this work.
QWidget* BusyScope::questionOf(QObject* watched) const {
    QWidget* w = nullptr;
    if (watched->isWidgetType()) {
        w = static_cast<QWidget*>(watched)->window();
    } else if (watched->isWindowType()) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == watched) {
                w = top;
                break;
            }
    }
    // A popup (a menu, a combo box's list) belongs to the window it opened from; one without a
    // parent (a completer's list) to the question on the screen.
    if (w && w->windowType() == Qt::Popup && !w->parentWidget()) w = QApplication::activeModalWidget();
    while (w && !w->isModal()) w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!w || modalBefore_.contains(w)) return nullptr;
    return w;
}

bool BusyScope::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            auto* w = static_cast<QWidget*>(watched);
            // The list check keeps a window shown twice from pushing a second arrow, which its
            // single entry could not balance on hiding.
            if (questionOf(w) == w && !arrowOver_.contains(w)) {
                arrowOver_ << w;
                QApplication::setOverrideCursor(Qt::ArrowCursor);
            }
        }
        return false;
    case QEvent::Hide:
        if (watched->isWidgetType()) {
            const qsizetype i = arrowOver_.indexOf(static_cast<QWidget*>(watched));
            if (i >= 0) {
                arrowOver_.removeAt(i);
                QApplication::restoreOverrideCursor();
            }
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        // The question the loop asks answers to the user; its Esc is its own.
        if (questionOf(watched)) return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            cancelled_ = true;
        // Returning true swallows the input, so no menu or button can start another command in the
        // middle of the work.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace quorvane
