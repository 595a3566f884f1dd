#include "platform/smalldialog.h"

#include "platform/placement.h"
#include "platform/twips.h"
#include "platform/windowmove.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace quorvane {

SmallDialogBehaviour::SmallDialogBehaviour(QWidget* window, RollAxis axis, std::function<void()> help)
    : QObject(window), window_(window), axis_(axis), help_(std::move(help)) {
    setObjectName(QStringLiteral("SmallDialogBehaviour"));
    drag = new WindowDrag(window);
    cover_ = new QWidget(window);
    cover_->setObjectName(QStringLiteral("RolledStripCover"));
    cover_->setAutoFillBackground(true);
    cover_->setFocusPolicy(Qt::NoFocus);
    cover_->hide();
    window_->installEventFilter(this);
    if (window_->isVisible()) watchKeys(true);
}

SmallDialogBehaviour::~SmallDialogBehaviour() { watchKeys(false); }

// While the window is shown its key releases and its controls' mouse events are looked at before
// any control gets them: a line edit keeps its key releases to itself, so F1 typed in one would
// not reach the window, and the rolled-up strip takes its controls' clicks.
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
    // 336 twips is about a title bar's height, and counted the caption. Here the window manager
    // draws the title bar outside the window's own area, so the strip is all window: as high as a
    // row of controls (a push button in the window's style and font), so it can be double-clicked.
    QStyleOptionButton option;
    option.initFrom(window_);
    option.text = QStringLiteral("OK");
    const QSize text = window_->fontMetrics().size(Qt::TextShowMnemonic, option.text);
    const int row = window_->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, window_).height();
    return std::max(twipsToPixels(336), row);
}

void SmallDialogBehaviour::Form_DblClick() {
    const bool height = axis_ == RollAxis::Height;
    if (!rolled_) {
        fullExtent_ = height ? window_->height() : window_->width();
        savedMin_ = height ? window_->minimumHeight() : window_->minimumWidth();
        savedMax_ = height ? window_->maximumHeight() : window_->maximumWidth();
        // The layout would hold the window at its contents' size; free it for the strip.
        if (QLayout* l = window_->layout()) {
            savedConstraint_ = l->sizeConstraint();
            l->setSizeConstraint(QLayout::SetNoConstraint);
        }
        const int r = rolledExtent();
        if (height) {
            window_->setFixedHeight(r);
            window_->resize(window_->width(), r);
        } else {
            window_->setFixedWidth(r);
            window_->resize(r, window_->height());
        }
        rolled_ = true;
        coverCutControls();
        return;
    }
    if (fullExtent_ <= 0) return;
    // Only the rolled axis is given back: the other may have changed meanwhile.
    if (height) {
        window_->setMinimumHeight(savedMin_);
        window_->setMaximumHeight(savedMax_);
    } else {
        window_->setMinimumWidth(savedMin_);
        window_->setMaximumWidth(savedMax_);
    }
    if (QLayout* l = window_->layout()) l->setSizeConstraint(static_cast<QLayout::SizeConstraint>(savedConstraint_));
    if (height) window_->resize(window_->width(), fullExtent_);
    else window_->resize(fullExtent_, window_->height());
    rolled_ = false;
    cover_->hide();
}

// A control that reaches past the strip's edge and shows some of itself on the strip would show
// cut through; the cover, in the window's background, lies over what shows of each. Controls a
// frame of their own clips away, and controls wholly on the strip, show as they are.
void SmallDialogBehaviour::coverCutControls() {
    cover_->hide();
    if (!rolled_) return;
    const bool height = axis_ == RollAxis::Height;
    const int edge = height ? window_->height() : window_->width();
    QRegion cut;
    for (QWidget* c : window_->findChildren<QWidget*>()) {
        if (c == cover_ || c->isWindow() || !c->isVisible()) continue;
        const QPoint at = c->mapTo(window_, QPoint(0, 0));
        const QRect r(at, c->size());
        const bool reachesPast = height ? r.top() < edge && r.bottom() >= edge : r.left() < edge && r.right() >= edge;
        if (!reachesPast) continue;
        const QRegion shown = c->visibleRegion();
        if (!shown.isEmpty()) cut += shown.boundingRect().translated(at);
    }
    if (cut.isEmpty()) return;
    cover_->setGeometry(window_->rect());
    cover_->setMask(cut);
    cover_->raise();
    cover_->show();
}

bool SmallDialogBehaviour::isMine(QObject* watched) const {
    return watched == window_ || std::any_of(handles_.begin(), handles_.end(),
                                             [watched](const QPointer<QWidget>& h) { return h.data() == watched; });
}

bool SmallDialogBehaviour::inWindow(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    // A popup (a combo box's list, a menu) is a window of its own, not part of this one.
    return w && (w == window_ || window_->isAncestorOf(w));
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
        // The key watch shows this filter every widget's events; only this window's count.
        if (!inWindow(watched)) break;
        // Rolled up, the whole strip is the background, controls and all; otherwise only the
        // window's own background and its handles. A press elsewhere ends any drag.
        if (!rolled_) {
            auto* w = static_cast<QWidget*>(watched);
            if (!isMine(watched) || !onBackground(watched, w->mapTo(window_, me->position().toPoint()))) {
                drag->cancel();
                break;
            }
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            drag->cancel();
            if (watched == window_ || rolled_) Form_DblClick();
        } else {
            drag->press(me->globalPosition().toPoint());
        }
        return true;
    }
    case QEvent::MouseMove:
        if (inWindow(watched) && drag->handleMouseEvent(event)) return true;
        break;
    case QEvent::MouseButtonRelease:
        if (inWindow(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (drag->handleMouseEvent(event)) return true;
            // Rolled up, the strip's controls had no press; their release is the strip's too.
            if (rolled_) return true;
        }
        break;
    case QEvent::ShowToParent:
        // Placed by its owner, not by the program: the next showing centres it again.
        if (watched == window_ && centred_) {
            centred_ = false;
            window_->setAttribute(Qt::WA_Moved, false);
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == window_) {
            watchKeys(event->type() == QEvent::Show);
            drag->cancel();
            // Each showing opens centred on the window it belongs to, as the toolkit would centre
            // it (placement.h), unless the program placed it (a drag on its background did).
            if (event->type() == QEvent::Show && !event->spontaneous() && !window_->testAttribute(Qt::WA_Moved)) {
                centreOnOwner(*window_);
                centred_ = true;
            }
        }
        [[fallthrough]];
    case QEvent::Resize:
        // Shown again or resized while rolled up, the window's controls may have changed: the
        // cover follows once they have their places.
        if (watched == window_ && rolled_ && event->type() != QEvent::Hide)
            QMetaObject::invokeMethod(this, &SmallDialogBehaviour::coverCutControls, Qt::QueuedConnection);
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
