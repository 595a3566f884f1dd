#include "shell/form1link.h"

#include "browser/filelistview.h"
#include "browser/gridlines.h"
#include "browser/pane.h"
#include "imaging/imaging.h"
#include "browser/panes.h"
#include "shell/artwork.h"
#include "shell/chrome.h"
#include "shell/form1.h"
#include "shell/helplinks.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QUrl>

namespace quorvane {

IMainWindowLink::MenuPlace Form1Link::listMenuPlace(UserList list) {
    switch (list) {
    case FolderList: return {form_.menu(QStringLiteral("mnuDirs")), nullptr};
    case PictureList: return {form_.menu(QStringLiteral("mnuProject")), form_.action(QStringLiteral("mnuApplySetting"))};
    case AppList: return {form_.menu(QStringLiteral("mnuApplications")), nullptr};
    default: return {};
    }
}

QIcon Form1Link::listMenuIcon(UserList list) {
    if (list == FolderList) return menuPicture(11);
    if (list == AppList) return menuPicture(13);
    return {};
}

QString Form1Link::originalBmp() const { return imaging_.OriginalBMP; }

void Form1Link::applyListStyle(int style, bool on) {
    for (int p = 0; p < 2; ++p) {
        Pane* pane = form_.pane(p);
        for (QTreeView* view : {pane->ListView1->details(), pane->ListView2}) {
            switch (style) {
            case 0: view->setMouseTracking(on); view->setAttribute(Qt::WA_Hover, on); break;
            case 1: view->setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel); break;
            case 2: setGridLines(view, on); break;
            case 3: view->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems); break;
            case 4: view->setAttribute(Qt::WA_Hover, on); break;
            default: break;
            }
        }
    }
}

void Form1Link::sizeListColumns() {
    for (int p = 0; p < 2; ++p) {
        if (form_.pane(p)->DetermineFileViewMode() == 3) Pane::LV_OptimalWidth(form_.pane(p)->ListView1->details());
        Pane::LV_OptimalWidth(form_.pane(p)->ListView2);
    }
}

void Form1Link::applyFont(int index, const QFont& font) {
    for (int p = 0; p < 2; ++p) {
        Pane* pane = form_.pane(p);
        if (index == 0) {
            pane->ListView1->setFont(font);
            pane->Dir1->setFont(font);
            pane->File1->setFont(font);
            pane->List2->setFont(font);
            pane->List3->setFont(font);
            pane->ListView2->setFont(font);
        } else {
            pane->Label6->setFont(font);
            pane->Label5->setFont(font);
            pane->Label1->setFont(font);
        }
    }
    if (index == 1)
        for (QPushButton* b : form_.Command1) b->setFont(font);
}

QFont Form1Link::currentFont(int index) const {
    return index == 0 ? form_.pane(0)->ListView1->font() : form_.pane(0)->Label6->font();
}

void Form1Link::getIcons() { GetIcons(form_); }

void Form1Link::showHelp(const QString& page) {
    ShowHelp(form_.services(), page);
}

void Form1Link::interfaceChosen(const QString&) {
    // The Preferences hold the chosen file; the FF editor, once it exists, reloads its skin here.
}

void Form1Link::openFolderInActivePane(const QString& folder) { form_.pane(form_.state().Switchy)->setFolder(folder); }

void Form1Link::usePreviewPicture(const QString& path) { imaging_.OriginalBMP = path; }

QString Form1Link::currentFile() const { return form_.pane(form_.state().Switchy)->GetSingleItem(); }

QWidget* Form1Link::window() { return &form_; }

} // namespace quorvane
