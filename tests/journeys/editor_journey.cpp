// The Filter Factory editor as a user works it: a filter opened by a double click in a pane, every
// clickable label of the editor, the sliders by mouse and by keys, a memory spot, saving with the
// overwrite question, in every shipped skin.
#include "journeys/journey.h"

#include "ffeditor/editorwidgets.h"
#include "ffeditor/ffeditorwindow.h"
#include "imaging/picturebox.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "support/ff_fixtures.h"
#include "support/ff_text_fixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

// The shipped skins: graphic sliders (set 0), scroll bars, graphic sliders (set 2) with the
// designer's hot spot and its own code-box rectangle.
const char* const kSkins[] = {"Interfc4.des", "Interfc5.des", "Interfc6.des"};

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A plug-in with its eight sliders named and set, and an expression in every channel.
fixtures::FFContent journeyFilter() {
    fixtures::FFContent c;
    c.title = "Journey";
    c.category = "Tests";
    c.author = "Me";
    c.copyright = "(c) Me";
    for (int k = 0; k < 8; ++k) {
        c.ctlLabel[static_cast<std::size_t>(k)] = "Slider " + std::to_string(k + 1);
        c.ctlFlag[static_cast<std::size_t>(k)] = 1;
        c.value[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(20 + 10 * k);
    }
    c.code = {"r", "g", "b", "a"};
    return c;
}

} // namespace

class EditorJourney : public Journey {
protected:
    // Writes the filter into the left pane's folder, starts the program with the skin and opens
    // the filter by a double click on its row.
    void openFilter(const QString& skin, const fixtures::FFContent& content = journeyFilter(),
                    const QString& name = QStringLiteral("Journey.8bf")) {
        writeFile("left/" + name, bytes(fixtures::makeFFPlugin(fixtures::FFKind::W57344, content)));
        presetting(QStringLiteral("Settings"), QStringLiteral("Interface"), skin);
        startProgram(folder("left"), folder("right"));
        doubleClickFile(name);
        ASSERT_TRUE(waitFor([this] { return editor() && editor()->isVisible(); })) << "the editor did not open";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor()));
        QApplication::setActiveWindow(editor());
        settle(20);
    }

    void doubleClickFile(const QString& name) {
        QAbstractItemView* view = fileView(0);
        ASSERT_TRUE(view);
        int row = -1;
        ASSERT_TRUE(waitFor([&] { return (row = rowOf(0, name)) >= 0; })) << name.toStdString() << " is not listed";
        doubleClickRow(view, row);
    }

    ffeditor::FFEditorWindow* editor() { return mainWindow().findChild<ffeditor::FFEditorWindow*>(QStringLiteral("FFEditorType1")); }
    template <class W = QWidget> W* ctl(const QString& name) {
        W* w = editor() ? editor()->findChild<W*>(name) : nullptr;
        EXPECT_TRUE(w) << "no control " << name.toStdString();
        return w;
    }

    // A click where the user sees the control: the pointer must find it there, not a control
    // lying over it.
    void clickOn(QWidget* w, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_TRUE(w);
        if (at.isNull()) at = w->rect().center();
        QWidget* top = w->window();
        QWidget* found = top->childAt(w->mapTo(top, at));
        ASSERT_TRUE(found == w || w->isAncestorOf(found))
            << w->objectName().toStdString() << " is covered by "
            << (found ? found->objectName().toStdString() : std::string("nothing"));
        // A click into a window that is not the active one activates it, as the window manager does.
        if (!top->isActiveWindow()) QApplication::setActiveWindow(top);
        click(w, at, button);
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    // The Picture Editor while it is shown, else null.
    static QWidget* pictureEditor() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("PicView") && w->isVisible()) return w;
        return nullptr;
    }
    static std::string nameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("none"); }

    // A point of the editor's background: inside its outline, with no control there.
    QPoint backgroundPoint() {
        QWidget* w = editor();
        const QRegion outline = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
        for (int y = 20; y < w->height(); y += 7)
            for (int x = 20; x < w->width(); x += 7)
                if (outline.contains(QPoint(x, y)) && !w->childAt(x, y)) return {x, y};
        ADD_FAILURE() << "the editor has no free background";
        return {};
    }
    // The editor's "&Project" menu, opened by a right click on its background.
    QMenu* openProjectMenu() {
        click(editor(), backgroundPoint(), Qt::RightButton);
        QMenu* menu = nullptr;
        EXPECT_TRUE(waitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }, 2000)) << "no popup menu";
        return menu;
    }
    // Clicks the entry of a shown popup menu whose text (without '&') is `entry`.
    void clickPopupEntry(QMenu* menu, const QString& entry) {
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || QString(a->text()).remove(u'&') != entry) continue;
            const QPoint at = menu->actionGeometry(a).center();
            QTest::mouseMove(menu, at);
            click(menu, at);
            return;
        }
        menu->close();
        FAIL() << "no entry " << entry.toStdString();
    }

    // Opens code box `i` by its label, types `code` over its text and closes it again.
    void typeCode(int i, const QString& code) {
        clickOn(ctl(QStringLiteral("Label2_%1").arg(i)));
        ASSERT_EQ(focused(), ctl(QStringLiteral("Text5_%1").arg(i)));
        type(code);
        clickOn(ctl(QStringLiteral("Label2_%1").arg(i)));
    }
    // Edits a label in place: a click, the text typed over it, Enter.
    void typeIntoLabel(const QString& label, const QString& text) {
        clickOn(ctl(label));
        ASSERT_EQ(focused(), ctl(QStringLiteral("Text10")));
        if (text.isEmpty()) press(Qt::Key_Delete);
        else type(text);
        press(Qt::Key_Return);
    }
    QString valueOf(int k) { return ctl<QLabel>(QStringLiteral("Label1_%1").arg(k))->text().trimmed(); }
    QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

class EditorSkinJourney : public EditorJourney, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Skins, EditorSkinJourney, ::testing::ValuesIn(kSkins),
                         [](const auto& info) { return std::string(info.param).substr(0, 8); });

// Every clickable label opens its box on a click, and what the user types lands in it: the code
// labels their code boxes (and the function and snippet lists come alive), the names and values
// the in-place edit box.
TEST_P(EditorSkinJourney, EveryClickableLabelTakesWhatTheUserTypes) {
    openFilter(QLatin1String(GetParam()));
    if (HasFatalFailure()) return;

    // The code labels: "A=", "R=", "G=", "B=".
    const QString codes[4] = {"255-a", "255-r", "g/2", "b*2"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("code label " + std::to_string(i));
        auto* label = ctl<QLabel>(QStringLiteral("Label2_%1").arg(i));
        auto* box = ctl<QPlainTextEdit>(QStringLiteral("Text5_%1").arg(i));
        clickOn(label);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(focused(), box);
        EXPECT_TRUE(ctl<QComboBox>(QStringLiteral("Combo1_0"))->isEnabled());
        EXPECT_TRUE(ctl<QComboBox>(QStringLiteral("Combo1_1"))->isEnabled());
        type(codes[i]); // the box's text is selected when it opens: typing replaces it
        EXPECT_EQ(box->toPlainText(), codes[i]);
    }
    // A click on the open box's label closes it.
    clickOn(ctl(QStringLiteral("Label2_3")));
    EXPECT_FALSE(ctl(QStringLiteral("Text5_3"))->isVisible());
    EXPECT_FALSE(ctl(QStringLiteral("Combo1_0"))->isEnabled());

    // Names and values: the in-place edit box over the label, committed by Enter.
    struct Edit {
        QString label;
        QString typed;
    };
    std::vector<Edit> edits{{"Label6_0", "Renamed.8bf"}, {"Label6_1", "Category 2"}, {"Label6_2", "Title 2"},
                            {"Label6_3", "Author 2"},    {"Label6_4", "(c) Someone"}};
    for (int k = 0; k < 8; ++k) {
        edits.push_back({QStringLiteral("Label7_%1").arg(k), QStringLiteral("Name %1").arg(k + 1)});
        edits.push_back({QStringLiteral("Label1_%1").arg(k), QString::number(100 + k)});
    }
    auto* editBox = ctl<QLineEdit>(QStringLiteral("Text10"));
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.label.toStdString());
        auto* label = ctl<QLabel>(e.label);
        clickOn(label);
        EXPECT_TRUE(editBox->isVisible());
        EXPECT_EQ(focused(), editBox);
        EXPECT_EQ(editBox->selectedText(), label->text());
        type(e.typed);
        press(Qt::Key_Return);
        EXPECT_FALSE(editBox->isVisible());
        EXPECT_EQ(label->text(), e.typed);
    }
    // The typed values moved their sliders.
    for (int k = 0; k < 8; ++k) {
        const int shown = editor()->GraphSliders() ? editor()->KnobValue(k)
                                                   : ctl<QScrollBar>(QStringLiteral("HScroll1_%1").arg(k))->value();
        EXPECT_EQ(shown, 100 + k) << "slider " << k;
    }
}

// Each kind of slider moves by mouse and by keys. A click on a slider gives it the keyboard;
// Right and Left step by one, Page Up and Page Down by a page, Home and End go to the ends; the
// value label follows and the preview is computed again.
TEST_P(EditorSkinJourney, SlidersMoveByMouseAndByKeys) {
    openFilter(QLatin1String(GetParam()));
    if (HasFatalFailure()) return;
    ffeditor::FFEditorWindow* w = editor();
    const bool graphic = w->GraphSliders();
    EXPECT_EQ(graphic, QLatin1String(GetParam()) != QLatin1String("Interfc5.des"));
    const int k = 2;
    auto* valueLabel = ctl<QLabel>(QStringLiteral("Label1_%1").arg(k));
    auto value = [&] { return valueLabel->text().trimmed().toInt(); };
    auto shown = [&] { return graphic ? w->KnobValue(k) : ctl<QScrollBar>(QStringLiteral("HScroll1_%1").arg(k))->value(); };
    ASSERT_EQ(value(), 40);
    QWidget* slider = ctl(graphic ? QStringLiteral("Picture2_%1").arg(k) : QStringLiteral("HScroll1_%1").arg(k));
    const int y = slider->height() / 2;

    // By mouse: a click right of the knob or thumb moves the value up.
    int previews = w->previewCount();
    clickOn(slider, QPoint(slider->width() * 3 / 4, y));
    EXPECT_GT(value(), 40);
    EXPECT_EQ(shown(), value());
    EXPECT_GT(w->previewCount(), previews);
    EXPECT_EQ(focused(), slider) << "the slider did not take the keyboard";

    if (graphic) {
        // The knob dragged to the left: the value follows while dragging, the preview comes on release.
        QWidget* knob = ctl(QStringLiteral("Picture3_%1").arg(k));
        const QPoint grip(knob->width() / 2, knob->height() / 2);
        const int before = value();
        QTest::mousePress(knob, Qt::LeftButton, {}, grip);
        QTest::mouseMove(knob, grip - QPoint(40, 0));
        EXPECT_LT(value(), before);
        previews = w->previewCount();
        QTest::mouseRelease(knob, Qt::LeftButton, {}, knob->mapFrom(w, knob->mapTo(w, grip)));
        settle(0);
        EXPECT_GT(w->previewCount(), previews);
        EXPECT_EQ(focused(), slider) << "the knob's slider did not take the keyboard";
    } else {
        // The right arrow steps by one.
        const int before = value();
        clickOn(slider, QPoint(slider->width() - 4, y));
        EXPECT_EQ(value(), before + 1);
    }

    // By keys.
    const int start = value();
    previews = w->previewCount();
    for (int i = 0; i < 10; ++i) press(Qt::Key_Right);
    EXPECT_EQ(value(), start + 10);
    EXPECT_EQ(shown(), start + 10);
    EXPECT_GT(w->previewCount(), previews);
    for (int i = 0; i < 3; ++i) press(Qt::Key_Left);
    EXPECT_EQ(value(), start + 7);
    press(Qt::Key_End);
    EXPECT_EQ(value(), 255);
    // As on every scroll bar, Page Up pages towards the start.
    press(Qt::Key_PageUp);
    EXPECT_EQ(value(), 255 - 16);
    press(Qt::Key_PageDown);
    EXPECT_EQ(value(), 255);
    press(Qt::Key_Home);
    EXPECT_EQ(value(), 0);
    EXPECT_EQ(shown(), 0);
}

// Opening a filter in the editor makes the main window's preview button usable.
TEST_F(EditorJourney, OpeningAFilterEnablesThePreviewButton) {
    writeFile("left/Other.8bf", bytes(fixtures::makeFFPlugin(fixtures::FFKind::W57344, journeyFilter())));
    presetting(QStringLiteral("Settings"), QStringLiteral("Interface"), QStringLiteral("Interfc5.des"));
    startProgram(folder("left"), folder("right"));
    QAction* previewButton = mainWindow().Toolbar1->actions().value(0);
    ASSERT_TRUE(previewButton);
    EXPECT_FALSE(previewButton->isEnabled());
    doubleClickFile(QStringLiteral("Other.8bf"));
    ASSERT_TRUE(waitFor([this] { return editor() && editor()->isVisible(); }));
    EXPECT_TRUE(previewButton->isEnabled());
}

// A memory spot keeps the sliders' values: stored by its button and recalled by it, stored by a
// click on the spot panel and recalled by a click on the mark that then shows there.
TEST_F(EditorJourney, AMemorySpotStoresAndRecallsTheSliders) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    ASSERT_EQ(valueOf(0), "20");
    auto* spotButton = ctl<QPushButton>(QStringLiteral("Command7_0"));
    clickOn(spotButton);
    EXPECT_TRUE(spotButton->font().bold());
    typeIntoLabel(QStringLiteral("Label1_0"), QStringLiteral("99"));
    ASSERT_EQ(valueOf(0), "99");
    clickOn(spotButton);
    EXPECT_EQ(valueOf(0), "20");

    // Spot 2 by the panel: its second square in the upper row.
    QWidget* panel = ctl(QStringLiteral("Picture6"));
    QWidget* mark = ctl(QStringLiteral("Picture7_1"));
    EXPECT_FALSE(mark->isVisible());
    clickOn(panel, QPoint(panel->width() * 3 / 10, panel->height() / 4));
    EXPECT_TRUE(mark->isVisible());
    typeIntoLabel(QStringLiteral("Label1_0"), QStringLiteral("55"));
    ASSERT_EQ(valueOf(0), "55");
    const int previews = editor()->previewCount();
    clickOn(mark);
    EXPECT_EQ(valueOf(0), "20");
    EXPECT_EQ(ctl<QScrollBar>(QStringLiteral("HScroll1_0"))->value(), 20);
    EXPECT_GT(editor()->previewCount(), previews);
}

// Saving over the filter's own file asks first; the answer is given by mouse, then by keys.
TEST_F(EditorJourney, SavingAsksBeforeOverwritingByMouseAndByKeys) {
    presetting(QStringLiteral("Settings"), QStringLiteral("PassivePaneFolder"), QStringLiteral("1"));
    openFilter(QStringLiteral("Interfc4.des"));
    if (HasFatalFailure()) return;
    const QString file = root() + "/left/Journey.8bf";
    QWidget* save = ctl(QStringLiteral("Label9_7"));
    ASSERT_EQ(ctl<QComboBox>(QStringLiteral("Combo2"))->currentText(), "Photoshop Plug");

    typeCode(1, QStringLiteral("255-r"));
    clickButtonWhenModal(QStringLiteral("Overwrite?"), QStringLiteral("Overwrite"));
    clickOn(save);
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_TRUE(fileBytes(file).contains(QByteArray("255-r\0", 6)));

    // Esc leaves the file as it is.
    typeCode(1, QStringLiteral("255-g"));
    pressKeyWhenModal(QStringLiteral("Overwrite?"), Qt::Key_Escape);
    clickOn(save);
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_FALSE(fileBytes(file).contains(QByteArray("255-g\0", 6)));
    // Space on the focused "Overwrite" writes it.
    whenModal(QStringLiteral("Overwrite?"), [](QWidget* modal) {
        auto* focus = qobject_cast<QPushButton*>(modal->focusWidget());
        ASSERT_TRUE(focus);
        EXPECT_EQ(focus->text(), "Overwrite");
        press(Qt::Key_Space);
    });
    clickOn(save);
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_TRUE(fileBytes(file).contains(QByteArray("255-g\0", 6)));
    for (const SeenModal& m : modalsSeen()) EXPECT_EQ(m.title, "Overwrite?");
}

// The alpha display's check mark and the switch agree, also after the window was closed (X) and
// opened again.
TEST_F(EditorJourney, AlphaDisplaySurvivesClosingTheWindow) {
    fixtures::FFContent content = journeyFilter();
    content.code = {"255-r", "g", "b", "255-a"};
    openFilter(QStringLiteral("Interfc5.des"), content);
    if (HasFatalFailure()) return;
    QMenu* menu = openProjectMenu();
    clickPopupEntry(menu, QStringLiteral("Alpha Channel Display"));
    QAction* alpha = menu->findChild<QAction*>(QStringLiteral("mnuAlphaChannel"));
    ASSERT_TRUE(alpha);
    EXPECT_TRUE(alpha->isChecked());

    clickOn(ctl(QStringLiteral("Command16"))); // "X": unload the window
    ASSERT_TRUE(waitFor([this] { return editor() == nullptr; }));
    doubleClickFile(QStringLiteral("Journey.8bf"));
    ASSERT_TRUE(waitFor([this] { return editor() && editor()->isVisible(); }));
    EXPECT_TRUE(alpha->isChecked());
    // The alpha display ran: the colour channels showed the alpha expression (a read as i).
    EXPECT_EQ(app().state().FilterRecord.CodeR, "255-i");

    // Switched off again, the next preview shows the colours.
    QApplication::setActiveWindow(editor());
    clickPopupEntry(openProjectMenu(), QStringLiteral("Alpha Channel Display"));
    EXPECT_FALSE(alpha->isChecked());
    typeIntoLabel(QStringLiteral("Label1_0"), QStringLiteral("77")); // a new value previews
    EXPECT_EQ(app().state().FilterRecord.CodeR, "255-r");
}

// A name that gives no file to save under is refused with what is wrong with it.
TEST_F(EditorJourney, ANameThatGivesNoFileIsRefusedWithItsReason) {
    openFilter(QStringLiteral("Interfc6.des"));
    if (HasFatalFailure()) return;
    QWidget* save = ctl(QStringLiteral("Label9_7"));
    typeIntoLabel(QStringLiteral("Label6_0"), QStringLiteral("..8bf"));
    clickButtonWhenModal(QStringLiteral("has no name before its first"), QStringLiteral("OK"));
    clickOn(save);
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_NE(modalsSeen()[0].text, "Filename isn't specified!");
    EXPECT_TRUE(modalsSeen()[0].text.contains("..8bf")) << modalsSeen()[0].text.toStdString();

    typeIntoLabel(QStringLiteral("Label6_0"), QString());
    ASSERT_EQ(ctl<QLabel>(QStringLiteral("Label6_0"))->text(), "");
    clickButtonWhenModal(QStringLiteral("Filename isn't specified!"), QStringLiteral("OK"));
    clickOn(save);
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[1].text, "Filename isn't specified!");
}

namespace {
// A red expression longer than the 1,020 characters a plug-in holds; the refusal names the room.
QString longExpression() { return "r" + QString("+0").repeated(760); }
const QRegularExpression kRoomOfAnExpression(QStringLiteral("1,?020"));
} // namespace

// A filter the plug-in writer refuses: Apply and "Save filtered picture" say why, and nothing is
// saved, also not the picture the Picture Editor showed before.
TEST_F(EditorJourney, AFilterTheWriterRefusesIsReportedAndNothingIsSaved) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    // A good Apply first: the Picture Editor then holds a picture.
    clickOn(ctl(QStringLiteral("Label9_2")));
    EXPECT_TRUE(modalsSeen().empty());

    typeCode(1, longExpression());
    clickButtonWhenModal(QStringLiteral("The filter can't be applied"), QStringLiteral("OK"));
    clickOn(ctl(QStringLiteral("Label9_2"))); // "Show large preview"
    ASSERT_EQ(modalsSeen().size(), 1u) << "Apply said nothing";
    EXPECT_TRUE(modalsSeen()[0].text.contains(kRoomOfAnExpression)) << modalsSeen()[0].text.toStdString();

    clickButtonWhenModal(QStringLiteral("The filter can't be applied"), QStringLiteral("OK"));
    clickOn(ctl(QStringLiteral("Label9_4"))); // "Save filtered picture": no Save As may follow
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_TRUE(modalsSeen()[1].text.contains(kRoomOfAnExpression)) << modalsSeen()[1].text.toStdString();
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_EQ(QDir(folder("right")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(folder("left")).entryList(QDir::Files), QStringList{"Journey.8bf"});
}

// With "Original FF Editor!" a filter the writer refuses is reported, not run in silence.
TEST_F(EditorJourney, TheOriginalEditorReportsAFilterTheWriterRefuses) {
    fixtures::SourceContent source;
    source.codeR = longExpression().toStdString();
    writeFile("left/Long.afs", bytes(fixtures::afsSource(source)));
    presetting(QStringLiteral("Settings"), QStringLiteral("Interface"), QStringLiteral("OFF"));
    startProgram(folder("left"), folder("right"));
    clickButtonWhenModal(QStringLiteral("The filter can't be run"), QStringLiteral("OK"));
    doubleClickFile(QStringLiteral("Long.afs"));
    ASSERT_TRUE(waitFor([this] { return !modalsSeen().empty(); }, 4000)) << "the run failed in silence";
    EXPECT_TRUE(modalsSeen()[0].text.contains(kRoomOfAnExpression)) << modalsSeen()[0].text.toStdString();
    EXPECT_FALSE(editor() && editor()->isVisible());
}

// A file dragged over a scroll-bar slider on its way: the slider's value label shows its value
// again and the preview follows; nothing is dropped on the slider. The platform's drag runs its
// own loop, so the pointer's moves and the release come from timers while it runs.
class EditorDragJourney : public EditorJourney {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "the offscreen platform cannot carry a drag; run under minimal or xcb";
    }
};

TEST_F(EditorDragJourney, AFileDraggedOverASliderRefreshesThePreview) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    auto* bar = ctl<QScrollBar>(QStringLiteral("HScroll1_0"));
    QAbstractItemView* source = fileView(0);
    int row = -1;
    for (int r = 0; r < source->model()->rowCount(source->rootIndex()); ++r)
        if (source->model()->index(r, 0, source->rootIndex()).data().toString().trimmed() == "Journey.8bf") row = r;
    ASSERT_GE(row, 0);
    const QPoint start = source->visualRect(source->model()->index(row, 0, source->rootIndex())).center();
    const int previews = editor()->previewCount();

    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, start);
    const QPoint over(bar->width() / 2, bar->height() / 2);
    for (int i = 1; i <= 4; ++i)
        QTimer::singleShot(50 * i, bar, [bar, over, i] { QTest::mouseMove(bar, over + QPoint((4 - i) * 6, 0)); });
    QTimer::singleShot(350, bar, [bar, over] { QTest::mouseRelease(bar, Qt::LeftButton, {}, over); });
    QTest::mouseMove(source->viewport(), start + QPoint(8, 0));
    QTest::mouseMove(source->viewport(), start + QPoint(16, 0));
    settle(500);

    EXPECT_EQ(editor()->previewCount(), previews + 1);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label1_0"))->text(), QString::number(bar->value()));
    EXPECT_EQ(bar->value(), 20);
    EXPECT_TRUE(QFileInfo::exists(root() + "/left/Journey.8bf"));
    EXPECT_TRUE(modalsSeen().empty());
}

// An expression typed into the red code box shows in the preview once typing has stopped; the
// function and snippet lists insert into the open box when an entry is clicked.
TEST_F(EditorJourney, ATypedExpressionShowsInThePreview) {
    openFilter(QStringLiteral("Interfc4.des"));
    if (HasFatalFailure()) return;
    ffeditor::FFEditorWindow* w = editor();
    auto* preview = ctl<imaging::PictureBox>(QStringLiteral("Picture1"));
    const QPoint middle(preview->width() / 2, preview->height() / 2);
    const QRgb before = preview->canvas().pixel(middle);

    clickOn(ctl(QStringLiteral("Label2_1")));
    auto* red = ctl<QPlainTextEdit>(QStringLiteral("Text5_1"));
    ASSERT_EQ(focused(), red);
    const int previews = w->previewCount();
    type(QStringLiteral("255-r"));
    EXPECT_EQ(w->previewCount(), previews) << "the preview waits until typing stops";
    ASSERT_TRUE(waitFor([&] { return w->previewCount() > previews; }, 4000));
    const QRgb after = preview->canvas().pixel(middle);
    EXPECT_EQ(qRed(after), 255 - qRed(before));
    EXPECT_EQ(qGreen(after), qGreen(before));

    // The function list: "add(,,)" goes in at the caret, which lands after its "(".
    auto chooseEntry = [&](QComboBox* list, int entry) {
        clickOn(list);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(waitFor([&] { return view->isVisible(); }, 2000)) << "the list did not open";
        // A list takes no click as quick as a double click's second one after it opened.
        settle(QApplication::doubleClickInterval() + 50);
        clickRow(view, entry);
    };
    red->moveCursor(QTextCursor::End);
    auto* functions = ctl<QComboBox>(QStringLiteral("Combo1_0"));
    chooseEntry(functions, functions->findText(QStringLiteral("add(,,)")));
    EXPECT_EQ(red->toPlainText(), "255-radd(,,)");
    EXPECT_EQ(red->textCursor().position(), 9);
    EXPECT_EQ(focused(), red);
    // The snippet list: the snippet replaces the selection and stays selected.
    auto* snippets = ctl<QComboBox>(QStringLiteral("Combo1_1"));
    ASSERT_GT(snippets->count(), 0);
    red->selectAll();
    chooseEntry(snippets, 0);
    EXPECT_FALSE(red->toPlainText().contains(QLatin1String("add(,,)")));
    EXPECT_EQ(red->textCursor().selectedText(), red->toPlainText());
}

// The tool bar's words: Random, Reset (asked first), a spot stored and then deleted alone by
// Delete, all spots cleared by Clear; and the skin designer's hot spot mails the designer.
TEST_F(EditorJourney, TheToolBarsCommandsAndTheDesignersHotSpot) {
    openFilter(QStringLiteral("Interfc6.des"));
    if (HasFatalFailure()) return;
    auto tool = [this](const char* caption) {
        for (int i = 0; i < 8; ++i) {
            auto* l = ctl<QLabel>(QStringLiteral("Label9_%1").arg(i));
            if (l->text() == QLatin1String(caption)) return static_cast<QWidget*>(l);
        }
        ADD_FAILURE() << "no tool " << caption;
        return static_cast<QWidget*>(nullptr);
    };
    QStringList before;
    for (int k = 0; k < 8; ++k) before << valueOf(k);
    clickOn(tool("Random"));
    QStringList after;
    for (int k = 0; k < 8; ++k) after << valueOf(k);
    EXPECT_NE(after, before);

    // Spots 1 and 2 stored; Delete, then spot 1's button, deletes spot 1 alone; Clear the rest.
    auto* spot1 = ctl<QPushButton>(QStringLiteral("Command7_0"));
    auto* spot2 = ctl<QPushButton>(QStringLiteral("Command7_1"));
    clickOn(spot1);
    clickOn(spot2);
    clickOn(tool("Delete"));
    clickOn(spot1);
    EXPECT_FALSE(spot1->font().bold());
    EXPECT_TRUE(spot2->font().bold());
    clickOn(tool("Clear"));
    EXPECT_FALSE(spot2->font().bold());

    // Reset asks; Cancel keeps the filter, OK empties the editor.
    clickButtonWhenModal(QStringLiteral("Delete the current filter?"), QStringLiteral("Cancel"));
    clickOn(tool("Reset"));
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label6_2"))->text(), "Journey");
    clickButtonWhenModal(QStringLiteral("Delete the current filter?"), QStringLiteral("OK"));
    clickOn(tool("Reset"));
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label6_2"))->text(), "Filtername");
    EXPECT_FALSE(ctl(QStringLiteral("HScroll1_0"))->isVisible() || ctl(QStringLiteral("Picture2_0"))->isVisible());
    ASSERT_EQ(modalsSeen().size(), 2u);
    EXPECT_EQ(modalsSeen()[0].text, "Delete the current filter?");

    // This skin's hot spot.
    QWidget* hotSpot = ctl(QStringLiteral("Label10"));
    ASSERT_TRUE(hotSpot->isVisible());
    clickOn(hotSpot);
    ASSERT_EQ(desktop().urls.size(), 1u);
    EXPECT_EQ(desktop().urls[0].scheme(), "mailto");
    EXPECT_EQ(desktop().urls[0].path(), "skins@quorvane.example.org");
}

// A press held in a graphic track's left margin steps the value down until the button is let go.
TEST_F(EditorJourney, APressHeldInATracksMarginStepsTheValue) {
    openFilter(QStringLiteral("Interfc4.des"));
    if (HasFatalFailure()) return;
    QWidget* track = ctl(QStringLiteral("Picture2_1"));
    ASSERT_EQ(valueOf(1), "30");
    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(3, track->height() / 2));
    settle(300);
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(3, track->height() / 2));
    settle(0);
    const int released = valueOf(1).toInt();
    EXPECT_LT(released, 30);
    EXPECT_GE(released, 0);
    settle(200);
    EXPECT_EQ(valueOf(1).toInt(), released) << "the stepping went on after the release";
    EXPECT_EQ(editor()->KnobValue(1), released);
}

// After Reset a filter is built from nothing: a slider named, its value typed, an expression, a
// file name; saved into the folder the folder chooser offers, the active pane's.
TEST_F(EditorJourney, AfterResetAFilterIsBuiltAndSaved) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    clickButtonWhenModal(QStringLiteral("Delete the current filter?"), QStringLiteral("OK"));
    clickOn(ctl(QStringLiteral("Label9_6"))); // "Reset"
    ASSERT_EQ(ctl<QLabel>(QStringLiteral("Label7_0"))->text(), "");
    ASSERT_FALSE(ctl(QStringLiteral("HScroll1_0"))->isVisible());

    typeIntoLabel(QStringLiteral("Label7_0"), QStringLiteral("Amount"));
    EXPECT_TRUE(ctl(QStringLiteral("HScroll1_0"))->isVisible());
    typeIntoLabel(QStringLiteral("Label1_0"), QStringLiteral("64"));
    typeCode(1, QStringLiteral("r*ctl(0)/128"));
    typeIntoLabel(QStringLiteral("Label6_0"), QStringLiteral("Built"));
    typeIntoLabel(QStringLiteral("Label6_2"), QStringLiteral("Built"));

    pressKeyWhenModal(QStringLiteral("Select Folder"), Qt::Key_Return); // on the active pane's folder
    clickOn(ctl(QStringLiteral("Label9_7"))); // "Save as", as a Photoshop plug-in
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label6_0"))->text(), "Built.8bf");
    const QByteArray saved = fileBytes(root() + "/left/Built.8bf");
    ASSERT_FALSE(saved.isEmpty()) << "nothing was saved";
    EXPECT_TRUE(saved.contains(QByteArray("r*ctl(0)/128\0", 13)));
    EXPECT_TRUE(saved.contains(QByteArray("Amount\0", 7)));
}

// Only a click on the background closes the open code box: a click on a control, such as the spot
// panel, leaves it open for more typing.
TEST_F(EditorJourney, OnlyTheBackgroundClosesTheCodeBox) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    clickOn(ctl(QStringLiteral("Label2_1")));
    auto* red = ctl<QPlainTextEdit>(QStringLiteral("Text5_1"));
    type(QStringLiteral("255-r"));
    QWidget* panel = ctl(QStringLiteral("Picture6"));
    clickOn(panel, QPoint(panel->width() / 10, panel->height() / 4)); // stores spot 1
    EXPECT_TRUE(ctl(QStringLiteral("Picture7_0"))->isVisible());
    EXPECT_TRUE(red->isVisible());
    EXPECT_EQ(focused(), red);
    type(QStringLiteral("/2"));
    EXPECT_EQ(red->toPlainText(), "255-r/2");

    click(editor(), backgroundPoint());
    EXPECT_FALSE(red->isVisible());
    EXPECT_FALSE(ctl(QStringLiteral("Combo1_0"))->isEnabled());
}

// The window's own switches and buttons: a map switched on and off, one code box and three, auto
// preview off and on, the preview's picture menu, hiding and F8.
TEST_F(EditorJourney, MapsOneBoxAutoPreviewAndTheWindowButtons) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    ffeditor::FFEditorWindow* w = editor();

    // Map 1 on: slider 2's name goes, both sliders stay; off again: slider 2 is back.
    auto* map = ctl<QCheckBox>(QStringLiteral("Check1_0"));
    clickOn(map);
    EXPECT_TRUE(map->isChecked());
    EXPECT_FALSE(ctl(QStringLiteral("Label7_1"))->isVisible());
    EXPECT_TRUE(ctl(QStringLiteral("HScroll1_1"))->isVisible());
    clickOn(map);
    EXPECT_FALSE(map->isChecked());
    EXPECT_TRUE(ctl(QStringLiteral("Label7_1"))->isVisible());

    // One box: "C=" stands for the three colours; back to three.
    auto* boxes = ctl<QPushButton>(QStringLiteral("Command10"));
    clickOn(boxes);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label2_1"))->text(), "C=");
    EXPECT_FALSE(ctl(QStringLiteral("Label2_2"))->isVisible());
    clickOn(boxes);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label2_1"))->text(), "R=");
    EXPECT_TRUE(ctl(QStringLiteral("Label2_3"))->isVisible());

    // Auto preview off: a new value computes nothing; on again: a preview at once.
    auto* autoPreview = ctl<QCheckBox>(QStringLiteral("Check2"));
    clickOn(autoPreview);
    int previews = w->previewCount();
    typeIntoLabel(QStringLiteral("Label1_0"), QStringLiteral("5"));
    EXPECT_EQ(w->previewCount(), previews);
    clickOn(autoPreview);
    EXPECT_EQ(w->previewCount(), previews + 1);

    // A click on the preview pops up the picture menu, without the File menu's last entries.
    clickOn(ctl(QStringLiteral("Picture1")));
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000));
    QStringList entries;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) entries << QString(a->text()).remove(u'&');
    EXPECT_TRUE(entries.contains("Open Preview Image...")) << entries.join(", ").toStdString();
    EXPECT_FALSE(entries.contains("Exit"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));

    // "x" hides the window; View > "FF Editor" shows it again as it was.
    clickOn(ctl(QStringLiteral("Command9")));
    EXPECT_FALSE(w->isVisible());
    chooseMenu(&mainWindow(), QStringLiteral("View"), QStringLiteral("FF Editor"));
    ASSERT_TRUE(waitFor([&] { return w->isVisible(); }));
    EXPECT_EQ(valueOf(0), "5");
}

// The filter goes to the clipboard as text and comes back from it.
TEST_F(EditorJourney, CopyAndPasteTheFilterThroughTheProjectMenu) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    clickPopupEntry(openProjectMenu(), QStringLiteral("Copy Filter to Clipboard"));
    typeIntoLabel(QStringLiteral("Label6_2"), QStringLiteral("Changed"));
    typeCode(1, QStringLiteral("0"));
    QApplication::setActiveWindow(editor());
    // The filter shown is replaced only when the user agrees.
    clickButtonWhenModal(QStringLiteral("Delete the current filter?"), QStringLiteral("OK"));
    clickPopupEntry(openProjectMenu(), QStringLiteral("Paste Filter from Clipboard"));
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label6_2"))->text(), "Journey");
    EXPECT_EQ(ctl<QPlainTextEdit>(QStringLiteral("Text5_1"))->toPlainText(), "r");
}

// F1 opens the editor's help page; the font, picture and print dialogs come up and go on Esc.
TEST_F(EditorJourney, HelpAndTheDialogsOfTheEditor) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    clickOn(ctl(QStringLiteral("Label2_1")));
    press(Qt::Key_F1);
    bool helped = false;
    for (const QUrl& u : desktop().urls) helped = helped || u.toString().contains(QLatin1String("ffe.htm"));
    for (const QString& f : desktop().opened) helped = helped || f.contains(QLatin1String("ffe.htm"));
    EXPECT_TRUE(helped) << "no help page opened";

    pressKeyWhenModal(QStringLiteral("Select Font"), Qt::Key_Escape);
    clickOn(ctl(QStringLiteral("Command14"))); // the code boxes' font
    pressKeyWhenModal(QStringLiteral("Open Picture"), Qt::Key_Escape);
    clickOn(ctl(QStringLiteral("Label9_3"))); // "Open new BMP picture as preview source"
    pressKeyWhenModal(QStringLiteral("Print"), Qt::Key_Escape);
    QApplication::setActiveWindow(editor());
    clickPopupEntry(openProjectMenu(), QStringLiteral("Print Filter..."));
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_EQ(modalsSeen().size(), 3u);
}

// Every question opened from the editor belongs to it: it comes up as the editor's child, and once
// it is answered the editor is the active window again, not the main window. F8 pressed in the
// editor then hides it in one press; from the main window F8 shows a hidden or minimised editor.
TEST_F(EditorJourney, QuestionsFromTheEditorBelongToItAndF8FollowsWhatTheUserSees) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    struct Answer {
        QString question;
        QString button; // empty: Esc
    };
    struct Step {
        const char* what;
        std::function<void()> before;
        QString control;
        std::vector<Answer> answers;
    };
    const std::vector<Step> steps{
        {"Save as: the folder chooser, then the overwrite question", [] {}, QStringLiteral("Label9_7"),
         {{QStringLiteral("Select Folder"), QStringLiteral("Ok")}, {QStringLiteral("Overwrite?"), QStringLiteral("Ignore")}}},
        {"Save as: the folder chooser, then the writer's refusal",
         [this] { typeCode(1, longExpression()); }, QStringLiteral("Label9_7"),
         {{QStringLiteral("Select Folder"), QStringLiteral("Ok")},
          {QStringLiteral("is longer than the 1020 characters"), QStringLiteral("OK")}}},
        {"Reset's question", [this] { typeCode(1, QStringLiteral("255-r")); }, QStringLiteral("Label9_6"),
         {{QStringLiteral("Delete the current filter?"), QStringLiteral("Cancel")}}},
        {"the preview picture's file dialog", [] {}, QStringLiteral("Label9_3"), {{QStringLiteral("Open Picture"), {}}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        for (const Answer& a : step.answers)
            whenModal(a.question, [this, a](QWidget* modal) {
                QWidget* parent = modal->parentWidget();
                EXPECT_EQ(parent ? parent->window() : nullptr, editor()) << "the question belongs to another window";
                if (a.button.isEmpty()) press(Qt::Key_Escape);
                else click(button(modal, a.button));
            });
        clickOn(ctl(step.control));
        EXPECT_EQ(answersLeft(), 0);
        EXPECT_TRUE(waitFor([this] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == editor(); }, 2000))
            << "active after the question: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    }
    // Nothing was written: the answers were Ignore and a refusal.
    EXPECT_EQ(contents(root() + "/left/Journey.8bf"), bytes(fixtures::makeFFPlugin(fixtures::FFKind::W57344, journeyFilter())));

    // F8 where the user works, in the editor: hidden at once.
    press(Qt::Key_F8);
    EXPECT_FALSE(editor()->isVisible());
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == &mainWindow(); }, 2000));
    press(Qt::Key_F8);
    ASSERT_TRUE(waitFor([this] { return editor()->isVisible(); }, 2000));

    // Minimised, the editor is not seen: F8 in the main window brings it back.
    clickOn(ctl(QStringLiteral("Command12")));
    ASSERT_TRUE(editor()->isMinimized());
    clickOn(fileView(0)->viewport(), QPoint(5, 5));
    ASSERT_EQ(QApplication::activeWindow(), &mainWindow());
    press(Qt::Key_F8);
    EXPECT_TRUE(waitFor([this] { return editor()->isVisible() && !editor()->isMinimized(); }, 2000));
}

// The Picture Editor opened from the editor's large preview belongs to the editor: once it is
// closed, by File > Exit or by its close box, the editor is the active window again. Its own
// question, the zoom factor, belongs to it, whether answered by OK, Cancel or Esc.
TEST_F(EditorJourney, ThePictureEditorOpenedFromTheEditorBelongsToIt) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    const auto active = [] {
        QWidget* w = QApplication::activeWindow();
        return w ? w->objectName().toStdString() : std::string("none");
    };
    struct Closing {
        const char* how;
        std::function<void(QWidget*)> close;
    };
    const Closing closings[] = {
        {"File > Exit", [](QWidget* view) { chooseMenu(view, QStringLiteral("File"), QStringLiteral("Exit")); }},
        {"the close box", [](QWidget* view) { view->close(); }},
    };
    for (const Closing& c : closings) {
        SCOPED_TRACE(c.how);
        clickOn(ctl(QStringLiteral("Label9_2"))); // "Show large preview"
        ASSERT_TRUE(waitFor([&] { return pictureEditor() && QApplication::activeWindow() == pictureEditor(); }, 5000))
            << "the Picture Editor did not come up";
        QWidget* view = pictureEditor();
        EXPECT_EQ(toldOwner(view), editor()) << "it belongs to " << nameOf(toldOwner(view));

        for (const QString& answer : {QStringLiteral("OK"), QStringLiteral("Cancel"), QString()}) {
            whenModal(QStringLiteral("Zoom Factor"), [view, answer](QWidget* modal) {
                QWidget* parent = modal->parentWidget();
                EXPECT_EQ(parent ? parent->window() : nullptr, view) << "the question belongs to another window";
                if (answer.isEmpty()) press(Qt::Key_Escape);
                else click(button(modal, answer));
            });
            chooseMenu(view, QStringLiteral("Zoom"), QStringLiteral("Enter Factor"));
            EXPECT_EQ(answersLeft(), 0);
            EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == view; }, 2000))
                << "active after the question: " << active();
        }

        c.close(view);
        EXPECT_TRUE(waitFor([&] { return !pictureEditor() && QApplication::activeWindow() == editor(); }, 2000))
            << "active afterwards: " << active();
    }
}

// Each way the editor shows its filtered picture in the Picture Editor, the large preview, the
// Project menu's "Apply (Filter)" and its "Save Picture...", tells the window system that the
// Picture Editor belongs to the editor, which has the keyboard again once it is closed.
TEST_F(EditorJourney, ThePictureEditorBelongsToTheEditorWhicheverWayItShowsIt) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    struct Opening {
        const char* how;
        std::function<void()> open;
    };
    const Opening openings[] = {
        {"the large preview", [&] { clickOn(ctl(QStringLiteral("Label9_2"))); }},
        {"Apply (Filter)", [&] { clickPopupEntry(openProjectMenu(), QStringLiteral("Apply (Filter)")); }},
        {"Save Picture...",
         [&] {
             // The picture is shown, then saved: the file dialog is given up.
             clickButtonWhenModal(QStringLiteral("Save Picture As"), QStringLiteral("Cancel"));
             clickPopupEntry(openProjectMenu(), QStringLiteral("Save Picture..."));
         }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.how);
        o.open();
        ASSERT_TRUE(waitFor([&] { return pictureEditor() && answersLeft() == 0; }, 5000))
            << "the Picture Editor did not come up";
        QWidget* view = pictureEditor();
        EXPECT_EQ(toldOwner(view), editor()) << "it belongs to " << nameOf(toldOwner(view));
        view->close();
        EXPECT_TRUE(waitFor([&] { return !pictureEditor() && QApplication::activeWindow() == editor(); }, 2000))
            << "active afterwards: " << nameOf(QApplication::activeWindow());
    }
}

// A Picture Editor already open belongs to the window that opened it last: a picture opened from
// the main window's pane while it shows the editor's picture makes it the main window's, and the
// editor's large preview makes it the editor's again.
TEST_F(EditorJourney, ThePictureEditorBelongsToTheWindowThatOpenedItLast) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(20, 120, 220));
    ASSERT_TRUE(picture.save(writeFile("left/photo.bmp", {}), "BMP"));
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    clickOn(ctl(QStringLiteral("Label9_2"))); // "Show large preview"
    ASSERT_TRUE(waitFor([&] { return pictureEditor() != nullptr; }, 5000)) << "the Picture Editor did not come up";
    QWidget* view = pictureEditor();
    EXPECT_EQ(toldOwner(view), editor()) << nameOf(toldOwner(view));

    // The user turns to the main window (the window manager makes it the active one) and opens
    // the picture by a double click on its row.
    QApplication::setActiveWindow(&mainWindow());
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &mainWindow(); }, 2000));
    doubleClickFile(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(waitFor([&] { return pictureEditor() && pictureEditor()->windowTitle().contains("photo.bmp"); }, 5000))
        << "the picture did not come up";
    EXPECT_EQ(pictureEditor(), view) << "a new Picture Editor opened";
    EXPECT_EQ(toldOwner(view), &mainWindow()) << nameOf(toldOwner(view));

    QApplication::setActiveWindow(editor());
    clickOn(ctl(QStringLiteral("Label9_2")));
    ASSERT_TRUE(waitFor([&] { return pictureEditor() && !pictureEditor()->windowTitle().contains("photo.bmp"); }, 5000))
        << "the preview did not come up";
    EXPECT_EQ(toldOwner(pictureEditor()), editor()) << nameOf(toldOwner(pictureEditor()));
}

// The editor that showed its large preview in the Picture Editor is closed by its "x"; the
// Picture Editor stays open. F9 in the main window brings it to the front and it belongs to the
// main window from then on, not to the closed editor.
TEST_F(EditorJourney, ThePictureEditorBelongsToTheMainWindowOnceTheEditorThatOpenedItIsClosed) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    clickOn(ctl(QStringLiteral("Label9_2"))); // "Show large preview"
    ASSERT_TRUE(waitFor([&] { return pictureEditor() != nullptr; }, 5000)) << "the Picture Editor did not come up";
    QWidget* view = pictureEditor();
    ASSERT_EQ(toldOwner(view), editor()) << nameOf(toldOwner(view));

    clickOn(ctl(QStringLiteral("Command9"))); // "Hide FF Editor"
    ASSERT_TRUE(waitFor([&] { return !editor()->isVisible(); }, 2000)) << "the editor did not close";
    ASSERT_EQ(pictureEditor(), view) << "the Picture Editor closed with the editor";

    QApplication::setActiveWindow(&mainWindow());
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &mainWindow(); }, 2000));
    press(Qt::Key_F9);
    EXPECT_TRUE(waitFor([&] { return toldOwner(view) == &mainWindow(); }, 3000))
        << "it belongs to " << nameOf(toldOwner(view));
    EXPECT_EQ(pictureEditor(), view) << "a new Picture Editor opened";
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == view; }, 5000))
        << "active afterwards: " << nameOf(QApplication::activeWindow());
}

// Save As refuses what the writer cannot write before it asks anything, and asks "Overwrite?"
// only for a file it can write; an existing file the user keeps stays as it was.
TEST_F(EditorJourney, SaveAsRefusesFirstAndAsksOnlyWhatCanBeDone) {
    presetting(QStringLiteral("Settings"), QStringLiteral("PassivePaneFolder"), QStringLiteral("1"));
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        int format; // the entry of the save-format list
        QString red;
        QString existing;
        QString question;
        QString button;
    };
    const Case cases[] = {
        {"a plug-in that can be written, over an existing one", 0, QStringLiteral("255-r"), QStringLiteral("Journey.8bf"),
         QStringLiteral("Overwrite?"), QStringLiteral("Ignore")},
        {"an expression longer than a plug-in holds", 0, longExpression(), QStringLiteral("Journey.8bf"),
         QStringLiteral("is longer than the 1020 characters"), QStringLiteral("OK")},
        {"the same expression in a text file, which holds any length", 4, longExpression(), QStringLiteral("Journey.txt"),
         QStringLiteral("Overwrite?"), QStringLiteral("Cancel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = root() + "/left/" + c.existing;
        if (!QFileInfo::exists(path)) writeFile(path, "kept");
        const QByteArray before = contents(path);
        chooseInCombo(ctl<QComboBox>(QStringLiteral("Combo2")), c.format);
        typeCode(1, c.red);
        typeIntoLabel(QStringLiteral("Label6_0"), QStringLiteral("Journey.8bf"));
        const std::size_t seen = modalsSeen().size();
        clickButtonWhenModal(c.question, c.button);
        clickOn(ctl(QStringLiteral("Label9_7"))); // "Save as"
        EXPECT_EQ(answersLeft(), 0);
        EXPECT_EQ(modalsSeen().size(), seen + 1) << "one question, and only the one expected";
        EXPECT_EQ(contents(path), before);
    }
}

// A red expression of 1,020 characters typed over two lines: a Windows plug-in stores its line end
// as two characters, one more than the field holds. Save As says so word for word, in the
// singular, and saves nothing.
TEST_F(EditorJourney, AnExpressionOneCharacterTooLongIsToldInTheSingular) {
    presetting(QStringLiteral("Settings"), QStringLiteral("PassivePaneFolder"), QStringLiteral("1"));
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    chooseInCombo(ctl<QComboBox>(QStringLiteral("Combo2")), 0); // a Photoshop plug-in
    clickOn(ctl(QStringLiteral("Label2_1")));
    ASSERT_EQ(focused(), ctl(QStringLiteral("Text5_1")));
    type(QStringLiteral("r") + QStringLiteral("+0").repeated(254)); // 509 characters
    press(Qt::Key_Return);
    type(QStringLiteral("+0").repeated(255)); // 510 more
    clickOn(ctl(QStringLiteral("Label2_1")));
    typeIntoLabel(QStringLiteral("Label6_0"), QStringLiteral("Lines.8bf"));
    clickButtonWhenModal(QStringLiteral("is longer than the 1020 characters"), QStringLiteral("OK"));
    clickOn(ctl(QStringLiteral("Label9_7"))); // "Save as"
    ASSERT_TRUE(waitFor([&] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(modalsSeen().size(), 1u);
    EXPECT_EQ(modalsSeen()[0].text.toStdString(),
              "The red expression is longer than the 1020 characters its field holds: in the plug-in it takes 1021 "
              "characters (1020 as typed), because its line end is stored there as two characters. Shorten it by 1 "
              "character.");
    EXPECT_FALSE(QFileInfo::exists(root() + "/left/Lines.8bf"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/right/Lines.8bf"));
}

// F1 asks for the editor's help page whichever control has the keyboard, the in-place edit box of
// a name or a value too; the edit stays open for more typing.
TEST_F(EditorJourney, F1OpensTheHelpPageWhileANameOrValueIsEdited) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    auto helpPages = [this] {
        int n = 0;
        for (const QUrl& u : desktop().urls) n += u.toString().contains(QLatin1String("ffe.htm")) ? 1 : 0;
        for (const QString& f : desktop().opened) n += f.contains(QLatin1String("ffe.htm")) ? 1 : 0;
        return n;
    };
    auto* editBox = ctl<QLineEdit>(QStringLiteral("Text10"));
    const char* const labels[] = {"Label7_0", "Label1_0", "Label6_2", "Label2_1"};
    for (const char* label : labels) {
        SCOPED_TRACE(label);
        clickOn(ctl(QLatin1String(label)));
        QWidget* typing = focused();
        ASSERT_TRUE(typing == editBox || qobject_cast<QPlainTextEdit*>(typing)) << "nothing to type into";
        const int before = helpPages();
        press(Qt::Key_F1);
        EXPECT_EQ(helpPages(), before + 1) << "F1 did not ask for the editor's help page";
        EXPECT_TRUE(typing->isVisible());
        EXPECT_EQ(focused(), typing);
        click(editor(), backgroundPoint()); // ends the edit, closes the code box
    }
}

// The status line under the code boxes shows the whole of a message longer than a line: wrapped
// inside its place, which lies inside the window's outline, in every shipped skin. A word longer
// than a line (an unknown name of 145 letters) is broken, not left to run off the right edge.
TEST_P(EditorSkinJourney, TheStatusLineShowsTheWholeMessage) {
    openFilter(QLatin1String(GetParam()));
    if (HasFatalFailure()) return;
    auto* status = qobject_cast<ffeditor::StatusLine*>(ctl(QStringLiteral("Status")));
    ASSERT_TRUE(status);
    const QRegion outline = editor()->mask().isEmpty() ? QRegion(editor()->rect()) : editor()->mask();
    const QRect place = status->geometry();
    for (const QPoint& corner : {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()})
        EXPECT_TRUE(outline.contains(corner)) << "the status line is cut by the window's outline";
    QString longName;
    for (int i = 0; i < 145; ++i) longName += QChar(u'a' + i % 26);
    struct Case {
        QString code;
        QString begins, ends;
    };
    const Case cases[] = {
        {longExpression(), QStringLiteral("The red expression is longer than the 1020 characters"),
         QStringLiteral("(1521 characters).")},
        {QStringLiteral("r+") + QString(40, u'x'), QStringLiteral("Syntax error in R at 3: unknown name"),
         QString(40, u'x') + u'\''},
        {QStringLiteral("r+") + longName, QStringLiteral("Syntax error in R at 3: unknown name"), longName + u'\''},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begins.toStdString());
        const int previews = editor()->previewCount();
        typeCode(1, c.code);
        ASSERT_TRUE(waitFor([&] { return status->text().startsWith(c.begins) && status->text().endsWith(c.ends); }, 4000))
            << status->text().toStdString();
        EXPECT_EQ(editor()->previewCount(), previews) << "a filter that cannot run was previewed";
        EXPECT_TRUE(status->isVisible());
        // What the line draws: every letter of the message, in lines that lie inside its place.
        const QRect room = status->contentsRect();
        QString drawn;
        for (const ffeditor::StatusLine::Line& line : status->lines()) {
            drawn += line.text;
            EXPECT_TRUE(QRectF(room).contains(line.rect))
                << "the line \"" << line.text.toStdString() << "\" needs " << line.rect.right() << " x "
                << line.rect.bottom() << ", the status line has " << room.right() + 1 << " x " << room.bottom() + 1;
        }
        EXPECT_EQ(drawn, status->text()) << "letters of the message are not drawn";
    }
    typeCode(1, QStringLiteral("r"));
    EXPECT_TRUE(waitFor([&] { return status->text().isEmpty(); }, 4000));
}

// F8 in the main window goes by what the user sees of the editor: an editor the main window lies
// over is brought to the front, one beside it is hidden. F8 on the editor in front hides it.
TEST_F(EditorJourney, F8BringsACoveredEditorForwardAndHidesOneInSight) {
    openFilter(QStringLiteral("Interfc5.des"));
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        bool over; // the main window is dragged over the editor, else beside it
        bool shownAfter;
    };
    for (const Case& c : {Case{"the main window over the editor", true, true},
                          Case{"the main window beside the editor", false, false}}) {
        SCOPED_TRACE(c.what);
        if (!editor()->isVisible()) chooseMenu(&mainWindow(), QStringLiteral("View"), QStringLiteral("FF Editor"));
        ASSERT_TRUE(waitFor([this] { return editor()->isVisible(); }));
        const QRect e = editor()->frameGeometry();
        // Where the user drags the main window by its title bar.
        mainWindow().move(c.over ? e.topLeft() : e.topRight() + QPoint(20, 0));
        clickOn(fileView(0)->viewport(), QPoint(5, 5));
        ASSERT_EQ(QApplication::activeWindow(), &mainWindow());
        press(Qt::Key_F8);
        EXPECT_EQ(editor()->isVisible(), c.shownAfter);
        if (!c.shownAfter) continue;
        ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == editor(); }, 2000)) << "not brought forward";
        press(Qt::Key_F8);
        EXPECT_FALSE(editor()->isVisible());
    }
}
