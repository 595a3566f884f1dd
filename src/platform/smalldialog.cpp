#include "platform/smalldialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quorvane {

SmallDialogBehaviour::SmallDialogBehaviour(QWidget* window, RollAxis axis, std::function<void()> help)
    : QObject(window), window_(window), axis_(axis), help_(std::move(help)) {
    setObjectName(QStringLiteral("SmallDialogBehaviour"));
    startMove = [this] {
        QWindow* handle = window_->window()->windowHandle();
        return handle && handle->startSystemMove();
    };
    window_->installEventFilter(this);
    if (window_->isVisible()) watchKeys(true);
}

SmallDialogBehaviour::~SmallDialogBehaviour() { watchKeys(false); }

// While the window is shown its key releases are looked at before any control gets them: a line
// edit keeps its key releases to itself, so F1 typed in one would not reach the window.
void SmallDialogBehaviour::watchKeys(bool on) {
    if (on == watchingKeys_ || !qApp) return;
    watchingKeys_ = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

void SmallDialogBehaviour::addDragHandle(QWidget* widget) {
    if (!widget) return;
    handles_ << widget;
    widget->installEventFilter(this);
}

int SmallDialogBehaviour::rolledExtent() const {
    // 336 twips at 15 twips to the pixel is about the height of a title bar; the interior gets
    // what is left of it after the frame, and at least one pixel.
    const int whole = qRound(336 / 15.0);
    const QRect frame = window_->frameGeometry();
    const int border = axis_ == RollAxis::Height ? frame.height() - window_->height() : frame.width() - window_->width();
    return std::max(1, whole - std::max(0, border));
}

void SmallDialogBehaviour::Form_DblClick() {
    const bool height = axis_ == RollAxis::Height;
    if (!rolled_) {
        fullExtent_ = height ? window_->height() : window_->width();
        savedMin_ = window_->minimumSize();
        savedMax_ = window_->maximumSize();
        // The layout would hold the window at its contents' size; free it for the sliver.
        if (QLayout* l = window_->layout()) {
            savedConstraint_ = l->sizeConstraint();
            l->setSizeConstraint(QLayout::SetNoConstraint);
        }
        const int r = rolledExtent();
        if (height) {
            window_->setMinimumHeight(0);
            window_->setMaximumHeight(r);
            window_->resize(window_->width(), r);
        } else {
            window_->setMinimumWidth(0);
            window_->setMaximumWidth(r);
            window_->resize(r, window_->height());
        }
        rolled_ = true;
        return;
    }
    if (fullExtent_ <= 0) return;
    window_->setMinimumSize(savedMin_);
    window_->setMaximumSize(savedMax_);
    if (QLayout* l = window_->layout()) l->setSizeConstraint(static_cast<QLayout::SizeConstraint>(savedConstraint_));
    if (height) window_->resize(window_->width(), fullExtent_);
    else window_->resize(fullExtent_, window_->height());
    rolled_ = false;
}

void SmallDialogBehaviour::Form_MouseDown(const QPoint& globalPress) {
    dragOffset_.reset();
    if (!startMove || !startMove()) dragOffset_ = globalPress - window_->pos();
}

bool SmallDialogBehaviour::isMine(QObject* watched) const {
    return watched == window_ || std::any_of(handles_.begin(), handles_.end(),
                                             [watched](const QPointer<QWidget>& h) { return h.data() == watched; });
}

bool SmallDialogBehaviour::onBackground(QObject* watched, const QPoint& windowPos) const {
    for (const auto& h : handles_)
        if (h.data() == watched) return true;
    // A press on a control belongs to the control, even when the control lets it pass on.
    return watched == window_ && window_->childAt(windowPos) == nullptr;
}

bool SmallDialogBehaviour::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) break;
        // Only the window and its handles; the key watch shows this filter every widget's events.
        if (!isMine(watched)) break;
        auto* w = qobject_cast<QWidget*>(watched);
        const QPoint pos = w ? w->mapTo(window_, me->position().toPoint()) : QPoint();
        if (!onBackground(watched, pos)) break;
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (watched == window_) Form_DblClick();
        } else {
            Form_MouseDown(me->globalPosition().toPoint());
        }
        return true;
    }
    case QEvent::MouseMove:
        if (dragOffset_ && isMine(watched)) {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->buttons() & Qt::LeftButton) window_->move(me->globalPosition().toPoint() - *dragOffset_);
            else dragOffset_.reset();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragOffset_ && isMine(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            dragOffset_.reset();
            return true;
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == window_) watchKeys(event->type() == QEvent::Show);
        break;
    case QEvent::KeyRelease: {
        // F1 anywhere in the window, whatever has the focus.
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (w && w->window() == window_ && key->key() == Qt::Key_F1) {
            if (help_ && !key->isAutoRepeat()) help_();
            return true;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvane
