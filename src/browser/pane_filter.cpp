// A pane's file-type filter: the six entries, a typed pattern, and the list following them.
#include "browser/pane.h"

#include <QComboBox>

namespace quorvane {

// Turns the choice in the file-type box into the pattern that filters the pane's lists. Choosing
// an entry ends in Combo1_Click, which sets the pattern and refreshes the lists; typePattern
// stores its pattern without refreshing them. A filterIndex_ of -1 means the typed text is in
// force.
const QStringList& Pane::filterEntries() {
    static const QStringList entries = {
        QStringLiteral("All Files (*.*)"),
        QStringLiteral("Adobe Plugins (*.8bf;*.prm;*.aex)"),
        QStringLiteral("Image Files (*.jpg;*.gif;*.bmp;*.wmf;*.png;*.tga;*.pcx;*.tif;*.eps)"),
        QStringLiteral("Defined Plugins (see Preferences)"),
        QStringLiteral("FF Source Files (*.ffl;*.txt;*.afs;*.pff;*.ffx)"),
        QStringLiteral("Zip Files (*.zip)"),
    };
    return entries;
}

void Pane::fillFilterEntries() {
    {
        const QSignalBlocker block(Combo1);
        Combo1->clear();
        Combo1->addItems(filterEntries());
    }
    selectFilterEntry(0);
}

bool Pane::selectFilterEntry(int i) {
    if (i < 0 || i >= Combo1->count()) return false;
    {
        // Blocked so the handler runs once, through the direct call below, even when entry i is
        // already current.
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(i);
    }
    Combo1_Click();
    return true;
}

void Pane::typePattern(const QString& text) {
    {
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(text);
    }
    typed_ = text;
    filterIndex_ = -1;
    pattern_ = FilePattern(text);
}

QString Pane::filterText() const { return filterIndex_ < 0 ? typed_ : Combo1->itemText(filterIndex_); }

void Pane::Combo1_Click() {
    // Indexed by entry, so order and count must match filterEntries() and the bound below.
    static const char* patterns[] = {
        "*.*",
        "*.8b?;*._bf;*_8bf;*.prm;*.pr-;*._rm;*_prm;*.aex;*.ae-;*_aex",
        "*.jpg;*.gif;*.bmp;*.wmf;*.png;*.tga;*.pcx;*.tif;*.eps",
        nullptr, // the checked user plug-in types
        "*.ffl;*.txt;*.afs;*.pff;*.ffx",
        "*.zip",
    };
    const int i = Combo1->currentIndex();
    if (i < 0 || i > 5) return; // the pattern stays as it was
    filterIndex_ = i;
    typed_.clear();
    pattern_ = FilePattern(i == 3 ? links_.settings->plugTypePattern()
                                  : QString::fromLatin1(patterns[i]));
    // No folder read yet: the stored pattern applies at the first listing.
    if (!snap_) return;
    // The visible detailed list rereads the folder, keeping the row position; otherwise the
    // existing snapshot is filtered again.
    if (windowVisible && listShown()) FillDirList(folder_, true);
    else rebuildLists(0);
}

} // namespace quorvane
