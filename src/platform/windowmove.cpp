#include "platform/windowmove.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#ifdef QUORVANE_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstring>
#include <memory>
#endif

namespace quorvane {

namespace {

// Under X11 the window manager moves a window on a _NET_WM_MOVERESIZE message sent to the root
// window, and stops at the button's release; the same message with the action "cancel" (11) calls
// a move off that will never see its release. Elsewhere there is nothing to call off.
void cancelWindowManagerMove(QWidget* window) {
#ifdef QUORVANE_HAVE_XCB
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || !window || !window->windowHandle()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto wid = static_cast<xcb_window_t>(window->winId());
    static constexpr char kName[] = "_NET_WM_MOVERESIZE";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(kName), kName), nullptr), &std::free);
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, wid), nullptr), &std::free);
    if (!atom || !tree) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = wid;
    message.type = atom->atom;
    message.data.data32[2] = 11; // _NET_WM_MOVERESIZE_CANCEL
    xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

} // namespace

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("WindowDrag"));
    startPlatformMove = [this] {
        QWindow* handle = window_ ? window_->window()->windowHandle() : nullptr;
        return handle && handle->startSystemMove();
    };
    cancelPlatformMove = [this] { cancelWindowManagerMove(window_ ? window_->window() : nullptr); };
}

void WindowDrag::press(const QPoint& globalPos) {
    cancel();
    if (!window_) return;
    state_ = State::Pressed;
    pressAt_ = lastAt_ = globalPos;
    grabOffset_ = globalPos - window_->pos();
}

bool WindowDrag::motion(const QPoint& globalPos, Qt::MouseButtons buttons) {
    if (state_ == State::Idle) return false;
    if (!(buttons & Qt::LeftButton)) {
        // The button came up where the drag did not see it: the drag is over.
        cancel();
        return false;
    }
    lastAt_ = globalPos;
    switch (state_) {
    case State::Pressed:
        if ((globalPos - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            state_ = State::Starting;
            // Not at once: a release already received, delivered next, ends the drag first, so
            // the platform is never handed a move whose button is already up (it would follow the
            // pointer until the next click).
            QMetaObject::invokeMethod(
                this,
                [this, press = generation_] {
                    if (press == generation_ && state_ == State::Starting) begin();
                },
                Qt::QueuedConnection);
        }
        break;
    case State::Following:
        if (window_) window_->move(globalPos - grabOffset_);
        break;
    default: break;
    }
    return true;
}

void WindowDrag::begin() {
    if (!window_) {
        cancel();
        return;
    }
    // The pointer has gone on since the press, by the drag distance at least and by all it moved
    // before this call came. The platform's move only carries the window along from here, so the
    // point grabbed is first put back under the pointer.
    window_->move(lastAt_ - grabOffset_);
    if (startPlatformMove && startPlatformMove()) {
        // The platform moves the window until it sees the button come up; the release is its.
        state_ = State::PlatformMoving;
        return;
    }
    state_ = State::Following;
}

bool WindowDrag::release(const QPoint& globalPos) {
    if (state_ == State::Idle) return false;
    // A release the window sees after the platform was handed the move is one the platform
    // missed: its move would follow the pointer until the next click.
    if (state_ == State::PlatformMoving && cancelPlatformMove) cancelPlatformMove();
    // Past the drag distance the window ends with the point grabbed under the pointer, also when
    // the button came up before the move began (a quick flick); a tap moves nothing.
    if (state_ != State::Pressed && window_) window_->move(globalPos - grabOffset_);
    cancel();
    return true;
}

bool WindowDrag::handleMouseEvent(const QEvent* event) {
    // Only a mouse event may be read as one: filters pass every event of the watched widget.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* me = static_cast<const QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) return false;
        press(me->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* me = static_cast<const QMouseEvent*>(event);
        return motion(me->globalPosition().toPoint(), me->buttons());
    }
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<const QMouseEvent*>(event);
        return me->button() == Qt::LeftButton && release(me->globalPosition().toPoint());
    }
    default: return false;
    }
}

void WindowDrag::cancel() {
    state_ = State::Idle;
    ++generation_;
}

} // namespace quorvane
