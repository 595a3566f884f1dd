// The main window's creation and start-up sequence.
#include "browser/pane.h"
#include "core/vb.h"
#include "core/wording.h"
#include "fileops/fileops.h"
#include "platform/fsnames.h"
#include "program/ffeditor.h"
#include "shell/chrome.h"
#include "shell/form1.h"
#include "shell/splash.h"
#include "shell/tipwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <sys/stat.h>

namespace quorvane {

namespace {

double valOf(const QString& text) { return vb::val(text.toStdString()); }

// "Height", "LastY" and "Show Tips at Startup" are converted as a whole: a text that is no
// number makes the step fail.
double wholeNumber(const QString& text) {
    const auto d = vb::cdbl(text.toStdString());
    if (!d) throw StepFailure{appError(ErrTypeMismatch)};
    return *d;
}

// Lets the window system put the shown `window` on the screen (under X11 the window manager frames
// and places it), waiting at most `ms` and leaving the user's input for later. Until then the
// window does not know where it is, and the first-run prompt and the tip window open over it.
void waitUntilOnScreen(QWidget& window, int ms) {
    const QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) return;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (handle->isExposed() || waited.hasExpired(ms)) loop.quit();
    });
    look.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void Form1::setSplashStatus(const QString& text) {
    // The user may have closed the splash with a click; later status texts are then dropped.
    if (splash_) splash_->setStatus(text);
}

void Form1::runStep(int n, const std::function<void()>& body) {
    try {
        if (beforeStep) beforeStep(n);
        body();
    } catch (const StepFailure& failure) {
        ++StartupErrorCount;
        if (StartupErrorCount < 4) ErrorMessage(failure.error);
    } catch (const std::exception& e) {
        ++StartupErrorCount;
        if (StartupErrorCount < 4) ErrorMessage(appError(ErrIllegalCall, QString::fromLocal8Bit(e.what())));
    }
}

void Form1::Form_Initialize() {
    auto guarded = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    guarded([&] {
        splash_ = new frmSplash();
        splash_->setCursor(Qt::WaitCursor);
        splash_->show();
        splash_->repaint();
    });
    state_.ViewMode = {1, 1};
    // Features this program does not have stay hidden or disabled for the whole run.
    guarded([&] {
        for (const char* name : {"mnuZipit", "mnuUnzipit", "mnuUnzipInstall", "mnuyyy"})
            action(QString::fromLatin1(name))->setVisible(false);
        action(QStringLiteral("mnuPluginPreview"))->setEnabled(false);
        for (const char* name : {"mnuAdd", "mnuInvoke", "mnuCreateLibrary", "mnuCreateBMPs", "mnuSearch"})
            action(QString::fromLatin1(name))->setVisible(false);
        for (QAction* a : Toolbar1->actions()) a->setEnabled(false);
        if (parts.initialiseMissingFeatures) parts.initialiseMissingFeatures();
    });
}

void Form1::Form_Load(const QString& commandLine) {
    ISettingsStore& store = *services_.settings;
    auto get = [&](const QString& section, const QString& key) { return store.get(section, key); };
    bool firstRun = false;
    QString interfaceFile; // the editor's skin, as stored; the live value is the Preferences'

    runStep(1, [&] { setEnabled(false); });
    runStep(2, [&] { state_.FilterRecord.pFlag = true; });
    runStep(4, [&] { setSplashStatus(QStringLiteral("Checking for FF Editor ...")); });
    runStep(5, [&] {
        if (parts.lookForInterface) parts.lookForInterface();
    });
    runStep(6, [&] {
        interfaceFile = get(QStringLiteral("Settings"), QStringLiteral("Interface"));
        if (interfaceFile.isEmpty()) interfaceFile = QStringLiteral("Interfc4.des");
        if (parts.setInterfaceFile) parts.setInterfaceFile(interfaceFile);
    });
    runStep(8, [&] {
        if (parts.selectInterface) parts.selectInterface(interfaceFile);
    });
    runStep(9, [&] {
        for (int p = 0; p < 2; ++p) pane(p)->fillFilterEntries();
    });
    runStep(10, [&] {
        // The preview plug-in is a per-process working file, never written next to the program.
        if (parts.preparePreviewPlugin && !parts.preparePreviewPlugin()) throw StepFailure{appError(ErrPathAccess)};
    });
    runStep(11, [&] { setSplashStatus(QStringLiteral("Loading Registry Settings ...")); });
    runStep(12, [&] {
        if (parts.loadSettings) parts.loadSettings();
    });
    for (int p = 0; p < 2; ++p) {
        runStep(13, [&] {
            Pane* pn = pane(p);
            const int key = std::clamp(static_cast<int>(valOf(get(QStringLiteral("Folders"), QStringLiteral("Sortkey%1").arg(p)))), 0, 2);
            pn->setSortKey(key);
            const QString dir = get(QStringLiteral("Folders"), QStringLiteral("SortDirection%1").arg(p));
            if (dir.isEmpty()) {
                pn->setSortAscending(key, true);
            } else {
                const auto b = vb::cbool(dir.toStdString());
                if (!b) throw StepFailure{appError(ErrTypeMismatch)};
                pn->setSortAscending(key, *b);
            }
        });
    }
    for (int p = 0; p < 2; ++p) {
        runStep(14, [&] {
            const QString pattern = get(QStringLiteral("Folders"), QStringLiteral("Pattern%1").arg(p + 1));
            if (pattern.startsWith('-')) {
                pane(p)->typePattern(pattern.mid(1));
            } else if (!pane(p)->selectFilterEntry(static_cast<int>(valOf(pattern)))) {
                throw StepFailure{appError(ErrInvalidValue)};
            }
        });
    }
    for (int p = 1; p >= 0; --p) {
        runStep(15, [&] {
            state_.Switchy = p;
            const QString mode = get(QStringLiteral("Settings"), QStringLiteral("FileViewMode%1").arg(p));
            pane(p)->mnuFileViewMode_Click(mode.isEmpty() ? 3 : static_cast<int>(valOf(mode)));
        });
    }
    for (int p = 1; p >= 0; --p) {
        runStep(16, [&] {
            const QString folder = get(QStringLiteral("Folders"), QStringLiteral("Folder%1").arg(p + 1));
            if (folder.isEmpty()) {
                if (p == 0) {
                    firstRun = true;
                    pane(0)->Dir1_Change();
                    pane(1)->Dir1_Change();
                }
                return;
            }
            // A folder that no longer exists is ignored; the pane keeps its folder.
            if (QFileInfo(folder).isDir()) pane(p)->setFolder(folder);
        });
    }
    if (!firstRun) {
        for (int p = 0; p < 2; ++p) {
            runStep(17, [&] {
                const int mode = static_cast<int>(valOf(get(QStringLiteral("Settings"), QStringLiteral("FileViewMode%1").arg(p))));
                if (mode < 4 && pane(p)->rowCount() == 0) pane(p)->FillDirList(pane(p)->folder(), false);
            });
        }
    }
    runStep(18, [&] { setSplashStatus(QStringLiteral("Adjusting Main Window ...")); });
    runStep(21, [&] {
        // (The window is hidden and stays disabled until step 31; it need not be enabled for
        // its size to be set.)
        central_->setMinimumSize(designInterior());
        resize(designInterior().width(), designInterior().height() + menuBar()->sizeHint().height());
        Form_Resize();
    });
    runStep(22, [&] { applyGeometry(); });
    runStep(23, [&] { Switchit(0); });
    runStep(24, [&] { setSplashStatus(QStringLiteral("Finished ...")); });
    runStep(25, [&] { GetIcons(*this); });
    runStep(27, [&] { applyMenuBitmaps(*this); });
    runStep(28, [&] {
        if (parts.fullStartUp && parts.fullStartUp()) {
            setSplashStatus(QStringLiteral("Loading FF Editor ..."));
            if (parts.editor) parts.editor->loadHidden();
        }
    });
    runStep(29, [&] {
        if (splash_) {
            splash_->unsetCursor();
            splash_->close();
        }
    });
    runStep(30, [&] {
        for (int p = 0; p < 2; ++p) pane(p)->DrawDirLabel();
    });
    runStep(31, [&] { setEnabled(true); });
    runStep(32, [&] {
        TitleText = QStringLiteral("Quorvane ") +
                    QString::fromStdString(vb::versionText(QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR)) +
                    QStringLiteral(" - Ostrel Edition");
        setWindowTitle(TitleText);
    });
    runStep(33, [&] {
        show();
        waitUntilOnScreen(*this, 2000);
        ensureOnScreen();
        for (int p = 0; p < 2; ++p) pane(p)->windowVisible = true;
    });
    runStep(35, [&] {
        if (!get(QStringLiteral("Folders"), QStringLiteral("Folder1")).isEmpty()) return;
        const QString message =
            QStringLiteral("To start please select the folder where your plugins are located. Otherwise press Cancel.");
        const QString chosen = parts.browseForFolder ? parts.browseForFolder(message)
                                                     : services_.dialogs->chooseFolder(this, message, pane(0)->folder());
        if (!chosen.isEmpty()) pane(0)->setFolder(chosen);
    });
    runStep(36, [&] { QCoreApplication::processEvents(); });
    runStep(37, [&] {
        const QString tips = store.get(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        if (wholeNumber(tips) == 1) showTips();
    });
    runStep(38, [&] {
        for (int p = 0; p < 2; ++p) {
            const int t = pane(p)->SSTab1->currentIndex();
            pane(p)->showViewFrame(t);
        }
    });
    runStep(39, [&] { pane(0)->ListView1->setFocus(); });
    runStep(40, [&] { openCommandLine(commandLine); });
}

void Form1::applyGeometry() {
    ISettingsStore& store = *services_.settings;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (store.get(QStringLiteral("Folders"), QStringLiteral("Maximize")) == QLatin1String("True")) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // The stored size is the window's own (interior) size, restored as such, so it never grows
    // by the frame from one run to the next.
    const QString width = store.get(QStringLiteral("Settings"), QStringLiteral("Width"));
    if (!width.isEmpty()) {
        const int w = static_cast<int>(valOf(width));
        const int h = static_cast<int>(wholeNumber(store.get(QStringLiteral("Settings"), QStringLiteral("Height"))));
        resize(std::max(w, minimumSizeHint().width()), std::max(h, minimumSizeHint().height()));
    }
    const QString lastX = store.get(QStringLiteral("Folders"), QStringLiteral("LastX"));
    const QSize frame = frameGeometry().size();
    if (lastX.isEmpty() || valOf(lastX) <= -1) {
        move(screenRect.x() + (screenRect.width() - frame.width()) / 2,
             screenRect.y() + (screenRect.height() - frame.height()) / 2);
        return;
    }
    QPoint at = pos();
    const int x = qRound(valOf(lastX));
    if (x < screenRect.width() && x != -1) at.setX(x);
    const int y = qRound(wholeNumber(store.get(QStringLiteral("Folders"), QStringLiteral("LastY"))));
    if (y < screenRect.height() && y != -1) at.setY(y);
    move(at);
    ensureOnScreen();
}

// A stored position that puts the title bar off every screen (a negative top, a monitor that
// is gone) centres the window on the primary screen instead.
void Form1::ensureOnScreen() {
    if (isMaximized()) return;
    const QRect frame = frameGeometry();
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), 24));
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect avail = s->availableGeometry();
        if (avail.contains(titleBar.topLeft() + QPoint(std::min(titleBar.width() / 2, 40), 4)) &&
            frame.top() >= avail.top())
            return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    move(avail.x() + std::max(0, (avail.width() - frame.width()) / 2),
         avail.y() + std::max(0, (avail.height() - frame.height()) / 2));
}

void Form1::openCommandLine(const QString& commandLine) {
    if (commandLine.isEmpty()) return;
    // The argument is one path, made absolute: Linux programs are started from any folder. It is
    // worked out as text that keeps the bytes of a name that is not valid UTF-8, so it names the
    // entry it was given and never another one the toolkit's conversion would spell alike.
    const QString path = fsAbsolute(commandLine);
    const auto refuse = [&](const QString& why) {
        services_.messages->show(QStringLiteral("Open"), QStringLiteral("\"%1\" cannot be opened: %2").arg(shownName(path), why),
                                 Icon::Exclamation);
    };
    struct stat st {};
    const bool there = ::stat(fsBytes(path).c_str(), &st) == 0;
    if (there && S_ISDIR(st.st_mode)) {
        // A folder is shown in the left pane (a folder that is not valid UTF-8 is refused there,
        // saying why).
        if (!pane(0)->setFolder(path) && !hasRawBytes(path)) refuse(QStringLiteral("the folder cannot be read."));
        return;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    if (!pane(0)->setFolder(folder)) {
        // A folder the pane refuses says why itself; one that cannot be listed leaves the pane
        // where it is, with its own list read afresh, and nothing there is opened in its place.
        if (hasRawBytes(folder)) return;
        pane(0)->FillDirList(pane(0)->folder(), false);
        refuse(fileops::entryExists(fsBytes(folder)) ? QStringLiteral("its folder cannot be read.")
                                                     : QStringLiteral("its folder is not there."));
        return;
    }
    pane(0)->selectFilterEntry(0);
    const QStringList chosen = pane(0)->selectByName(name);
    if (chosen.isEmpty()) {
        refuse(QStringLiteral("there is no such file."));
        return;
    }
    if (chosen.size() > 1) {
        // Names that differ only in letter case: nothing is guessed.
        refuse(QStringLiteral("there is no file of exactly that name, and %1 differ from it only in letter case.")
                   .arg(QString::fromStdString(wording::counted(chosen.size(), "file", "files"))));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pane(0)->File1_DblClick();
    QApplication::restoreOverrideCursor();
}

void Form1::showTips() {
    if (!tip_) {
        auto* tip = new frmTip(services_, this);
        tip_ = tip;
    }
    tip_->show();
    tip_->raise();
}

} // namespace quorvane
