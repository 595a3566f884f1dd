#include "shell/form1link.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "imaging/imaging.h"
#include "program/ffeditor.h"
#include "program/pictures.h"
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

void Form1Link::applyListStyle(int style, bool on) { form_.panes()->applyListStyle(style, on); }

void Form1Link::sizeListColumns() { form_.panes()->sizeListColumns(); }

void Form1Link::applyFont(int index, const QFont& font) {
    form_.panes()->applyFont(index, font);
    if (index == 1)
        for (QPushButton* b : form_.Command1) b->setFont(font);
}

QFont Form1Link::currentFont(int index) const { return form_.panes()->currentFont(index); }

void Form1Link::getIcons() { GetIcons(form_); }

void Form1Link::showHelp(const QString& page) {
    ShowHelp(form_.services(), page);
}

void Form1Link::interfaceChosen(const QString& file) { editor_.interfaceChosen(file); }

void Form1Link::openFolderInActivePane(const QString& folder) {
    const int p = form_.state().Switchy;
    if (!form_.pane(p)->setFolder(folder)) return;
    // A pane that shows its Plugin View shows the catalogue of its new folder.
    if (form_.state().ViewMode.at(static_cast<size_t>(p)) == 2) form_.panes()->SSTab1_Click(p);
}

void Form1Link::usePreviewPicture(const QString& path) {
    if (pictures) pictures->usePreviewPicture(path);
    else imaging_.OriginalBMP = path;
}

QString Form1Link::currentFile() const { return form_.pane(form_.state().Switchy)->GetSingleItem(); }

QWidget* Form1Link::window() { return &form_; }

} // namespace quorvane
