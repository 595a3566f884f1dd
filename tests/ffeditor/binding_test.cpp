// The editor's record binding: names, maps, slider values in both slider forms, in-place edits.
#include "editor_fixture.h"

#include "imaging/picturebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace quorvane::ffeditor::test {
namespace {

class BindingTest : public EditorTest {};

TEST_F(BindingTest, EverySliderValueRoundTripsThroughEachSliderForm) {
    for (const char* skin : {"Interfc5.des", "Interfc4.des"}) {
        SCOPED_TRACE(skin);
        window().LoadInterface(QLatin1String(skin));
        EXPECT_EQ(window().GraphSliders(), QLatin1String(skin) == QLatin1String("Interfc4.des"));
        for (int k = 0; k < 8; ++k) {
            for (int v = 0; v <= 255; ++v) {
                // Record -> controls -> record.
                rec().CtlValue[k] = static_cast<std::uint8_t>(v);
                window().FilterToEditor();
                ASSERT_EQ(c().HScroll1[k]->value(), v);
                ASSERT_EQ(window().KnobValue(k), v);
                rec().CtlValue[k] = static_cast<std::uint8_t>(255 - v);
                window().EditorToFilter();
                ASSERT_EQ(rec().CtlValue[k], v);
            }
        }
        // Through the scroll bar as the user moves it: the caption and the knob follow.
        c().Check2->setChecked(false);
        for (int v = 0; v <= 255; ++v) {
            c().HScroll1[3]->setValue(v);
            window().EditorToFilter();
            ASSERT_EQ(rec().CtlValue[3], v);
            ASSERT_EQ(window().KnobValue(3), v);
        }
    }
}

TEST_F(BindingTest, KnobPositionsAreInsideTheTrack) {
    window().LoadInterface(QStringLiteral("Interfc4.des"));
    const int left = c().Picture2[0]->x() * kTwipsPerPixel;
    const int right = (c().Picture2[0]->x() + c().Picture2[0]->width()) * kTwipsPerPixel;
    window().SetKnobPosition(0, 0);
    EXPECT_EQ(window().knobLeftTwips(0), left + 15 * kTwipsPerPixel);
    window().SetKnobPosition(255, 0);
    EXPECT_EQ(window().knobLeftTwips(0) + c().Picture3[0]->width() * kTwipsPerPixel, right - 15 * kTwipsPerPixel);
}

TEST_F(BindingTest, MapsNamesAndHiddenSliders) {
    rec().MapLabel[0] = "Map one";
    rec().CtlLabel[0] = "Slider one";
    rec().CtlLabel[2] = "Third";
    rec().CtlValue[3] = 77; // slider 3 has no name: hidden, but its value is kept
    rec().Title = "Title";
    window().FilterToEditor();
    EXPECT_EQ(c().Label7[0]->text(), "Map one");
    EXPECT_TRUE(c().Check1[0]->isChecked());
    EXPECT_TRUE(c().Label7[1]->isHidden());
    EXPECT_TRUE(window().sliderShown(0));
    EXPECT_TRUE(window().sliderShown(1));
    EXPECT_TRUE(window().sliderShown(2));
    EXPECT_FALSE(window().sliderShown(3));
    EXPECT_EQ(c().Label1[3]->text(), "77");
    window().EditorToFilter();
    EXPECT_EQ(rec().MapLabel[0], "Map one");
    EXPECT_EQ(rec().CtlLabel[0], "Slider one"); // kept while the map is on
    EXPECT_EQ(rec().CtlValue[3], 77);

    // Switching map 1 off keeps its name as the name of slider 0 and empties the record's label.
    c().Check1[0]->setChecked(false);
    EXPECT_TRUE(rec().MapLabel[0].empty());
    EXPECT_FALSE(c().Label7[1]->isHidden());
    window().EditorToFilter();
    EXPECT_EQ(rec().CtlLabel[0], "Map one");

    // A filter without labels: every slider hidden, every map off.
    ff::FilterRecord empty;
    rec() = empty;
    window().FilterToEditor();
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(window().sliderShown(k)) << k;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(c().Check1[i]->isChecked()) << i;
}

TEST_F(BindingTest, ValueCaptionsAndPlaceholders) {
    struct Case { const char* caption; int value; };
    const Case cases[] = {{" 12", 12}, {"12.5", 12}, {"13.5", 14}, {"12.7", 13}, {"300", 99}, {"-1", 99}, {"abc", 0}};
    for (const Case& k : cases) {
        rec().CtlValue[0] = 99;
        c().Label1[0]->setText(QLatin1String(k.caption));
        window().EditorToFilter();
        EXPECT_EQ(rec().CtlValue[0], k.value) << k.caption;
    }
    window().EditorToFilter();
    EXPECT_EQ(rec().Title, "Filtername");
    EXPECT_EQ(rec().Author, "Author");
    EXPECT_EQ(rec().FileName, "Filename");
}

TEST_F(BindingTest, TypedValuesComeIntoRangeAndPreviewOnlyWhenTheyChange) {
    rec().CtlLabel[0] = "Amount";
    window().FilterToEditor();
    struct Case { const char* typed; int value; };
    for (const Case& k : {Case{"-20", 20}, Case{"256", 0}, Case{"511", 255}}) {
        window().beginLabelEdit(c().Label1[0]);
        c().Text10->setText(QLatin1String(k.typed));
        window().CommitLabelEdit();
        EXPECT_EQ(c().HScroll1[0]->value(), k.value) << k.typed;
        EXPECT_EQ(window().KnobValue(0), k.value) << k.typed;
        window().EditorToFilter();
        EXPECT_EQ(rec().CtlValue[0], k.value) << k.typed;
    }
    const int before = window().previewCount();
    window().beginLabelEdit(c().Label1[0]);
    c().Text10->setText(QStringLiteral("255")); // the value it has
    window().CommitLabelEdit();
    EXPECT_EQ(window().previewCount(), before);
    window().beginLabelEdit(c().Label1[0]);
    c().Text10->setText(QStringLiteral("10"));
    window().CommitLabelEdit();
    EXPECT_EQ(window().previewCount(), before + 1);
    c().Check2->setChecked(false);
    window().beginLabelEdit(c().Label1[0]);
    c().Text10->setText(QStringLiteral("20"));
    window().CommitLabelEdit();
    EXPECT_EQ(window().previewCount(), before + 1);
    // A number beyond 32 bits is refused: the slider keeps its value and caption.
    c().Check2->setChecked(true);
    const int shown = window().previewCount();
    for (const char* typed : {"99999999999", "-99999999999"}) {
        window().beginLabelEdit(c().Label1[0]);
        c().Text10->setText(QLatin1String(typed));
        window().CommitLabelEdit();
        EXPECT_EQ(c().Label1[0]->text(), QStringLiteral("20")) << typed;
        EXPECT_EQ(c().HScroll1[0]->value(), 20) << typed;
        EXPECT_TRUE(c().Text10->isHidden());
    }
    EXPECT_EQ(window().previewCount(), shown);
}

TEST_F(BindingTest, EmptyingANameHidesItsSliders) {
    rec().CtlLabel[2] = "Third";
    rec().MapLabel[1] = "Map";
    window().FilterToEditor();
    window().beginLabelEdit(c().Label7[2]);
    c().Text10->setText(QString());
    window().CommitLabelEdit();
    // The map's name is gone: both of its sliders go, and stay hidden when the map is switched off.
    EXPECT_FALSE(window().sliderShown(2));
    EXPECT_FALSE(window().sliderShown(3));
    c().Check1[1]->setChecked(false);
    EXPECT_FALSE(window().sliderShown(2));
    EXPECT_FALSE(window().sliderShown(3));
}

TEST_F(BindingTest, SkinSwitchKeepsBothSliderFormsInStep) {
    rec().CtlLabel[5] = "Five";
    rec().CtlValue[5] = 77;
    window().FilterToEditor();
    window().LoadInterface(QStringLiteral("Interfc4.des"));
    EXPECT_EQ(window().KnobValue(5), 77);
    EXPECT_TRUE(window().sliderShown(5));
    EXPECT_FALSE(window().sliderShown(4)); // no name: not shown by the new style either
    window().LoadInterface(QStringLiteral("Interfc5.des"));
    EXPECT_EQ(c().HScroll1[5]->value(), 77);
}

TEST_F(BindingTest, GraphicSliderPressAndDrag) {
    window().LoadInterface(QStringLiteral("Interfc4.des"));
    rec().CtlLabel[0] = "One";
    window().FilterToEditor();
    c().Check2->setChecked(false);
    const int width = c().Picture2[0]->width() * kTwipsPerPixel;
    // Just left of the right margin, where no whole knob fits: the end, 255.
    window().GraphSliderStep(0, width - 15 * kTwipsPerPixel - 1);
    EXPECT_EQ(c().Label1[0]->text(), "255");
    EXPECT_EQ(c().HScroll1[0]->value(), 255);
    // Dragged far beyond the left end: the knob stops 15 pixels inside, at 0.
    window().GraphSliderDrag(0, -100000);
    EXPECT_EQ(c().Label1[0]->text(), "0");
    EXPECT_EQ(window().knobLeftTwips(0), c().Picture2[0]->x() * kTwipsPerPixel + 15 * kTwipsPerPixel);
    // A press in the left margin at 0 changes nothing.
    window().GraphSliderStep(0, 5);
    window().stopSliderStep();
    EXPECT_EQ(c().Label1[0]->text(), "0");
    // In the right margin: one step at once.
    window().GraphSliderStep(0, width - 5);
    window().stopSliderStep();
    EXPECT_EQ(c().Label1[0]->text(), "1");
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(BindingTest, DraggingAKnobAcrossEveryValuePreviewsOnceAtTheEnd) {
    window().LoadInterface(QStringLiteral("Interfc4.des"));
    rec().CtlLabel[0] = "One";
    rec().CodeR = "ctl(0)";
    window().FilterToEditor();
    const int before = window().previewCount();
    // Across the whole track and beyond, a pixel at a time, as a fast drag delivers it.
    for (int i = 0; i < 256; ++i) window().GraphSliderDrag(0, 5 * kTwipsPerPixel);
    EXPECT_EQ(window().previewCount(), before);
    Q_EMIT c().Picture3[0]->released();
    EXPECT_EQ(window().previewCount(), before + 1);
    window().EditorToFilter();
    EXPECT_EQ(rec().CtlValue[0], 255);
    EXPECT_EQ(c().Label1[0]->text(), "255");
    EXPECT_EQ(qRed(c().Picture1->canvas().pixel(5, 5)), 255); // the preview shows the final value
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(BindingTest, HoverMarksAndTheBackgroundClearsThem) {
    auto white = [](QLabel* l) { return l->palette().color(QPalette::WindowText) == Qt::white; };
    Q_EMIT c().Label1[2]->hovered();
    EXPECT_TRUE(white(c().Label1[2]));
    Q_EMIT c().Label1[3]->hovered();
    EXPECT_FALSE(white(c().Label1[2]));
    EXPECT_TRUE(white(c().Label1[3]));
    Q_EMIT c().Label9[3]->hovered();
    EXPECT_NE(c().Label9[3]->frameStyle(), int(QFrame::NoFrame));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &move);
    EXPECT_FALSE(white(c().Label1[3]));
    EXPECT_EQ(c().Label9[3]->frameStyle(), int(QFrame::NoFrame));
}

} // namespace
} // namespace quorvane::ffeditor::test
