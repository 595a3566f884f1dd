/*
 * Gives the main window its icon, a clickable logo and a bar to drag it by, and puts pictures on
 * its menu entries. GetIcons prepares the logo and installs one WindowChrome as a child of the
 * form; its event filter turns mouse events on the logo into clicks and hands those on the bar to
 * the drag object. applyMenuBitmaps works apart from that, finding entries by object name. The
 * form's controls must exist before GetIcons runs, because the filters are set only when the
 * WindowChrome is made.
 */
#include "shell/chrome.h"

#include "shell/about.h"
#include "shell/artwork.h"
#include "shell/form1.h"
#include "platform/windowmove.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace quorvane {

WindowChrome::WindowChrome(Form1& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("WindowChrome"));
    drag = new WindowDrag(&form_);
    if (form_.Image1) form_.Image1->installEventFilter(this);
    if (form_.Frame1) form_.Frame1->installEventFilter(this);
}

WindowChrome* WindowChrome::install(Form1& form) {
    // Returning the existing object keeps repeated GetIcons calls from stacking up filters.
    if (auto* existing = form.findChild<WindowChrome*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new WindowChrome(form);
}

void WindowChrome::Image1_Click() {
    // One About box at a time: a second click brings the open one to the front.
    if (auto* open = form_.findChild<frmAbout*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* about = new frmAbout(form_.services(), &form_);
    // A closed box is deleted, so the search above does not find it again and the next click makes
    // a new one.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
}

bool WindowChrome::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // This test must come before the cast below, which is valid only for mouse events.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    if (watched == form_.Image1) {
        if (t == QEvent::MouseMove) return QObject::eventFilter(watched, event);
        // The logo takes its own clicks; they never start a drag of the bar around it.
        if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton &&
            form_.Image1->rect().contains(me->position().toPoint()))
            Image1_Click();
        return true;
    }
    if (watched == form_.Frame1 && drag->handleMouseEvent(event)) return true;
    return QObject::eventFilter(watched, event);
}

void GetIcons(Form1& form) {
    if (form.windowIcon().isNull()) form.setWindowIcon(quorvaneIcon());
    if (QLabel* logo = form.Image1) {
        // Replaces the size that Form1::placeDesign gave the label.
        logo->setFixedSize(32, 32);
        logo->setText(QString());
        // Reads the icon back from the window, so a form that already had its own shows that one
        // here.
        logo->setPixmap(form.windowIcon().pixmap(QSize(32, 32), form.devicePixelRatioF()));
        logo->setAlignment(Qt::AlignCenter);
        // The tip speaks of an application list; the click opens the About box, as it always has.
        logo->setToolTip(QStringLiteral("Click me for an application list"));
    }
    WindowChrome::install(form);
}

namespace {

void picture(Form1& form, const char* action, int k) {
    if (QAction* a = form.action(QString::fromLatin1(action))) a->setIcon(menuPicture(k));
}

// The entries of a list menu ("mnuDirectorys_0", ...): a picture for each entry with a caption.
void listPictures(QMenu* menu, const QString& prefix, int k) {
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        if (!a->objectName().startsWith(prefix)) continue;
        // Clearing matters on a repeated run, when an entry may still carry a picture from a
        // caption it has since lost.
        a->setIcon(a->text().isEmpty() ? QIcon() : menuPicture(k));
    }
}

} // namespace

// List entries are judged by their captions at the time of the call.
void applyMenuBitmaps(Form1& form) {
    picture(form, "mnuPluginPreview", 17);
    picture(form, "mnuFileview", 0);
    picture(form, "mnuPluginview", 1);
    picture(form, "mnuFflview", 2);
    picture(form, "mnuConnect", 16);
    picture(form, "mnuRename", 12);
    picture(form, "mnuDelete", 3);
    picture(form, "mnuKillFolder", 3);
    picture(form, "mnuOpen", 4);
    picture(form, "mnuHelp", 6);
    picture(form, "mnuOptions", 8);
    listPictures(form.menu(QStringLiteral("mnuDirs")), QStringLiteral("mnuDirectorys_"), 11);
    picture(form, "mnuRenameFolder", 12);
    listPictures(form.menu(QStringLiteral("mnuApplications")), QStringLiteral("mnuApps_"), 13);
    picture(form, "mnuSelectAll", 15);
}

} // namespace quorvane
