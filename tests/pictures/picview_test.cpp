// The Picture Editor window: its caption, zoom and fit, and its commands on real files.
#include "pictures/zoomedpicture.h"
#include "pictures_fixture.h"
#include "support/image_fixtures.h"
#include "support/title_bar_checks.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPrinter>
#include <QScreen>

namespace quorvane::pictures::test {
namespace {

// Runs a PicView directly, without the Pictures object around it, on real files in a temporary
// folder. A test makes the window, opens a file through the Open command with a scripted dialog
// answer, calls menu handlers and then checks caption, zoom, shown picture, boxes and the files on
// disk. Pasting from the clipboard is how the tests change a picture, since a paste marks it as
// unsaved and so brings up the questions on closing. Queued answers have to be in place before the
// command that asks, and a test that leaves a changed picture open must expect the save question
// when the window is closed.
void putOnClipboard(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

// Both images are brought to the same format first, because a file may load in another format than
// the one it was painted in. Transparency is lost in this and does not count; size and colours do.
bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST_F(PicViewTest, WithoutAPictureNothingActsOnIt) {
    PicView& v = makeView();
    EXPECT_EQ(v.windowTitle(), "Picture Editor");
    for (const char* name : {"mnuSaveAs_0", "mnuSaveAs_1", "mnuFilePr", "mnuFilePrint_0", "mnuUseAsPreviewImage", "mnuRevert"})
        EXPECT_FALSE(v.action(QLatin1String(name))->isEnabled()) << name;
    // Called anyway (a shortcut, another window): no dialog, no file, no box.
    EXPECT_FALSE(v.mnuSaveAs_Click(0));
    EXPECT_FALSE(v.mnuSaveAs_Click(1));
    v.mnuFilePrint_Click(0);
    v.mnuUseAsPreviewImage_Click();
    v.mnuCopy_Click();
    EXPECT_TRUE(fakes.dialogs.titles.empty());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_FALSE(QFile::exists(file("PictureEditor.bmp")));
}

TEST_F(PicViewTest, OpenShowsThePictureAtItsSizeWithItsCaption) {
    PicView& v = makeView();
    const QString path = write("Test.bmp", gradient(640, 480));
    openInView(path);
    EXPECT_EQ(v.windowTitle(), "Picture Editor - Test.bmp - 640x480 (100%), 16 Milion Colors (24bit)");
    EXPECT_EQ(v.Picture1->size(), QSize(640, 480));
    EXPECT_EQ(v.ImageName, path);
    for (const char* name : {"mnuSaveAs_0", "mnuSaveAs_1", "mnuFilePr", "mnuUseAsPreviewImage", "mnuRevert"})
        EXPECT_TRUE(v.action(QLatin1String(name))->isEnabled()) << name;
    // The window is the picture plus its margins, the menu bar included.
    EXPECT_EQ(v.size().width(), 646);
}

TEST_F(PicViewTest, TheCaptionGivesTheFilesOwnDepth) {
    PicView& v = makeView();
    QImage alpha = gradient(12, 10).convertToFormat(QImage::Format_ARGB32);
    // The conversion alone leaves every pixel opaque; this one gives the picture a pixel that
    // really uses its alpha channel.
    alpha.setPixel(0, 0, qRgba(1, 2, 3, 4));
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::pair<QString, const char*> cases[] = {
        {write("deep.png", alpha), "Picture Editor - deep.png - 12x10 (100%), 4294967296 Colors (32bit)"},
        {writeBytes("eight.bmp", QByteArray::fromStdString(fixtures::makeBmp8(9, 7, palette, [](int x, int y) {
             // The remainder keeps each index within the four palette entries. The caption still
             // gives 256 colours, as it goes by the 8 bits per pixel and not by the entries in
             // use.
             return static_cast<std::uint8_t>((x + y) % 4);
         }))),
         "Picture Editor - eight.bmp - 9x7 (100%), 256 Colors (8bit)"},
        {write("true.bmp", gradient(5, 4)), "Picture Editor - true.bmp - 5x4 (100%), 16 Milion Colors (24bit)"},
    };
    for (const auto& [path, caption] : cases) {
        openInView(path);
        EXPECT_EQ(v.windowTitle().toStdString(), caption);
    }
}

TEST_F(PicViewTest, APictureLargerThanTheScreenIsFittedAtItsEdge) {
    // Set before the picture is opened, since the window asks for the area through the context's
    // fitArea callback when it needs it.
    fitArea = QSize(320, 300);
    PicView& v = makeView();
    openInView(write("wide.png", gradient(640, 400)));
    // The width allows 320 / 640 = 50 % and the height 300 / 400 = 75 %; the smaller one is taken
    // so that both sides fit, giving 320x200.
    EXPECT_EQ(v.ZoomFactor, 50);
    EXPECT_EQ(v.Picture1->size(), QSize(320, 200));
    EXPECT_TRUE(v.windowTitle().contains("640x400 (50%)"));
    // Exactly the area: shown as it is.
    openInView(write("edge.png", gradient(320, 300)));
    EXPECT_EQ(v.ZoomFactor, 100);
    EXPECT_EQ(v.Picture1->size(), QSize(320, 300));
}

TEST_F(PicViewTest, ZoomStepsScaleFromTheWholePicture) {
    PicView& v = makeView();
    openInView(write("z.png", gradient(200, 100)));
    // Pairs of menu index and expected size for a 200x100 picture: 2 is 400 %, 3 is 200 %, 5 is 75
    // %, 6 is 50 %, 7 is 25 %, 8 is 10 % and 4 is 100 %. Index 4 comes last because the caption is
    // checked for 100 % after the loop.
    const std::pair<int, QSize> steps[] = {{2, {800, 400}}, {3, {400, 200}}, {5, {150, 75}}, {6, {100, 50}},
                                           {7, {50, 25}},   {8, {20, 10}},   {4, {200, 100}}};
    for (const auto& [entry, size] : steps) {
        v.action(QStringLiteral("mnuZoom_%1").arg(entry))->trigger();
        EXPECT_EQ(v.Picture1->size(), size) << entry;
        EXPECT_EQ(v.Picture1->picture().size(), QSize(200, 100)) << "zooming never changes the picture";
    }
    EXPECT_TRUE(v.windowTitle().contains("(100%)"));
    // 400 % and back: the picture shown at 100 % is the file's, pixel for pixel.
    v.mnuZoom_Click(2);
    v.mnuZoom_Click(4);
    // Had the zoom worked on its own last result, going up and down would have left traces in the
    // pixels.
    EXPECT_TRUE(samePixels(v.Picture1->rendered(1 << 24), gradient(200, 100)));
}

TEST_F(PicViewTest, AZoomLargerThanTheScreenScrollsInAWindowThatStaysOnIt) {
    PicView& v = makeView();
    openInView(write("big.png", gradient(640, 480)));
    v.show();
    v.mnuZoom_Click(2);
    // The picture widget takes the full 640 * 4 by 480 * 4 pixels, while the frame around it must
    // keep within the screen's available area.
    EXPECT_EQ(v.Picture1->size(), QSize(2560, 1920));
    const QRect screen = v.screen()->availableGeometry();
    EXPECT_LE(v.frameGeometry().width(), screen.width());
    EXPECT_LE(v.frameGeometry().height(), screen.height());
    EXPECT_TRUE(screen.contains(v.frameGeometry().topLeft()));
}

TEST_F(PicViewTest, EnterFactorTakesOneToEightHundredAndRemembersTheText) {
    PicView& v = makeView();
    openInView(write("f.png", gradient(100, 100)));
    QStringList proposed;
    // Queues an answer to the zoom question and then asks it. The text the box proposes is noted
    // before it is overwritten, so the list shows what was remembered from the time before.
    auto answer = [&](const QString& text, int result = QDialog::Accepted) {
        fakes.dialogs.expectExec([&proposed, text, result](QDialog& d) {
            auto& box = dynamic_cast<QInputDialog&>(d);
            proposed << box.textValue();
            box.setTextValue(text);
            return result;
        });
        v.mnuZoom_Click(1);
    };
    answer("150%");
    EXPECT_EQ(v.ZoomFactor, 150);
    EXPECT_EQ(v.Picture1->size(), QSize(150, 150));
    // Above the limit of 800, so the zoom stays at 150, though the text is still kept as the next
    // proposal.
    answer("1200");
    EXPECT_EQ(v.ZoomFactor, 150);
    answer("0");
    answer("x", QDialog::Rejected);
    EXPECT_EQ(v.ZoomFactor, 150);
    // The first proposal is 50% although the picture is at 100 %, so it is not taken from the
    // current zoom. 150% and 1200 each come back the next time; 0 does not, and the fourth box
    // proposes 1200 again.
    EXPECT_EQ(proposed, (QStringList{"50%", "150%", "1200", "1200"}));
    EXPECT_EQ(fakes.dialogs.titles.back(), "Zoom Factor");
}

// The zoom question is a fixed box: its close box alone, and nothing to maximise.
TEST_F(PicViewTest, TheZoomQuestionOffersTheCloseBoxAloneAndKeepsItsSize) {
    PicView& v = makeView();
    openInView(write("zoom.png", gradient(100, 100)));
    bool asked = false;
    fakes.dialogs.expectExec([&](QDialog& d) {
        asked = true;
        EXPECT_EQ(d.windowTitle(), "Zoom Factor");
        quorvane::test::expectOwnButtonsAndFixedSize(d);
        // Rejecting ends the box without a zoom; the cast gives the callback the int result
        // expected of it.
        return int(QDialog::Rejected);
    });
    v.mnuZoom_Click(1);
    // The checks sit inside the callback, so without this line the test would pass even if no box
    // came up.
    EXPECT_TRUE(asked);
}

TEST_F(PicViewTest, HostileFilesAreRefusedAndTheWindowStaysAsItWas) {
    PicView& v = makeView();
    const QString good = write("good.png", gradient(64, 48));
    openInView(good);
    const QString caption = v.windowTitle();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    gradient(300, 300).save(&buffer, "PNG");
    const std::pair<QString, QByteArray> files[] = {
        {"truncated.png", png.left(png.size() / 3)},
        {"huge.bmp", QByteArray::fromStdString(fixtures::makeBmpHeaderOnly(100000, 100000))},
        {"words.bmp", "This is a text file and no picture at all.\n"},
    };
    for (const auto& [name, bytes] : files) {
        writeBytes(name, bytes);
        fakes.messages.expect(AnsOK, "Couldn't open " + file(name));
        openInView(file(name));
        // After each refusal caption, name and pixels must still be those of good.png, which means
        // the old picture may not be let go until the new one has loaded.
        EXPECT_EQ(v.windowTitle(), caption) << name.toStdString();
        EXPECT_EQ(v.ImageName, good);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(shown()->size(), QSize(64, 48));
    }
    EXPECT_TRUE(fakes.messages.script.empty());
}

// Open, change (by a paste), save and revert on real files of each type.
TEST_F(PicViewTest, SaveAndRevertRoundTrips) {
    for (const char* type : {"bmp", "png", "jpg"}) {
        SCOPED_TRACE(type);
        const bool lossy = QLatin1String(type) == QLatin1String("jpg");
        PicView& v = makeView();
        const QString path = write(QStringLiteral("round.%1").arg(QLatin1String(type)), gradient(40, 30));
        openInView(path);
        const QImage pasted(QSize(40, 30), QImage::Format_RGB32);
        QImage blue = pasted;
        blue.fill(qRgb(20, 40, 200));
        putOnClipboard(blue);
        v.mnuPaste_Click();
        EXPECT_TRUE(v.imageChanged());
        EXPECT_EQ(v.ImageName, path);
        ASSERT_TRUE(v.mnuSaveAs_Click(0));
        EXPECT_FALSE(v.imageChanged());
        const QImage written(path);
        ASSERT_FALSE(written.isNull());
        // JPEG does not give back exact colours, so the blue value of 200 may be off by up to 8.
        // BMP and PNG must match pixel for pixel.
        if (lossy) EXPECT_LE(std::abs(qBlue(written.pixel(20, 15)) - 200), 8);
        else EXPECT_TRUE(samePixels(written, blue));

        QImage red = blue;
        red.fill(qRgb(200, 0, 0));
        putOnClipboard(red);
        v.mnuPaste_Click();
        fakes.messages.expect(AnsCancel, "Revert the image back to its saved state?");
        v.mnuRevert_Click();
        EXPECT_EQ(qRed(shown()->pixel(5, 5)), 200) << "Cancel keeps the pasted picture";
        fakes.messages.expect(AnsOK, "Revert the image back to its saved state?");
        v.mnuRevert_Click();
        // The same tolerance serves all three types here; the pasted red picture has a blue value
        // of 0 and would miss it by far.
        EXPECT_LE(std::abs(qBlue(shown()->pixel(20, 15)) - 200), 8) << "the saved picture is back";
        EXPECT_FALSE(v.imageChanged());
        EXPECT_EQ(fakes.messages.shown.back().title, "Revert");
        // Each round makes a new window and TearDown reaches just the last one, so the window is
        // closed here. After the revert nothing is unsaved and no question is expected.
        v.close();
        EXPECT_TRUE(fakes.messages.script.empty());
    }
}

TEST_F(PicViewTest, SaveAsMakesTheNewFileTheOneSaveWrites) {
    PicView& v = makeView();
    const QString original = write("keep.png", gradient(30, 20));
    // Read as raw bytes, since saving the same pixels again could change the file without changing
    // the picture. The file object closes when the lambda returns, before the editor opens the
    // file.
    const QByteArray originalBytes = [&] { QFile f(original); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    openInView(original);
    QImage green(30, 20, QImage::Format_RGB32);
    green.fill(qRgb(0, 180, 0));
    putOnClipboard(green);
    v.mnuPaste_Click();
    fakes.dialogs.fileScript.push_back(file("copy"));
    ASSERT_TRUE(v.mnuSaveAs_Click(1));
    EXPECT_EQ(v.ImageName, file("copy.bmp")) << "a name without ending is written as BMP";
    EXPECT_TRUE(v.windowTitle().contains("copy.bmp"));

    QImage grey = green;
    grey.fill(qRgb(90, 90, 90));
    putOnClipboard(grey);
    v.mnuPaste_Click();
    // No file name is queued for this save: it has to go to copy.bmp, the name taken over by Save
    // As.
    ASSERT_TRUE(v.mnuSaveAs_Click(0));
    EXPECT_TRUE(samePixels(QImage(file("copy.bmp")), grey));
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), originalBytes) << "the original was not touched";
}

TEST_F(PicViewTest, SaveOfAGifOrACancelledSaveAs) {
    PicView& v = makeView();
    // The format is given explicitly because Qt cannot write GIF and would otherwise go by the
    // ending. The capitals check that the ending is recognised in either case.
    const QString gif = write("anim.GIF", gradient(10, 10), "PNG"); // any picture under a GIF name
    openInView(gif);
    fakes.dialogs.fileScript.push_back(QString()); // the dialog is cancelled
    // Plain Save turns into Save As for a GIF name and proposes the same base name with the ending
    // bmp.
    EXPECT_FALSE(v.mnuSaveAs_Click(0));
    EXPECT_EQ(fakes.dialogs.titles.back(), "Save Picture As");
    EXPECT_EQ(fakes.dialogs.fileRequests.back().fileName, "anim.bmp");
    EXPECT_TRUE(fakes.messages.shown.empty()) << "a cancelled dialog is no error";
    EXPECT_EQ(v.ImageName, gif);
}

TEST_F(PicViewTest, ClosingAfterAFailedSaveKeepsTheWindowUntilTheProgramEnds) {
    PicView& v = makeView();
    QDir(fakes.root).mkdir("gone");
    openInView(write("gone/a.bmp", gradient(20, 20)));
    v.show();
    // With its folder gone the file cannot be written back, so the save must fail; the picture
    // itself is in memory and can still be changed.
    QDir(file("gone")).removeRecursively();
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    putOnClipboard(white);
    v.mnuPaste_Click();

    fakes.messages.expect(AnsYes, "Do you want to save the image?");
    fakes.messages.expect(AnsOK, "gone/a.bmp"); // the library's error box
    // Closing is given up when the user wants the picture saved and the save fails, as going on
    // would lose the change.
    EXPECT_FALSE(v.close());
    EXPECT_TRUE(v.isVisible()) << "the window and its picture stay";
    EXPECT_TRUE(v.imageChanged());
    EXPECT_NE(imaging.EditorImage, 0);

    // At the program's end the same answers close it all the same.
    fakes.messages.expect(AnsYes, "Do you want to save the image?");
    fakes.messages.expect(AnsOK, "gone/a.bmp");
    v.closeForShutDown();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(imaging.EditorImage, 0);
}

TEST_F(PicViewTest, ClosingAskedNoOrUnchangedClosesWithoutSaving) {
    PicView& v = makeView();
    const QString path = write("n.png", gradient(20, 20));
    openInView(path);
    QImage black(20, 20, QImage::Format_RGB32);
    black.fill(Qt::black);
    putOnClipboard(black);
    v.mnuPaste_Click();
    fakes.messages.expect(AnsNo, "Do you want to save the image?");
    EXPECT_TRUE(v.close());
    // The file still holds the gradient, so the black picture was dropped and not written.
    EXPECT_TRUE(samePixels(QImage(path), gradient(20, 20)));
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

TEST_F(PicViewTest, CopyTakesThePictureAsShownAndPasteKeepsTheZoomAndName) {
    PicView& v = makeView();
    const QString path = write("c.png", gradient(80, 60));
    openInView(path);
    v.mnuZoom_Click(6); // 50 %
    v.mnuCopy_Click();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(40, 30));

    v.mnuPaste_Click();
    EXPECT_EQ(shown()->size(), QSize(40, 30));
    EXPECT_EQ(v.ZoomFactor, 50);
    // The paste replaces the 80x60 picture with the 40x30 copy, and the zoom of 50 % kept from
    // before then shows that at 20x15.
    EXPECT_EQ(v.Picture1->size(), QSize(20, 15));
    EXPECT_TRUE(v.windowTitle().startsWith("Picture Editor - c.png - 40x30 (50%)"));
    EXPECT_TRUE(v.imageChanged());
    fakes.messages.expect(AnsNo, "Do you want to save the image?");
    v.close();

    // An empty clipboard changes nothing and says nothing.
    PicView& fresh = makeView();
    QGuiApplication::clipboard()->clear();
    fresh.mnuPaste_Click();
    EXPECT_EQ(fresh.windowTitle(), "Picture Editor");
    EXPECT_TRUE(fakes.messages.script.empty());
}

TEST_F(PicViewTest, PrintsTheWholePictureToAPdf) {
    PicView& v = makeView();
    openInView(write("print.png", gradient(200, 100)));
    const QString pdf = file("print.pdf");
    fakes.dialogs.printScript.push_back(pdf);
    v.mnuFilePrint_Click(1);
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A rough lower bound, to tell a page with a picture from a nearly empty document; the content
    // itself is not examined.
    EXPECT_GT(bytes.size(), 1000);
    // For looking at the printout by eye: the variable names the file to copy it to. QFile::copy
    // does not overwrite, so an older copy at that place stays.
    if (qEnvironmentVariableIsSet("QUORVANE_KEEP_PRINT")) QFile::copy(pdf, qEnvironmentVariable("QUORVANE_KEEP_PRINT"));

    // Cancelled: nothing printed, nothing said.
    fakes.dialogs.printScript.push_back(QString()); // Cancel
    v.mnuFilePrint_Click(0);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(PicViewTest, HelpScannerAndTheDisabledImageOperations) {
    PicView& v = makeView();
    v.action("mnuHelp2")->trigger();
    EXPECT_EQ(helpPages, QStringList{"pictureeditor.htm"});
    fakes.messages.expect(AnsOK, "There's no scanning device available.");
    v.mnuFileSelectSource_Click();
    // A selection from each group of entries that stay disabled, the first and later ones of the
    // numbered effects among them.
    for (const QString& name : {QString("mnuFX_1"), QString("mnuFX_20"), QString("mnuColorFX_0"), QString("mnuColorFX_10"),
                                QString("mnuSelectPluginFolder"), QString("mnuUndo"), QString("mnuResize"), QString("mnuFileAcquire")})
        EXPECT_FALSE(v.action(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(v.action("mnuFilePrint_0")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(v.action("mnuSaveAs_0")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(PicViewTest, UseAsPreviewImageWritesIntoTheUserFolder) {
    PicView& v = makeView();
    openInView(write("p.png", gradient(30, 30)));
    v.mnuUseAsPreviewImage_Click();
    const QString written = fakes.folder.userDir() + "/PictureEditor.bmp";
    // No Pictures object is involved here, so the offer ends in the fixture's list instead of
    // opening a dialog.
    EXPECT_EQ(previewOffers, QStringList{written});
    EXPECT_TRUE(samePixels(QImage(written), gradient(30, 30)));

    // A file that cannot be written (here a folder in its place) is said so, and nothing is offered.
    ASSERT_TRUE(QFile::remove(written));
    // A folder of the same name blocks the file whatever the user's rights are, which makes the
    // write fail reliably.
    ASSERT_TRUE(QDir().mkdir(written));
    fakes.messages.expect(AnsOK, "Sorry, a problem occured.");
    v.mnuUseAsPreviewImage_Click();
    // Still the one offer from the first call: the path is passed on only after the file has been
    // written.
    EXPECT_EQ(previewOffers.size(), 1);
}

} // namespace
} // namespace quorvane::pictures::test
