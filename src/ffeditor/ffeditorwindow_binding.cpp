// Record binding, slider values and knobs, in-place label edits and map switches.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/fillguard.h"
#include "ffeditor/model/knob.h"
#include "ffeditor/model/layout.h"
#include "ffeditor/model/values.h"
#include "ffeditor/recordtext.h"
#include "program/appstate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

namespace quorvane::ffeditor {

namespace {

// Carries the filter between the shared record and the controls, and keeps each slider's caption,
// scroll bar and knob in step. FilterToEditor fills the controls under filling_, and
// EditorToFilter reads them back, taking slider values from the captions. Typed values, track
// presses, steps and knob drags go through showSliderValue, while a scroll bar change updates the
// other two itself in HScroll1_Change. The map switches decide whether a pair of sliders has one
// name or two, and so which record fields are read and written.
KnobTrack trackOf(const SliderTrack* track, const SliderKnob* knob) {
    return {track->x() * kTwipsPerPixel, track->width() * kTwipsPerPixel, knob->width() * kTwipsPerPixel,
            kTwipsPerPixel};
}

} // namespace

void FFEditorWindow::FilterToEditor() {
    FillGuard guard(filling_);
    ff::FilterRecord& r = ctx_.state->FilterRecord;
    c_.Label6[2]->setText(recordText(r.Title));
    c_.Label6[1]->setText(recordText(r.Category));
    // A name Windows-1252 cannot spell holds "?" in the record; the line shows the file's own name.
    const bool ownName = !sourceName_.isEmpty() && recordBytes(sourceName_) == r.FileName;
    c_.Label6[0]->setText(ownName ? sourceName_ : recordText(r.FileName));
    c_.Label6[4]->setText(recordText(r.Copyright));
    c_.Label6[3]->setText(recordText(r.Author));
    for (int i = 0; i < 4; ++i) {
        if (!r.MapLabel[i].empty()) {
            c_.Label7[2 * i]->setText(recordText(r.MapLabel[i]));
            setSliderShown(2 * i, true);
            setSliderShown(2 * i + 1, true);
            if (c_.Check1[i]->isChecked()) ToggleMapSliders(i); // the switch's handler runs either way
            else c_.Check1[i]->setChecked(true);
        } else {
            // The switch goes first because its handler shows or hides sliders by the captions
            // still left from the previous filter; the loop below then sets the new names and has
            // the last word on visibility.
            if (c_.Check1[i]->isChecked()) c_.Check1[i]->setChecked(false);
            for (int j : {2 * i, 2 * i + 1}) {
                c_.Label7[j]->setText(recordText(r.CtlLabel[j]));
                setSliderShown(j, !r.CtlLabel[j].empty());
            }
        }
    }
    for (int k = 0; k < 8; ++k) showSliderValue(k, r.CtlValue[k], QString::number(r.CtlValue[k]));
    c_.Text5[0]->setPlainText(recordText(r.CodeA));
    c_.Text5[1]->setPlainText(recordText(r.CodeR));
    c_.Text5[2]->setPlainText(recordText(r.CodeG));
    c_.Text5[3]->setPlainText(recordText(r.CodeB));
}

void FFEditorWindow::EditorToFilter() {
    ff::FilterRecord& r = ctx_.state->FilterRecord;
    // An own file name shown by FilterToEditor turns back into the bytes it was compared with
    // there, so a round trip leaves the record's name unchanged.
    r.FileName = recordBytes(c_.Label6[0]->text());
    r.Title = recordBytes(c_.Label6[2]->text());
    r.Category = recordBytes(c_.Label6[1]->text());
    r.Copyright = recordBytes(c_.Label6[4]->text());
    r.Author = recordBytes(c_.Label6[3]->text());
    for (int i = 0; i < 4; ++i) {
        // Just the names belonging to the switch's state are written. With a map on, the record
        // keeps its two slider names as they were.
        if (c_.Check1[i]->isChecked()) {
            r.MapLabel[i] = recordBytes(c_.Label7[2 * i]->text());
        } else {
            r.CtlLabel[2 * i] = recordBytes(c_.Label7[2 * i]->text());
            r.CtlLabel[2 * i + 1] = recordBytes(c_.Label7[2 * i + 1]->text());
        }
    }
    for (int k = 0; k < 8; ++k)
        if (const std::optional<int> v = sliderValueOfCaption(c_.Label1[k]->text().toStdString()))
            r.CtlValue[k] = static_cast<std::uint8_t>(*v);
    r.CodeA = recordBytes(c_.Text5[0]->toPlainText());
    r.CodeR = recordBytes(c_.Text5[1]->toPlainText());
    r.CodeG = recordBytes(c_.Text5[2]->toPlainText());
    r.CodeB = recordBytes(c_.Text5[3]->toPlainText());
}

void FFEditorWindow::SetKnobPosition(int value, int k) {
    // The position is kept in twips and just the widget is rounded to whole pixels, so KnobValue
    // does not suffer from the rounding.
    knobLeft_[k] = knobLeftFor(value, trackOf(c_.Picture2[k], c_.Picture3[k]));
    c_.Picture3[k]->move(qRound(knobLeft_[k] / double(kTwipsPerPixel)), c_.Picture2[k]->y());
}

int FFEditorWindow::KnobValue(int k) const { return knobValueAt(knobLeft_[k], trackOf(c_.Picture2[k], c_.Picture3[k])); }

void FFEditorWindow::showSliderValue(int k, int value, const QString& caption) {
    // The caption is shown as passed in, while the scroll bar and knob get the clamped value.
    c_.Label1[k]->setText(caption);
    const int v = clampSliderValue(value);
    {
        // Setting the scroll bar from here is no user change.
        const QSignalBlocker block(c_.HScroll1[k]);
        c_.HScroll1[k]->setValue(v);
    }
    SetKnobPosition(v, k);
}

bool FFEditorWindow::sliderShown(int k) const {
    // isHidden reads the controls' own state, so the answer holds even while the window itself is
    // not shown.
    return !c_.Label1[k]->isHidden() && (graphSliders_ ? !c_.Picture2[k]->isHidden() : !c_.HScroll1[k]->isHidden());
}

void FFEditorWindow::setSliderShown(int k, bool shown) {
    c_.Label1[k]->setVisible(shown);
    c_.HScroll1[k]->setVisible(shown && !graphSliders_);
    c_.Picture2[k]->setVisible(shown && graphSliders_);
    c_.Picture3[k]->setVisible(shown && graphSliders_);
    if (shown && graphSliders_) c_.Picture3[k]->raise();
}

void FFEditorWindow::applySliderVisibility() {
    // Sliders go in pairs: k / 2 gives switch 0 for sliders 0 and 1, and switch 3 for 6 and 7.
    for (int k = 0; k < 8; ++k)
        setSliderShown(k, ffeditor::sliderShown(c_.Label7[k]->text().isEmpty(), c_.Check1[k / 2]->isChecked()));
}

void FFEditorWindow::HScroll1_Change(int k) {
    if (filling_) return;
    const int v = c_.HScroll1[k]->value();
    c_.Label1[k]->setText(QString::number(v));
    SetKnobPosition(v, k);
    // During a drag the caption and knob follow, but the preview waits for the sliderReleased
    // signal, which calls this again.
    if (!c_.HScroll1[k]->isSliderDown() && autoPreview()) UpdatePreview();
}

void FFEditorWindow::HScroll1_DragOver(int k) {
    if (filling_) return;
    c_.Label1[k]->setText(QString::number(c_.HScroll1[k]->value()));
    if (autoPreview()) UpdatePreview();
}

void FFEditorWindow::ToggleMapSliders(int i) {
    if (c_.Check1[i]->isChecked()) {
        c_.Label7[2 * i + 1]->setEnabled(false);
        c_.Label7[2 * i + 1]->hide();
        setSliderShown(2 * i + 1, true);
        setSliderShown(2 * i, true);
    } else {
        // EditorToFilter writes a map name only for a switch that is on, so a name left here would
        // survive and make FilterToEditor turn the switch on again.
        ctx_.state->FilterRecord.MapLabel[i].clear();
        c_.Label7[2 * i + 1]->setEnabled(true);
        c_.Label7[2 * i + 1]->show();
        // With the map on both sliders were shown whatever their names, so those without one must
        // be hidden now.
        if (c_.Label7[2 * i + 1]->text().isEmpty()) setSliderShown(2 * i + 1, false);
        if (c_.Label7[2 * i]->text().isEmpty()) setSliderShown(2 * i, false);
    }
}

// ---- in-place edits ----------------------------------------------------------------------------

void FFEditorWindow::beginLabelEdit(ClickLabel* label) {
    // An edit still open belongs to the old editLabel_ and must be stored before that pointer is
    // replaced.
    if (!c_.Text10->isHidden()) CommitLabelEdit();
    editLabel_ = label;
    const bool value = std::find(c_.Label1.begin(), c_.Label1.end(), label) != c_.Label1.end();
    c_.Text10->setText(label->text());
    c_.Text10->setGeometry(label->x(), label->y(), label->width() + (value ? 8 : 0), label->height() + 4);
    c_.Text10->selectAll();
    c_.Text10->show();
    c_.Text10->raise();
    c_.Text10->setFocus();
}

void FFEditorWindow::CommitLabelEdit() {
    ClickLabel* label = editLabel_;
    if (!label || c_.Text10->isHidden()) return;
    // Hiding the box takes its focus, which can emit editingFinished and call this again; the
    // nested call finds the box hidden and returns.
    c_.Text10->hide();
    const QString before = label->text();
    label->setText(c_.Text10->text());
    for (int k = 0; k < 8; ++k) {
        if (label != c_.Label1[k]) continue;
        const std::optional<std::string> typed = typedValueCaption(label->text().toStdString());
        if (!typed) {
            // A number too large for any slider: the old value stays.
            label->setText(before);
            return;
        }
        const QString caption = QString::fromStdString(*typed);
        label->setText(caption);
        const int v = sliderValueOfCaption(caption.toStdString()).value_or(0);
        // Read before showSliderValue moves both, so typing 100 over 100 draws no preview.
        const int shown = graphSliders_ ? KnobValue(k) : c_.HScroll1[k]->value();
        showSliderValue(k, v, QString::number(v));
        if (autoPreview() && v != shown) UpdatePreview();
    }
    for (int j = 0; j < 8; ++j) {
        if (label != c_.Label7[j]) continue;
        const int i = j / 2;
        const bool shown = !label->text().isEmpty();
        if (!c_.Check1[i]->isChecked()) {
            setSliderShown(j, shown);
        } else {
            // With the map on, one name stands for the pair: emptying name 4 hides sliders 4 and
            // 5.
            setSliderShown(2 * i, shown);
            setSliderShown(2 * i + 1, shown);
        }
    }
}

// ---- graphic sliders --------------------------------------------------------------------------

void FFEditorWindow::GraphSliderStep(int k, int x) {
    if (filling_) return;
    const KnobTrack t = trackOf(c_.Picture2[k], c_.Picture3[k]);
    if (x < t.margin() || x > t.trackWidth - t.margin()) {
        // A press in a margin steps by one for as long as the button is held.
        stepSlider_ = k;
        stepDelta_ = x < t.margin() ? -1 : 1;
        // The first step is made at once, so that even a short click moves the value by one.
        stepOnce();
        // With auto preview the interval is 0 and the time a preview takes sets the pace; without
        // it, 95 ms gives about ten steps a second.
        stepTimer_.start(autoPreview() ? 0 : 95);
        return;
    }
    knobLeft_[k] = knobLeftForPress(x, t);
    const int v = clampSliderValue(KnobValue(k));
    showSliderValue(k, v, QString::number(v));
    // Paints the number now, since a normal update would wait until the preview below is finished.
    c_.Label1[k]->repaint();
    if (autoPreview()) UpdatePreview();
}

void FFEditorWindow::stepOnce() {
    const int k = stepSlider_;
    if (k < 0) return;
    const int v = sliderValueOfCaption(c_.Label1[k]->text().toStdString()).value_or(0);
    const int next = v + stepDelta_;
    // At either end the value stays put while the timer runs on: 254 steps to 255, and the next
    // tick, at 256, changes nothing until release.
    if (next < 0 || next > 255) return;
    showSliderValue(k, next, QString::number(next));
    c_.Label1[k]->repaint();
    if (autoPreview()) UpdatePreview();
}

void FFEditorWindow::stopSliderStep() {
    stepTimer_.stop();
    // Makes stepOnce do nothing if it is still called after the button was let go.
    stepSlider_ = -1;
}

void FFEditorWindow::GraphSliderDrag(int k, int x) {
    if (filling_) return;
    const KnobTrack t = trackOf(c_.Picture2[k], c_.Picture3[k]);
    knobLeft_[k] = knobLeftForDrag(knobLeft_[k], x, t);
    const int v = clampSliderValue(KnobValue(k));
    // Puts the knob back on the exact position of the whole value it was dragged to.
    showSliderValue(k, v, QString::number(v));
    c_.Label1[k]->repaint();
}

} // namespace quorvane::ffeditor
