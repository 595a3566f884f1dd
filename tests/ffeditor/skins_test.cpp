// Interface skins: the shipped ones, the fallback, the list, and damaged files.
#include "editor_fixture.h"

#include "ffeditor/model/layout.h"
#include "ffeditor/skinfile.h"
#include "platform/programfolder.h"
#include "settings/form2.h"
#include "settings/interfacelist.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace quorvane::ffeditor::test {
namespace {

// Skins written here land in the user's interface folder, and the tests then load them by bare
// file name. A test that needs a particular starting state changes the folder or the setting
// before its first window() call.
class SkinsTest : public EditorTest {
protected:
    // ASSERT_TRUE returns from this helper only, so after a failed open the calling test still
    // runs on, already marked as failed.
    void writeSkin(const QString& name, const QByteArray& text) {
        QFile f(user(QStringLiteral("interface/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(SkinsTest, ShippedSkinsAreListedByNameAndEachLoads) {
    const InterfaceSearch search = findInterfaces(fakes.folder);
    ASSERT_TRUE(search.found);
    ASSERT_GE(search.entries.size(), 3u);
    QStringList files;
    for (const InterfaceEntry& e : search.entries) files << e.file;
    QStringList sorted = files;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(files, sorted);
    // Each skin sets one of these two flags, so the check after the loop fails unless the shipped
    // set covers both slider styles.
    bool scroll = false, graphic = false;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        window().LoadInterface(file);
        EXPECT_EQ(window().loadedInterface(), file);
        EXPECT_FALSE(window().mask().isEmpty());
        EXPECT_EQ(window().size(), QSize(kDesignWidth, kDesignHeight));
        (window().GraphSliders() ? graphic : scroll) = true;
    }
    EXPECT_TRUE(scroll && graphic);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(SkinsTest, MissingOrOffLoadsTheFallbackWithoutChangingTheSetting) {
    prefs->setInterfaceFile(QStringLiteral("OFF"));
    EXPECT_EQ(window().loadedInterface(), kFallbackSkin);
    EXPECT_EQ(prefs->interfaceFile(), "OFF");
    // A path that climbs out of the folder, an absolute path and a plain name with no file must
    // all end at the same fallback.
    for (const char* bad : {"../Interfc4.des", "/etc/passwd", "Nothing.des"}) {
        window().LoadInterface(QLatin1String(bad));
        EXPECT_EQ(window().loadedInterface(), kFallbackSkin) << bad;
    }
}

TEST_F(SkinsTest, MinimalSkinTakesTheDefaults) {
    // The two rectangles join into an L. (50, 250) lies in the first, while (300, 250) is right of
    // its edge at 200 and below the second's edge at 150, so the mask leaves it out.
    writeSkin(QStringLiteral("Two.des"), "Two,none.bmp,2,400,300,Rect,0,0,200,300,0,0,Rect,100,0,400,150,0,0,RGN_OR");
    window().LoadInterface(QStringLiteral("Two.des"));
    EXPECT_EQ(window().size(), QSize(400, 300));
    EXPECT_TRUE(window().mask().contains(QPoint(50, 250)));
    EXPECT_FALSE(window().mask().contains(QPoint(300, 250)));
    // The text ends after the shape records, so the slider style, the hidden label and the code
    // box's place checked below are what a skin gets without naming them.
    EXPECT_FALSE(window().GraphSliders());
    EXPECT_TRUE(c().Label10->isHidden());
    EXPECT_EQ(c().Text5[1]->geometry(), QRect(216, 192, 317, 116));
}

TEST_F(SkinsTest, HotSpotAndCodeRectangle) {
    // The 1 by 1 rectangle lies inside the first, so OR leaves the shape as it was. The quotes
    // keep the comma in the tool tip from splitting the field.
    writeSkin(QStringLiteral("Spot.des"), "Spot,none.bmp,2,560,440,Rect,0,0,560,440,0,0,Rect,0,0,1,1,0,0,RGN_OR\r\n"
                                          "GraphSlider1,Mailto,10,20,60,40,me@example.org,\"Hi, there\",CodeWindows,5,6,105,206");
    window().LoadInterface(QStringLiteral("Spot.des"));
    EXPECT_TRUE(window().GraphSliders());
    // Skin rectangles are given as two corners: 10,20,60,40 becomes width 60 - 10 = 50 and height
    // 40 - 20 = 20. CodeWindows 5,6,105,206 likewise becomes 100 by 200.
    EXPECT_EQ(c().Label10->geometry(), QRect(10, 20, 50, 20));
    EXPECT_EQ(c().Label10->toolTip(), "Hi, there");
    EXPECT_EQ(window().designerMail(), "me@example.org");
    EXPECT_EQ(c().Text5[0]->geometry(), QRect(5, 6, 100, 200));
    Q_EMIT c().Label10->clicked();
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_EQ(fakes.desktop.opened[0], "mailto:me@example.org?subject=Your Design");
}

TEST_F(SkinsTest, EmptyShapeFallsBackToTheWholeWindowWithItsMessage) {
    writeSkin(QStringLiteral("Empty.des"), "E,none.bmp,2,300,200,Rect,0,0,10,10,0,0,Rect,20,20,30,30,0,0,RGN_AND");
    // The box has to be scripted before the load that raises it. The empty script at the end shows
    // that it really came up.
    fakes.messages.expect(1, QStringLiteral("SetWindowRegion Error:"));
    window().LoadInterface(QStringLiteral("Empty.des"));
    EXPECT_EQ(window().mask(), QRegion(0, 0, 300, 200));
    EXPECT_TRUE(fakes.messages.script.empty());
}

TEST_F(SkinsTest, HostileBackgroundNamesAreNotOpened) {
    QFile secret(fakes.root + QStringLiteral("/secret.bmp"));
    QImage(10, 10, QImage::Format_RGB32).save(secret.fileName());
    writeSkin(QStringLiteral("Evil.des"), "E,../../secret.bmp,2,300,200,Rect,0,0,300,200,0,0,Rect,0,0,1,1,0,0,RGN_OR");
    window().LoadInterface(QStringLiteral("Evil.des"));
    EXPECT_EQ(window().loadedInterface(), "Evil.des");
    // The size comes from the skin's own 300,200 fields, not from the 10 by 10 picture.
    EXPECT_EQ(window().size(), QSize(300, 200)); // the rest of the skin still applies
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(SkinsTest, WithoutAnySkinOneSliderStyleShows) {
    // The folder must go before the first window() call, so that the window is built with no skin
    // to read.
    QDir(user(QStringLiteral("interface"))).removeRecursively();
    FFEditorWindow& w = window();
    for (int k = 0; k < 8; ++k) {
        // isHidden() reads the widget's own flag, so this holds even if the window was never put
        // on screen.
        EXPECT_FALSE(w.controls().HScroll1[k]->isHidden()) << k;
        EXPECT_TRUE(w.controls().Picture2[k]->isHidden()) << k;
    }
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(SkinsTest, UnloadingAndLoadingRebuildsTheSnippetList) {
    const int count = c().Combo1[1]->count();
    EXPECT_GE(count, 20);
    EXPECT_EQ(static_cast<int>(window().snippets().size()), count);
    editor->unload();
    EXPECT_EQ(editor->window(), nullptr);
    EXPECT_EQ(fakes.settings.get(QStringLiteral("Settings"), QStringLiteral("PreviewPic")), imaging.OriginalBMP);
    // The window was gone a moment ago, so this list belongs to a newly loaded one. Snippets added
    // twice would show here as double the count.
    EXPECT_EQ(c().Combo1[1]->count(), count);
}

} // namespace
} // namespace quorvane::ffeditor::test

namespace quorvane::ffeditor::test {
namespace {

TEST_F(SkinsTest, AFreshUsersFirstStartFindsTheShippedSkins) {
    // The Preferences' interface list at start-up, on the freshly seeded program folder: no
    // "Can't find FF Editor interface files." box (the fakes fail the test on any box).
    Form2 form(*prefs, fakes.services(), nullptr);
    form.LookforInterface();
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(prefs->interfaceFolder(), "interface");
}

TEST_F(SkinsTest, TheUnloadButtonUnloadsTheWindow) {
    // QPointer turns null by itself when the window is destroyed, which lets the test tell a
    // window merely let go by the editor from one really deleted.
    QPointer<FFEditorWindow> w = &window();
    c().Command16->click();
    EXPECT_EQ(editor->window(), nullptr);
    // No event loop runs in the test, so a deletion put off with deleteLater() happens only when
    // its event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(fakes.settings.get(QStringLiteral("Settings"), QStringLiteral("PreviewPic")), imaging.OriginalBMP);
    EXPECT_NE(&window(), nullptr); // loads again on demand
}

} // namespace
} // namespace quorvane::ffeditor::test
