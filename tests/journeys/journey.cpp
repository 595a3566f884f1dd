#include "journeys/journey.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "ffformats/templates.h"
#include "program/catalogue.h"
#include "shell/form1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#ifdef QUORVANE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace quorvane::journey {

namespace {

QString plain(QString text) {
    text.remove(QLatin1Char('&'));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) text.truncate(tab);
    return text.trimmed();
}

QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// The top-level window whose native window is `handle`, else null.
QWidget* windowOf(const QWindow* handle) {
    if (!handle) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == handle) return top;
    return nullptr;
}

// The window that the X11 platform, as it maps `w`, tells the window manager `w` belongs to
// (WM_TRANSIENT_FOR): the window `w` is transient for, for a dialog's type of window and the
// other kinds a window manager keeps above their window; for a window of any other type, none.
QWidget* ownerAsMapped(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    if (!handle) return nullptr;
    switch (handle->type()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
    case Qt::ToolTip:
    case Qt::Drawer:
    case Qt::Popup: return windowOf(handle->transientParent());
    default: return nullptr;
    }
}

#ifdef QUORVANE_HAVE_XCB
// The window the X server holds as the one `w` belongs to: its WM_TRANSIENT_FOR.
QWidget* ownerOnTheServer(QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return nullptr;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                                                   XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return nullptr;
    const xcb_window_t owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() && top->winId() == owner) return top;
    return nullptr;
}
#endif

} // namespace

// Watches for modal windows while the journey runs, also inside their own event loops, and
// hands each to the next armed answer when it is the question that answer names. A modal window
// nobody armed an answer for fails the journey after a while, one that is not the question the
// next answer names fails it at once; either is closed as a window manager's close button would
// close it, so a journey never hangs and a question never takes an answer meant for another.
class Journey::ModalWatcher : public QObject {
public:
    explicit ModalWatcher(Journey& j) : j_(j) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
        qApp->installEventFilter(this);
    }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || busy_) return;
        if (modal == refused_) {
            // Failed already and closed; one that refuses to close is hidden, which ends its loop.
            if (refusedAt_.elapsed() > 3000) {
                refused_ = nullptr;
                modal->hide();
            }
            return;
        }
        if (modal == answeredLast_) {
            // Answered: it should go. One that stays has not taken the user's answer (a file dialog
            // on a loaded machine, under the sanitizers, may take seconds to close).
            if (answeredAt_.elapsed() > 10000) {
                ADD_FAILURE() << "A modal window did not take the answer given to it: "
                              << modal->windowTitle().toStdString() << " / " << describe(modal).text.toStdString();
                answeredLast_ = nullptr;
                modal->close();
            }
            return;
        }
        if (j_.answers_.empty()) {
            if (unanswered_ != modal) {
                unanswered_ = modal;
                since_.start();
            } else if (since_.elapsed() > 3000) {
                ADD_FAILURE() << "A modal window came up that the journey did not expect: "
                              << modal->windowTitle().toStdString() << " / " << describe(modal).text.toStdString();
                unanswered_ = nullptr;
                modal->close();
            }
            return;
        }
        unanswered_ = nullptr;
        const SeenModal seen = describe(modal);
        j_.seen_.push_back(seen);
        const QString expected = j_.answers_.front().question;
        if (!isQuestion(seen, expected)) {
            ADD_FAILURE() << "A modal window came up that is not the question the next answer is for: expected \""
                          << expected.toStdString() << "\", seen " << seen.title.toStdString() << " / "
                          << seen.text.toStdString();
            refused_ = modal;
            refusedAt_.start();
            modal->installEventFilter(this);
            modal->close();
            return;
        }
        answeredLast_ = modal;
        answeredAt_.start();
        // A dialog kept and shown again for the next question is a new question.
        modal->installEventFilter(this);
        auto answer = std::move(j_.answers_.front().answer);
        j_.answers_.erase(j_.answers_.begin());
        QPointer<QWidget> target(modal);
        busy_ = true;
        // The answer runs from its own timer, so a question it raises in turn is watched too.
        QTimer::singleShot(0, this, [this, answer = std::move(answer), target] {
            busy_ = false;
            if (!target) return;
            QApplication::setActiveWindow(target->window());
            answer(target.data());
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
            // Shown on the screen: what the window system was told the window belongs to.
            auto* shown = static_cast<QWidget*>(watched);
            if (shown->isWindow()) {
                std::erase_if(j_.told_, [shown](const auto& t) { return !t.first || t.first == shown; });
                j_.told_.emplace_back(shown, ownerAsMapped(shown));
            }
        }
        if (event->type() == QEvent::Hide && (watched == answeredLast_.data() || watched == refused_.data())) {
            watched->removeEventFilter(this);
            if (watched == answeredLast_.data()) answeredLast_ = nullptr;
            if (watched == refused_.data()) refused_ = nullptr;
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            // As a window manager does: when a window goes, the window it belongs to (its parent,
            // or the window it is transient for; else the main window) gets the keyboard. The
            // offscreen platform leaves no window active, and a window shown again later would
            // then not be activated either.
            auto* gone = static_cast<QWidget*>(watched);
            if (gone->isWindow() && gone->windowType() != Qt::Popup && gone->windowType() != Qt::ToolTip) {
                QWidget* parent = gone->parentWidget();
                QPointer<QWidget> owner(parent ? parent->window() : j_.toldOwner(gone));
                QTimer::singleShot(0, this, [owner] {
                    if (QApplication::activeWindow() || QApplication::activePopupWidget()) return;
                    QWidget* next = owner && owner->isVisible() ? owner.data() : nullptr;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (!next && w->isVisible() && qobject_cast<QMainWindow*>(w)) next = w;
                    if (next) QApplication::setActiveWindow(next);
                });
            }
        }
        return false;
    }

    // The one rule by which an answer names its question: the window title, whole, or words of
    // the message text. An empty name is any question (only the shut-down's own answers).
    static bool isQuestion(const SeenModal& seen, const QString& question) {
        return question.isEmpty() || seen.title == question || seen.text.contains(question);
    }

    static SeenModal describe(QWidget* modal) {
        SeenModal s;
        s.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) s.text = box->text();
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->isVisible()) s.buttons << plain(b->text());
        return s;
    }

    Journey& j_;
    QTimer timer_;
    QWidget* unanswered_ = nullptr;
    QElapsedTimer since_;
    QPointer<QWidget> answeredLast_;
    QPointer<QWidget> refused_;
    QElapsedTimer refusedAt_;
    QElapsedTimer answeredAt_;
    bool busy_ = false;
};

// The journey's own folders hold the program folder, the settings and the trash.
Journey::Journey() {
    EXPECT_TRUE(tmp_.isValid());
    oldHome_ = qgetenv("XDG_DATA_HOME");
    oldConfig_ = qgetenv("QUORVANE_CONFIG_DIR");
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder(QStringLiteral("xdg-data"))));
    qputenv("QUORVANE_CONFIG_DIR", QFile::encodeName(folder(QStringLiteral("config"))));
    programFolder_ = std::make_unique<ProgramFolder>(folder(QStringLiteral("home")), ProgramFolder::defaultDataDir());
    settings_ = std::make_unique<IniSettingsStore>(IniSettingsStore::defaultPath());
    watcher_ = std::make_unique<ModalWatcher>(*this);
}

Journey::~Journey() {
    // An answer left armed was for a question that never came (reported unless the journey
    // failed already, when it may have stopped before the question).
    if (!HasFailure())
        for (const Armed& left : answers_)
            ADD_FAILURE() << "An answer was armed for a question that never came: " << left.question.toStdString();
    answers_.clear();
    if (app_) {
        // Shut down as the user would: File > Exit answers every closing question with No.
        for (int i = 0; i < 4; ++i) answers_.push_back({QString(), [](QWidget* m) { m->close(); }});
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal()) w->close();
        app_.reset();
    }
    answers_.clear();
    watcher_.reset();
    qputenv("XDG_DATA_HOME", oldHome_);
    qputenv("QUORVANE_CONFIG_DIR", oldConfig_);
}

QString Journey::folder(const QString& relative) const {
    const QString path = tmp_.path() + QLatin1Char('/') + relative;
    QDir().mkpath(path);
    return path;
}

QString Journey::writeFile(const QString& path, const QByteArray& bytes) const {
    const QString full = QFileInfo(path).isAbsolute() ? path : tmp_.path() + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << full.toStdString();
    f.write(bytes);
    return full;
}

void Journey::presetting(const QString& section, const QString& key, const QString& value) {
    settings_->save(section, key, value);
}

void Journey::startProgram(const QString& left, const QString& right, const QString& commandLine) {
    presetting(QStringLiteral("Folders"), QStringLiteral("Folder1"), left);
    presetting(QStringLiteral("Folders"), QStringLiteral("Folder2"), right);
    ASSERT_TRUE(settings_->flush());
    programFolder_->seed();
    std::string error;
    ff::installTemplates(programFolder_->userDir().toStdString(), error);
    Services services{settings_.get(), &messages_, &dialogs_, &desktop_, &clock_, &random_, programFolder_.get()};
    app_ = std::make_unique<Application>(services);
    app_->start(commandLine);
    Form1& w = mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    // Start-up's own timers (the splash, the first refresh) have run.
    settle(100);
}

Form1& Journey::mainWindow() { return app_->mainWindow(); }

QWidget* Journey::toldOwner(QWidget* window) const {
    if (!window) return nullptr;
#ifdef QUORVANE_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return ownerOnTheServer(window);
#endif
    for (const auto& [shown, owner] : told_)
        if (shown == window) return owner.data();
    return nullptr;
}

Pane& Journey::pane(int index) { return *mainWindow().panes()->pane(index); }

QAbstractItemView* Journey::fileView(int p) {
    return mainWindow().findChild<QAbstractItemView*>(QStringLiteral("ListView1_%1_details").arg(p));
}

int Journey::rowOf(int p, const QString& name) {
    QAbstractItemView* view = fileView(p);
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        if (view->model()->index(r, 0, view->rootIndex()).data().toString().trimmed() == name) return r;
    return -1;
}

int Journey::rowOfEntry(int p, const QString& name) {
    QAbstractItemView* view = fileView(p);
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        if (view->model()->index(r, 0, view->rootIndex()).data(NameRole).toString() == name) return r;
    return -1;
}

QLineEdit* Journey::nameEditor(int p) {
    for (QLineEdit* e : fileView(p)->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

void Journey::clickViewTab(int p, int tab) {
    QTabBar* tabs = mainWindow().findChild<QTabBar*>(QStringLiteral("SSTab1_%1").arg(p));
    ASSERT_TRUE(tabs);
    click(tabs, tabs->tabRect(tab).center());
}

void Journey::waitForScan(int p) {
    ASSERT_TRUE(waitFor([&] {
        return !app().catalogue().ScanBusy(p) && pane(p).List2->model() && pane(p).List2->model()->rowCount() > 0;
    }, 10000)) << "the scan of pane " << p << " did not end";
    settle(20);
}

void Journey::showPluginView(int p) {
    clickViewTab(p, 1);
    waitForScan(p);
}

QByteArray Journey::contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Journey::click(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is not shown";
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(widget, button, modifiers, at);
    settle(0);
}

void Journey::doubleClick(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget);
    if (at.isNull()) at = widget->rect().center();
    // A double click as the system delivers it: press, release, double-click press, release.
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    settle(0);
}

void Journey::drag(QWidget* widget, QPoint from, QPoint to) {
    ASSERT_TRUE(widget);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // Halfway first, as a hand moves; each position relative to where the widget then is.
    const QPoint globalTo = widget->mapToGlobal(to);
    QTest::mouseMove(widget, (from + to) / 2);
    settle(0);
    QTest::mouseMove(widget, widget->mapFromGlobal(globalTo));
    settle(0);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(globalTo));
    settle(0);
}

QPoint Journey::backgroundOf(QWidget* window) {
    for (int y = 1; y < window->height(); y += 2)
        for (int x = 1; x < window->width(); x += 2)
            if (!window->childAt(x, y)) return {x, y};
    ADD_FAILURE() << window->windowTitle().toStdString() << " has no background to press on";
    return {};
}

void Journey::clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers) {
    ASSERT_TRUE(view);
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    view->scrollTo(index);
    click(view->viewport(), view->visualRect(index).center(), Qt::LeftButton, modifiers);
}

void Journey::doubleClickRow(QAbstractItemView* view, int row) {
    ASSERT_TRUE(view);
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    view->scrollTo(index);
    doubleClick(view->viewport(), view->visualRect(index).center());
}

void Journey::chooseInCombo(QComboBox* box, int row) {
    ASSERT_TRUE(box);
    ASSERT_TRUE(row >= 0 && row < box->count()) << "no entry " << row;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    click(box, arrow.isValid() ? arrow.center() : box->rect().center());
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(waitFor([list] { return list->isVisible(); }, 2000)) << "the list did not open";
    settle(QApplication::doubleClickInterval() + 50);
    clickRow(list, row);
    ASSERT_TRUE(waitFor([list] { return !list->isVisible(); }, 2000)) << "the list stayed open";
}

void Journey::press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = keyTarget();
    ASSERT_TRUE(target) << "no window has the keyboard";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    settle(0);
}

void Journey::type(const QString& text) {
    QWidget* target = keyTarget();
    ASSERT_TRUE(target) << "no window has the keyboard";
    QTest::keyClicks(target, text);
    settle(0);
}

void Journey::chooseMenu(QWidget* window, const QString& title, const QString& entry) {
    auto* main = qobject_cast<QMainWindow*>(window);
    QMenuBar* bar = main ? main->menuBar() : window->findChild<QMenuBar*>();
    ASSERT_TRUE(bar) << "no menu bar";
    QAction* top = nullptr;
    for (QAction* a : bar->actions())
        if (a->isVisible() && plain(a->text()) == title) top = a;
    ASSERT_TRUE(top) << "no menu " << title.toStdString();
    click(bar, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << title.toStdString() << " did not open";
    const QStringList steps = entry.split(QLatin1Char('>'));
    for (int i = 0; i < steps.size(); ++i) {
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->isVisible() && plain(a->text()) == steps[i]) item = a;
        if (!item) {
            menu->close();
            FAIL() << "no visible entry " << steps[i].toStdString() << " in " << title.toStdString();
        }
        ASSERT_TRUE(item->isEnabled()) << steps[i].toStdString() << " is disabled";
        const QPoint at = menu->actionGeometry(item).center();
        if (item->menu()) {
            QTest::mouseMove(menu, at);
            click(menu, at);
            QMenu* sub = item->menu();
            ASSERT_TRUE(waitFor([sub] { return sub->isVisible(); }, 2000)) << steps[i].toStdString() << " did not open";
            menu = sub;
        } else {
            QTest::mouseMove(menu, at);
            // The entry's command may bring up a modal window: the click returns when it is gone.
            click(menu, at);
        }
    }
}

void Journey::openPreferencesPage(QWidget* prefs, const QString& page) {
    auto* tabs = prefs ? prefs->findChild<QTabWidget*>(QStringLiteral("SSTab1")) : nullptr;
    ASSERT_TRUE(tabs) << "no Preferences pages";
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == page) {
            click(bar, bar->tabRect(i).center());
            EXPECT_EQ(tabs->currentIndex(), i);
            return;
        }
    FAIL() << "no page " << page.toStdString();
}

void Journey::choosePopupEntry(QMenu* menu, const QString& entry) {
    ASSERT_TRUE(menu);
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << "the menu did not open";
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->isVisible() && plain(a->text()) == entry) item = a;
    if (!item) {
        menu->close();
        FAIL() << "no visible entry " << entry.toStdString();
    }
    const QPoint at = menu->actionGeometry(item).center();
    QTest::mouseMove(menu, at);
    click(menu, at);
}

bool Journey::waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

void Journey::settle(int ms) {
    QApplication::processEvents();
    if (ms > 0) QTest::qWait(ms);
}

void Journey::whenModal(const QString& question, std::function<void(QWidget*)> answer) {
    // Every text contains the empty one: an answer must name something to be told apart.
    if (question.isEmpty()) {
        ADD_FAILURE() << "an answer must name the question it is for";
        return;
    }
    answers_.push_back({question, std::move(answer)});
}

void Journey::clickButtonWhenModal(const QString& question, const QString& buttonText) {
    whenModal(question, [buttonText](QWidget* modal) {
        QAbstractButton* b = button(modal, buttonText);
        if (b) click(b);
    });
}

void Journey::pressKeyWhenModal(const QString& question, int key, Qt::KeyboardModifiers modifiers) {
    whenModal(question, [key, modifiers](QWidget*) { press(key, modifiers); });
}

QAbstractButton* Journey::button(QWidget* parent, const QString& text) {
    QStringList found;
    for (QAbstractButton* b : parent->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        if (plain(b->text()) == text) return b;
        found << plain(b->text());
    }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << parent->windowTitle().toStdString()
                  << " (buttons: " << found.join(QStringLiteral(", ")).toStdString() << ")";
    return nullptr;
}

QWidget* Journey::window(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

} // namespace quorvane::journey
