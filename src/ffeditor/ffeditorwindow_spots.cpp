// The ten memory spots: their buttons, the spot panel and its marks, the delete mode.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/fillguard.h"
#include "ffeditor/model/spots.h"
#include "program/appstate.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>

namespace quorvane::ffeditor {

namespace {

bool bold(const QPushButton* b) { return b->font().bold(); }

void setBold(QPushButton* b, bool on) {
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
}

} // namespace

std::array<int, 8> FFEditorWindow::currentSliderValues() const {
    // The slider forms, not the captions: a caption may hold text still being typed.
    std::array<int, 8> v{};
    // LoadInterface sets graphSliders_ from the skin, so the values come from whichever slider
    // form the current skin shows.
    for (int k = 0; k < 8; ++k) v[k] = graphSliders_ ? KnobValue(k) : c_.HScroll1[k]->value();
    return v;
}

// The mode has no flag of its own: the disabled Command8 is the state, so enabling that button
// anywhere ends the mode.
bool FFEditorWindow::deleteMode() const { return !c_.Command8->isEnabled(); }

// Either sign is enough: a bold button or a mark on the panel. isHidden is asked rather than
// isVisible, which would also be false whenever a parent is not shown. The range test comes first
// and guards both array reads.
bool FFEditorWindow::spotFilled(int spot) const {
    return spot >= 0 && spot < kSpots && (bold(c_.Command7[spot]) || !c_.Picture7[spot]->isHidden());
}

void FFEditorWindow::markSpot(int spot) {
    if (spot < 0 || spot >= kSpots) return;
    setBold(c_.Command7[spot], true);
    c_.Picture7[spot]->show();
}

ff::PresetSpots FFEditorWindow::presetSpots() const {
    ff::PresetSpots spots{};
    for (int n = 0; n < kSpots; ++n) spots[n] = spotFilled(n);
    return spots;
}

// Delete mode is tested first, so a click on a bold button then removes its sign instead of
// recalling. Otherwise bold means recall, and plain means store the current sliders and turn bold.
void FFEditorWindow::Command7_Click(int spot) {
    if (deleteMode()) {
        setBold(c_.Command7[spot], false);
        endDeleteMode();
        return;
    }
    if (bold(c_.Command7[spot])) {
        recallSpotValues(spot, false);
        return;
    }
    storeSpot(ctx_.state->FilterRecord, spot, currentSliderValues());
    setBold(c_.Command7[spot], true);
}

void FFEditorWindow::Picture6_MouseDown(QPoint at) {
    if (deleteMode()) return;
    const int spot = spotAt(at.x(), at.y(), c_.Picture6->width(), c_.Picture6->height());
    storeSpot(ctx_.state->FilterRecord, spot, currentSliderValues());
    c_.Picture7[spot]->show();
}

void FFEditorWindow::Picture7_Click(int spot) {
    if (deleteMode()) {
        c_.Picture7[spot]->hide();
        endDeleteMode();
        return;
    }
    recallSpotValues(spot, true);
}

// The mode lasts for one deletion: the click that removes a sign calls endDeleteMode.
void FFEditorWindow::Command8_Click() {
    c_.Command8->setEnabled(false);
    setCursor(Qt::BusyCursor);
}

void FFEditorWindow::endDeleteMode() {
    c_.Command8->setEnabled(true);
    unsetCursor();
}

void FFEditorWindow::ClearSpots() {
    clearSpots(ctx_.state->FilterRecord);
    for (int n = 0; n < kSpots; ++n) {
        setBold(c_.Command7[n], false);
        c_.Picture7[n]->hide();
    }
}

void FFEditorWindow::recallSpotValues(int spot, bool processEvents) {
    {
        // One preview for the eight values, not one for each.
        FillGuard guard(filling_);
        const std::array<int, 8> v = recallSpot(ctx_.state->FilterRecord, spot);
        for (int k = 0; k < 8; ++k) showSliderValue(k, v[k], QString::number(v[k]));
        // Runs while the guard still holds, so slider events handled here start no preview; user
        // input stays out until the values are complete.
        if (processEvents) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Must follow the guard's scope, since UpdatePreview returns at once while filling_ is set.
    UpdatePreview();
}

} // namespace quorvane::ffeditor
