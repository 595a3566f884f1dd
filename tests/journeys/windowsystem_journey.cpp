// Where windows come up, as the window system shows them: a window manager frames a window only
// once it is shown, and the program learns the frame from it afterwards, so a place worked out
// from a frame not yet known shows only on the real window system. These journeys run on the X11
// platform under a window manager (the test test_journeys_x11 starts both); elsewhere they are
// skipped.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#ifdef QUORVANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

using namespace quorvane;
using namespace quorvane::journey;

namespace {

// A Filter Factory plug-in listed under "Glows".
QByteArray glowPlugin() {
    fixtures::FFContent c;
    c.title = "Soft Glow";
    c.category = "Glows";
    c.code = {"r", "g", "b", "a"};
    const std::string bytes = fixtures::makeFFPlugin(fixtures::FFKind::W57344, c);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

#ifdef QUORVANE_HAVE_XCB
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <class Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// ICCCM's window states, as the window manager writes them into WM_STATE.
enum WmState : std::uint32_t { Withdrawn = 0, Normal = 1, Iconic = 3 };

// How the X server holds a window: the state its window manager gave it and whether it is mapped.
struct OnTheServer {
    std::uint32_t wmState = Withdrawn;
    bool mapped = false;
    bool normal() const { return wmState == Normal && mapped; }
    bool iconic() const { return wmState == Iconic && !mapped; }
    std::string text() const {
        const char* state = wmState == Normal ? "Normal" : wmState == Iconic ? "Iconic" : "Withdrawn";
        return std::string(state) + (mapped ? ", mapped" : ", unmapped");
    }
};

OnTheServer onTheServer(QWidget* w) {
    OnTheServer seen;
    xcb_connection_t* c = connection();
    if (!c || !w) return seen;
    const auto window = static_cast<xcb_window_t>(w->winId());
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const XReply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 2), nullptr), &std::free);
    if (state && xcb_get_property_value_length(state.get()) >= 4)
        seen.wmState = *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
    const XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    seen.mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    return seen;
}

// Asks the window manager to minimise `w`, as a minimise button on its frame does: an ICCCM
// WM_CHANGE_STATE message for the iconic state, sent to the root window.
void minimiseByTheWindowManager(QWidget* w) {
    xcb_connection_t* c = connection();
    const auto window = static_cast<xcb_window_t>(w->winId());
    const XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                   &std::free);
    ASSERT_TRUE(geometry);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, "WM_CHANGE_STATE");
    message.data.data32[0] = Iconic;
    xcb_send_event(c, 0, geometry->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}
#endif

} // namespace

class WindowSystemJourney : public Journey {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 platform under a window manager (ctest runs it as test_journeys_x11)";
    }

    // Waits until the window manager has placed `w` and shown it, and returns where its inner
    // area is on the screen (an empty rectangle when it never came).
    static QRect placed(QWidget* w) {
        if (!w) return {};
        const bool shown =
            waitFor([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 3000);
        settle(150); // any later move the window manager makes
        return shown ? w->geometry() : QRect();
    }

    // `inner` centred on the main window's inner area, to a pixel's rounding. (The frames differ
    // where the window manager gives a window that can be resized a handle at its foot.)
    void expectCentredOnTheMainWindow(const QRect& inner, const char* what) {
        const QRect main = mainWindow().geometry();
        const QPoint off = inner.center() - main.center();
        EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
            << what << " at " << describe(inner) << ", the main window at " << describe(main) << ": off by "
            << off.x() << "," << off.y();
    }

#ifdef QUORVANE_HAVE_XCB
    // The Filter Factory editor opened by a double click on a filter shows its large preview in
    // the Picture Editor; the editor is closed by its "x" when `closeEditor` says so. The window
    // manager minimises the Picture Editor, the main window becomes the active one and
    // `bringBack` there must bring the Picture Editor back: restored, shown and active.
    void expectBroughtBackFromMinimised(bool closeEditor, const std::function<void()>& bringBack) {
        writeFile("left/glow.8bf", glowPlugin());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(20, 120, 220));
        ASSERT_TRUE(picture.save(writeFile("left/photo.bmp", {}), "BMP"));
        presetting(QStringLiteral("Settings"), QStringLiteral("Interface"), QStringLiteral("Interfc5.des"));
        startProgram(folder("left"), folder("right"));
        doubleClickRow(fileView(0), rowOf(0, QStringLiteral("glow.8bf")));
        QWidget* editor = nullptr;
        ASSERT_TRUE(waitFor([&] {
            editor = mainWindow().findChild<QWidget*>(QStringLiteral("FFEditorType1"));
            return editor && editor->isVisible() && editor->windowHandle()->isExposed();
        }, 5000)) << "the editor did not open";
        QApplication::setActiveWindow(editor);
        click(editor->findChild<QWidget*>(QStringLiteral("Label9_2"))); // "Show large preview"
        // Shown and given the keyboard, as the user sees it before a click on its minimise
        // button: an activation still on its way would restore it again.
        QWidget* view = nullptr;
        ASSERT_TRUE(waitFor([&] {
            view = pictureEditor();
            return view && onTheServer(view).normal() && QApplication::activeWindow() == view;
        }, 5000)) << "the Picture Editor did not come up";
        ASSERT_EQ(toldOwner(view), editor);
        if (closeEditor) {
            click(editor->findChild<QAbstractButton*>(QStringLiteral("Command9"))); // "Hide FF Editor"
            ASSERT_TRUE(waitFor([&] { return !editor->isVisible(); }, 2000)) << "the editor did not close";
        }

        minimiseByTheWindowManager(view);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return onTheServer(view).iconic() && view->isMinimized(); }, 3000))
            << "not minimised: " << onTheServer(view).text();
        ASSERT_TRUE(onTheServer(&mainWindow()).normal()) << "the main window: " << onTheServer(&mainWindow()).text();
        QApplication::setActiveWindow(&mainWindow());

        bringBack();
        EXPECT_TRUE(waitFor([&] { return onTheServer(view).normal(); }, 3000))
            << "the Picture Editor is left " << onTheServer(view).text();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == view; }, 3000))
            << "active afterwards: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "nothing");
        EXPECT_EQ(pictureEditor(), view) << "a new Picture Editor opened";
    }

    // The Picture Editor while it is shown (minimised too), else null.
    static QWidget* pictureEditor() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("PicView") && w->isVisible()) return w;
        return nullptr;
    }
#endif
};

// At start-up, when the user wants tips, the tip window opens centred on the main window, as it
// does from Help > "Tip of the Day", and in the same place.
TEST_F(WindowSystemJourney, TheTipWindowOpensCentredOnTheMainWindowAtStartUpAsFromTheHelpMenu) {
    presetting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
    startProgram(folder("left"), folder("right"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("Tip of the Day")) != nullptr; }, 3000))
        << "the tip window did not come up";
    const QRect atStartUp = placed(window(QStringLiteral("Tip of the Day")));
    ASSERT_FALSE(atStartUp.isEmpty());
    expectCentredOnTheMainWindow(atStartUp, "at start-up");
    click(button(window(QStringLiteral("Tip of the Day")), QStringLiteral("OK")));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("Tip of the Day")) == nullptr; }, 2000));

    QApplication::setActiveWindow(&mainWindow());
    chooseMenu(&mainWindow(), QStringLiteral("Help"), QStringLiteral("Tip of the Day"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("Tip of the Day")) != nullptr; }, 3000))
        << "the tip window did not come up";
    const QRect fromTheMenu = placed(window(QStringLiteral("Tip of the Day")));
    expectCentredOnTheMainWindow(fromTheMenu, "from the Help menu");
    EXPECT_EQ(fromTheMenu, atStartUp);
    click(button(window(QStringLiteral("Tip of the Day")), QStringLiteral("OK")));
}

// Change Category, the Preferences and Convert each open centred on the main window, the first
// time as every time after.
TEST_F(WindowSystemJourney, DialogsOpenCentredOnTheMainWindowTheFirstTimeAsTheNext) {
    writeFile("left/glow.8bf", glowPlugin());
    startProgram(folder("left"), folder("right"));

    // Opened twice by `openAndClose`, which gives the frame it came up with.
    const auto check = [this](const char* what, const std::function<QRect()>& openAndClose) {
        SCOPED_TRACE(what);
        const QRect first = openAndClose();
        ASSERT_FALSE(first.isEmpty()) << "it did not come up";
        expectCentredOnTheMainWindow(first, "the first time");
        const QRect second = openAndClose();
        expectCentredOnTheMainWindow(second, "the second time");
        EXPECT_EQ(second, first) << "the first time at " << describe(first) << ", the second at " << describe(second);
    };
    // A question opened by `key` in the main window: its place taken once it is framed, then
    // closed by Esc.
    const auto question = [this](const QString& title, int key, Qt::KeyboardModifiers modifiers = {}) {
        QRect frame;
        whenModal(title, [&frame](QWidget* dialog) {
            frame = placed(dialog);
            press(Qt::Key_Escape);
        });
        QApplication::setActiveWindow(&mainWindow());
        press(key, modifiers);
        EXPECT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 3000));
        return frame;
    };

    check("Convert", [this] {
        clickRow(fileView(0), rowOf(0, QStringLiteral("glow.8bf")));
        QApplication::setActiveWindow(&mainWindow());
        click(mainWindow().findChild<QAbstractButton*>(QStringLiteral("Command1_0")));
        EXPECT_TRUE(waitFor([] { return window(QStringLiteral("Convert")) != nullptr; }, 3000));
        QWidget* convert = window(QStringLiteral("Convert"));
        const QRect frame = placed(convert);
        if (convert) click(button(convert, QStringLiteral("Cancel")));
        EXPECT_TRUE(waitFor([] { return window(QStringLiteral("Convert")) == nullptr; }, 2000));
        return frame;
    });
    check("Preferences", [&] { return question(QStringLiteral("Preferences"), Qt::Key_F12); });

    // Change Category asks for the plug-in picked in the Plugin View.
    showPluginView(0);
    const QAbstractItemModel* categories = pane(0).List2->model();
    int glows = -1;
    for (int r = 0; r < categories->rowCount(); ++r)
        if (categories->index(r, 0).data().toString() == QLatin1String("Glows")) glows = r;
    ASSERT_GE(glows, 0) << "the plug-in is not listed";
    clickRow(pane(0).List2, glows);
    clickRow(pane(0).List3, 0);
    check("Change Category",
          [&] { return question(QStringLiteral("Choose or enter a new category"), Qt::Key_H, Qt::ControlModifier); });
}

#ifdef QUORVANE_HAVE_XCB
// View > "Picture Editor" (F9) brings the Picture Editor to the front also when the user has
// minimised it: with the Filter Factory editor that opened it still open (the window manager
// minimises that editor with it) and once that editor is closed.
TEST_F(WindowSystemJourney, F9BringsBackThePictureEditorMinimisedWithTheFilterEditor) {
    expectBroughtBackFromMinimised(false, [] { press(Qt::Key_F9); });
}

TEST_F(WindowSystemJourney, F9BringsBackThePictureEditorMinimisedOnceTheFilterEditorIsClosed) {
    expectBroughtBackFromMinimised(true, [] { press(Qt::Key_F9); });
}
#endif
