// The Picture Editor's menu bar: its entries, shortcuts and pictures. The image operations of the
// Filters and Colors menus do not exist here; their entries show, disabled.
#include "pictures/picview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quorvane::pictures {

// The name given here is the one action() is later asked for, so a renamed entry must be renamed
// there too.
QAction* PicView::addItem(QMenu* m, const QString& name, const QString& caption, const QKeySequence& key) {
    return menus_.addItem(m, name, caption, key);
}

// Entries appear in the order they are added, so moving a block moves it on the screen. Entries
// that need a picture stay enabled here; handlers such as mnuCopy_Click and mnuFilePrint_Click
// return early when editorImage() is 0.
void PicView::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [&](const QString& name, const QString& caption) { return menus_.addMenu(bar, name, caption); };
    // With `this` as the context object the connection ends together with the window, so a handler
    // cannot run on a destroyed PicView. The handlers take no argument, and Qt drops the checked
    // flag that triggered() carries.
    auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, handler); };
    // ctx_.menuPicture is optional: without it the entries show their text alone. The number k is
    // passed on to that function and has nothing to do with the entry's place in the menu.
    auto picture = [this](QAction* a, int k) {
        if (ctx_.menuPicture) a->setIcon(ctx_.menuPicture(k));
    };

    QMenu* file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    QAction* open = addItem(file, QStringLiteral("mnuOpen"), QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    on(open, [this] { mnuOpen_Click(); });
    picture(open, 4);
    on(addItem(file, QStringLiteral("mnuRevert"), QStringLiteral("Revert")), [this] { mnuRevert_Click(); });
    file->addSeparator();
    // Index 0 writes over the picture's own file where mnuSaveAs_Click allows that, and otherwise
    // asks for a name as index 1 does. The bool it returns is not used by the menu.
    on(addItem(file, QStringLiteral("mnuSaveAs_0"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
       [this] { mnuSaveAs_Click(0); });
    QAction* saveAs = addItem(file, QStringLiteral("mnuSaveAs_1"), QStringLiteral("Save As..."));
    on(saveAs, [this] { mnuSaveAs_Click(1); });
    picture(saveAs, 19);
    file->addSeparator();
    on(addItem(file, QStringLiteral("mnuUseAsPreviewImage"), QStringLiteral("Use as Preview Image")),
       [this] { mnuUseAsPreviewImage_Click(); });
    file->addSeparator();
    on(addItem(file, QStringLiteral("mnuFileSelectSource"), QStringLiteral("Select Source...")),
       [this] { mnuFileSelectSource_Click(); });
    // There is no scanner support: nothing is ever acquired.
    addItem(file, QStringLiteral("mnuFileAcquire"), QStringLiteral("Acquire Image..."))->setEnabled(false);
    file->addSeparator();
    // The index given to mnuFilePrint_Click chooses the print mode: 0 prints at actual size, any
    // other value fits the picture to the page.
    QMenu* print = menus_.addSubMenu(file, QStringLiteral("mnuFilePr"), QStringLiteral("Print"));
    on(addItem(print, QStringLiteral("mnuFilePrint_0"), QStringLiteral("Actual Size..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
       [this] { mnuFilePrint_Click(0); });
    on(addItem(print, QStringLiteral("mnuFilePrint_1"), QStringLiteral("Fit to Page...")), [this] { mnuFilePrint_Click(1); });
    file->addSeparator();
    // Going through close() sends the window a close event, so Exit takes the same path as the
    // window's own close button.
    on(addItem(file, QStringLiteral("mnuExit"), QStringLiteral("Exit")), [this] { close(); });

    QMenu* edit = addMenu(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    // Nothing keeps an undo copy, so Undo stays disabled.
    addItem(edit, QStringLiteral("mnuUndo"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z))->setEnabled(false);
    edit->addSeparator();
    QAction* copy = addItem(edit, QStringLiteral("mnuCopy"), QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    on(copy, [this] { mnuCopy_Click(); });
    picture(copy, 15);
    on(addItem(edit, QStringLiteral("mnuPaste"), QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)),
       [this] { mnuPaste_Click(); });
    edit->addSeparator();
    // A disabled action does not answer its shortcut either, so Ctrl+R does nothing in this
    // window.
    addItem(edit, QStringLiteral("mnuResize"), QStringLiteral("Resize Image..."), QKeySequence(Qt::CTRL | Qt::Key_R))
        ->setEnabled(false);

    QMenu* zoom = addMenu(QStringLiteral("mnuZoomTop"), QStringLiteral("&Zoom"));
    // The position in this list is all that mnuZoom_Click is told, so the order must match what it
    // expects: "100%", for instance, is index 4. The loop's bound of 9 has to follow the length of
    // the list.
    const char* zoomCaptions[] = {"Fit to Screen", "Enter Factor", "400%", "200%", "100%", "75%", "50%", "25%", "10%"};
    for (int i = 0; i < 9; ++i) {
        QAction* a = addItem(zoom, QStringLiteral("mnuZoom_%1").arg(i), QString::fromLatin1(zoomCaptions[i]));
        // i is captured by value because the handler runs long after the loop has ended; a
        // reference would dangle.
        on(a, [this, i] { mnuZoom_Click(i); });
        if (i == 1) picture(a, 2);
    }

    // The image operations of these two menus do not exist here: their entries show disabled.
    QMenu* filters = addMenu(QStringLiteral("mnuFilter"), QStringLiteral("Fil&ters"));
    QAction* plugins = addItem(filters, QStringLiteral("mnuSelectPluginFolder"), QStringLiteral("External Plugins ..."),
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    picture(plugins, 1);
    // One row of a menu table. A caption of "-" makes a separator, and a hidden row is still
    // created, so the rows after it keep their numbers.
    struct Entry { const char* caption; QKeyCombination key; bool hidden; };
    // Names come from the position in the table, separators included: "Invert" is mnuFX_1 and
    // "Blur" is mnuFX_8. Hidden "Despeckle" takes 10, which leaves "Edge Detect" at 11. The
    // leading separator sets the table off from the plugin entry above it.
    const Entry fx[] = {{"-", {}, false}, {"Invert", Qt::CTRL | Qt::Key_I, false}, {"Auto Contrast", {}, false},
                        {"Contrast...", Qt::CTRL | Qt::Key_K, false}, {"Brightness...", Qt::CTRL | Qt::Key_B, false},
                        {"Gamma Increase...", {}, false}, {"Gamma Decrease...", {}, false}, {"-", {}, false},
                        {"Blur", {}, false}, {"Sharpen", {}, false}, {"Despeckle", {}, true}, {"Edge Detect", {}, false},
                        {"Edge Detect II", {}, false}, {"LaPlacian Sharpen", {}, false}, {"Emboss", {}, false},
                        {"-", {}, false}, {"Horizontal Mirror", {}, false}, {"Vertical Mirror", {}, false},
                        {"Rotate 90°", {}, false}, {"Rotate 270°", {}, false},
                        {"Rotate Any Angle...", Qt::CTRL | Qt::Key_T, false}};
    // The pictures set further down refer to these positions, so a row inserted or removed here
    // shifts them onto other entries.
    const Entry colours[] = {{"2 Colors", Qt::CTRL | Qt::Key_F1, false}, {"2 Colors Ditherd", Qt::CTRL | Qt::Key_F2, false},
                             {"-", {}, false}, {"16 Colors", Qt::CTRL | Qt::Key_F3, false},
                             {"16 Colors Dithered", Qt::CTRL | Qt::Key_F4, false}, {"-", {}, false},
                             {"256 Colors", Qt::CTRL | Qt::Key_F5, false}, {"256 Colors Dithered", Qt::CTRL | Qt::Key_F6, false},
                             {"Greyscale", Qt::CTRL | Qt::Key_F7, false}, {"-", {}, false},
                             {"16 Million Colors", Qt::CTRL | Qt::Key_F8, false}};
    // The table is a generic parameter because the two arrays differ in length; taken by
    // reference, each keeps its size for the range loop.
    auto fill = [&](QMenu* m, const QString& prefix, const auto& entries) {
        int index = 0;
        for (const Entry& e : entries) {
            // The number is used up before the separator test, so that separators count as well.
            const QString name = prefix + QString::number(index++);
            if (QLatin1String(e.caption) == QLatin1String("-")) {
                QAction* s = m->addSeparator();
                // Separators come from the menu itself and not through addItem, so their name has
                // to be set by hand.
                s->setObjectName(name);
                continue;
            }
            // The degree sign in "Rotate 90°" takes more than one byte in UTF-8; read as Latin-1,
            // as the zoom captions are, it would show as two characters.
            QAction* a = addItem(m, name, QString::fromUtf8(e.caption), QKeySequence(e.key));
            a->setEnabled(false);
            a->setVisible(!e.hidden);
        }
    };
    plugins->setEnabled(false);
    fill(filters, QStringLiteral("mnuFX_"), fx);
    QMenu* colourMenu = addMenu(QStringLiteral("mnuColors"), QStringLiteral("&Colors"));
    fill(colourMenu, QStringLiteral("mnuColorFX_"), colours);
    // This must come after fill, which creates the entries looked up here. Positions 0, 6, 8 and
    // 10 are "2 Colors", "256 Colors", "Greyscale" and "16 Million Colors".
    picture(action(QStringLiteral("mnuColorFX_0")), 21);
    picture(action(QStringLiteral("mnuColorFX_6")), 22);
    picture(action(QStringLiteral("mnuColorFX_8")), 23);
    picture(action(QStringLiteral("mnuColorFX_10")), 20);

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("Help"));
    QAction* helpItem = addItem(help, QStringLiteral("mnuHelp2"), QStringLiteral("Help"), QKeySequence(Qt::Key_F1));
    on(helpItem, [this] { mnuHelp2_Click(); });
    picture(helpItem, 6);
}

} // namespace quorvane::pictures
