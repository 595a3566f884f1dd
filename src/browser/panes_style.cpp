#include "browser/filelistview.h"
#include "browser/gridlines.h"
#include "browser/panes.h"

#include <QLabel>
#include <QListView>
#include <QTreeView>

namespace quorvane {

void Panes::applyListStyle(int style, bool on) {
    for (Pane* pane : panes_) {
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

void Panes::sizeListColumns() {
    for (Pane* pane : panes_) {
        if (pane->DetermineFileViewMode() == 3) Pane::LV_OptimalWidth(pane->ListView1->details());
        Pane::LV_OptimalWidth(pane->ListView2);
    }
}

void Panes::applyFont(int index, const QFont& font) {
    for (Pane* pane : panes_) {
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
    // Columns fitted to their contents are fitted again to the contents in the new font.
    if (index == 0 && links.settings->autoColumnWidth()) sizeListColumns();
}

QFont Panes::currentFont(int index) const {
    return index == 0 ? pane(0)->ListView1->font() : pane(0)->Label6->font();
}

} // namespace quorvane
