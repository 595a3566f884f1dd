// The Picture Editor as the program reaches it, and the main window's picture commands.
#include "pictures/cachefolder.h"
#include "pictures/pictures.h"
#include "pictures/zoomedpicture.h"
#include "pictures_fixture.h"
#include "program/ffeditor.h"
#include "settings/preferences.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>

namespace quorvane::pictures::test {
namespace {

// Drives the Pictures object through the calls the main window makes on it: loading a file, taking
// over a picture handle, choosing the preview picture, clearing the cache and shutting down. The
// fixture builds it over the scripted dialogs and boxes of PicViewTest, while RecordingEditor
// stands in for the filter editor and does nothing but note the paths given to
// previewPictureChanged. Answers are queued before the call that needs them, because the box or
// dialog is answered inside that call. Results are then read from the shared imaging state, the
// window, the preferences and the recorded paths.
struct RecordingEditor final : IFFEditor {
    bool LoadintoFFEditor(const QString&, bool) override { return false; }
    bool openTextSource(const QString&) override { return false; }
    bool openLibraryEntry(const QString&, qint64) override { return false; }
    void showRecord() override {}
    void loadHidden() override {}
    void showEditor() override {}
    void hideEditor() override {}
    void interfaceChosen(const QString&) override {}
    void previewPictureChanged(const QString& path) override { previews << path; }
    QStringList previews;
};

class PicturesTest : public PicViewTest {
protected:
    PicturesTest() : prefs(fakes.services()) {
        PicturesContext c;
        // The window Pictures opens gets the base fixture's context, so it works on the same
        // imaging state and fakes that the tests and TearDown look at.
        c.view = context();
        c.prefs = &prefs;
        c.editor = &editor;
        c.previewButton = &previewButton;
        // A QAction can only be checked when it is checkable; without this the preview button
        // could not be switched on in the timer test.
        previewButton.setCheckable(true);
        pictures = std::make_unique<Pictures>(std::move(c));
    }
    void TearDown() override {
        // Pictures makes its window itself, so the base fixture does not know it yet. Handing it
        // over lets the base TearDown close and delete it before the open handles are counted.
        view = pictures->view();
        PicViewTest::TearDown();
    }

    Preferences prefs;
    RecordingEditor editor;
    QAction previewButton;
    // Declared last and so destroyed first, while the preferences, editor and button it was given
    // pointers to still exist.
    std::unique_ptr<Pictures> pictures;
};

TEST_F(PicturesTest, AFileThatCannotBeOpenedShowsNoWindow) {
    const QString path = writeBytes("bad.jpg", QByteArray()); // an empty file
    fakes.messages.expect(AnsOK, "Couldn't open " + path);
    EXPECT_TRUE(pictures->LoadintoPicView(path)) << "reported here, not handed to the desktop";
    EXPECT_EQ(pictures->view(), nullptr);
    EXPECT_EQ(imaging.EditorImage, 0);
}

TEST_F(PicturesTest, LoadintoPicViewShowsTheFileFittedAndCentred) {
    const QString path = write("shown.png", gradient(300, 200));
    EXPECT_TRUE(pictures->LoadintoPicView(path));
    PicView* v = pictures->view();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), "Picture Editor - shown.png - 300x200 (100%), 16 Milion Colors (24bit)");

    // A second file replaces the first in the same window.
    const QString other = write("other.png", gradient(50, 40));
    pictures->LoadintoPicView(other);
    EXPECT_EQ(pictures->view(), v);
    EXPECT_EQ(v->ImageName, other);
    // One live handle for two loads: the first picture was closed when the second took its place.
    EXPECT_EQ(imaging.lib().liveHandles(), 1);
}

TEST_F(PicturesTest, WithAnOwnerTheEditorIsModalToIt) {
    QWidget owner;
    owner.show();
    imaging::ImageHandle handle = imaging.lib().adopt(gradient(20, 20), 24);
    // The path serves for the caption; no such file is written here, as the pixels come from the
    // handle. The handle is passed as a variable because the call sets it to 0.
    EXPECT_TRUE(pictures->LoadintoPicView("/pics/given.bmp", handle, &owner));
    EXPECT_EQ(handle, 0) << "the editor owns the picture now";
    PicView* v = pictures->view();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parentWidget(), &owner);
    EXPECT_EQ(v->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->windowTitle().contains("given.bmp - 20x20"));
    // The owner is a local widget and the editor's Qt parent, so it deletes the editor when the
    // test body ends. Closing first lets the release of the picture be checked here.
    v->closeForShutDown();
    EXPECT_EQ(imaging.EditorImage, 0);
}

TEST_F(PicturesTest, AClosedEditorComesBackAfreshWithTheNextPicture) {
    pictures->LoadintoPicView(write("one.png", gradient(30, 30)));
    PicView* first = pictures->view();
    first->mnuZoom_Click(2);
    first->close();
    EXPECT_EQ(imaging.EditorImage, 0);
    // Before the closed window is gone, F9 or a double click opens a new one.
    pictures->LoadintoPicView(write("two.png", gradient(20, 10)));
    ASSERT_NE(pictures->view(), nullptr);
    // The comparison is sound because the closed window still exists until the deferred deletion
    // below, so its address cannot have been given to the new one.
    EXPECT_NE(pictures->view(), first);
    EXPECT_TRUE(pictures->view()->isVisible());
    EXPECT_EQ(pictures->view()->ZoomFactor, 100);
    EXPECT_NE(imaging.EditorImage, 0);
    // Deferred deletions normally wait for the event loop; this carries them out now, so the old
    // window really goes while the new one is open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pictures->view()->isVisible()) << "the new window outlives the old one's deletion";
}

TEST_F(PicturesTest, APictureHandedOverIsOwnedAndShownUntitled) {
    const imaging::ImageHandle h = imaging.lib().adopt(gradient(64, 32), 24);
    pictures->showPicture(h, QString());
    ASSERT_NE(pictures->view(), nullptr);
    EXPECT_EQ(imaging.EditorImage, h);
    EXPECT_EQ(pictures->view()->windowTitle(), "Picture Editor - Untitled - 64x32 (100%), 16 Milion Colors (24bit)");
    // An unknown handle must leave the present picture alone, neither closing it nor replacing it.
    pictures->showPicture(987654, "ignored"); // no such picture
    EXPECT_EQ(imaging.EditorImage, h);
    // Saving an untitled picture asks for the file.
    fakes.dialogs.fileScript.push_back(file("large.png"));
    EXPECT_TRUE(pictures->savePictureAs());
    EXPECT_TRUE(QFile::exists(file("large.png")));
}

TEST_F(PicturesTest, F9ShowsThePreviewPictureOrBringsTheEditorToTheFront) {
    // No preview picture was chosen before, yet F9 has one to show: Test.bmp at 640x480, and a
    // thumbnail is made as well. That thumbnail stays open at the end, which TearDown allows for.
    pictures->mnuPictureView_Click();
    PicView* v = pictures->view();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->windowTitle().startsWith("Picture Editor - Test.bmp - 640x480 (100%)")) << v->windowTitle().toStdString();
    EXPECT_NE(imaging.ThumbnailImage, 0);
    const imaging::ImageHandle shownBefore = imaging.EditorImage;
    // The zoom is changed to 50 % so that the second F9 can be told from a reload, which would
    // show the picture at 100 % again.
    v->mnuZoom_Click(6);
    pictures->mnuPictureView_Click();
    EXPECT_EQ(pictures->view(), v);
    EXPECT_EQ(imaging.EditorImage, shownBefore) << "the picture shown is kept";
    EXPECT_EQ(v->ZoomFactor, 50);
}

TEST_F(PicturesTest, UseAsPreviewImageMakesTheThumbnailAndListsThePicture) {
    pictures->LoadintoPicView(write("sky.png", gradient(400, 300)));
    const QString written = fakes.folder.userDir() + "/PictureEditor.bmp";
    fakes.dialogs.fileScript.push_back(written); // the user takes the file offered
    pictures->view()->mnuUseAsPreviewImage_Click();
    EXPECT_EQ(fakes.dialogs.fileRequests.back().fileName, "PictureEditor.bmp");
    EXPECT_EQ(imaging.OriginalBMP, written);
    ASSERT_NE(imaging.ThumbnailImage, 0);
    // 400x300 scaled to a width of 160 gives a height of 160 * 300 / 400 = 120.
    EXPECT_EQ(imaging.lib().image(imaging.ThumbnailImage)->size(), QSize(160, 120));
    EXPECT_EQ(prefs.pictureList(), QStringList{written});
    EXPECT_EQ(fakes.settings.get("Settings", "Pic0"), written);
    EXPECT_EQ(editor.previews, QStringList{written});
    // The same picture again: the list keeps it once.
    fakes.dialogs.fileScript.push_back(written);
    EXPECT_TRUE(pictures->OpenPreviewPicture());
    EXPECT_EQ(prefs.pictureList(), QStringList{written});
}

TEST_F(PicturesTest, OpenPreviewImageRefusesAFileThatIsNoPicture) {
    const QString text = writeBytes("notes.bmp", "not a picture");
    fakes.dialogs.fileScript.push_back(text);
    fakes.messages.expect(AnsOK, "Couldn't open " + text);
    pictures->mnuOpen_Click();
    EXPECT_TRUE(imaging.OriginalBMP.isEmpty());
    EXPECT_TRUE(prefs.pictureList().isEmpty());
    EXPECT_TRUE(editor.previews.isEmpty());
    // Cancelled: nothing at all.
    fakes.dialogs.fileScript.push_back(QString());
    EXPECT_FALSE(pictures->OpenPreviewPicture());
}

TEST_F(PicturesTest, APictureOfTheMenuBecomesThePreviewPicture) {
    const QString path = write("menu.png", gradient(300, 400));
    pictures->usePreviewPicture(path);
    EXPECT_EQ(imaging.OriginalBMP, path);
    ASSERT_NE(imaging.ThumbnailImage, 0);
    // For an upright picture the height is the limit: 110 * 300 / 400 = 82.5, and the fraction is
    // dropped to give 82.
    EXPECT_EQ(imaging.lib().image(imaging.ThumbnailImage)->size(), QSize(82, 110));
    EXPECT_EQ(editor.previews, QStringList{path});
}

TEST_F(PicturesTest, ThePreviewTimerFollowsThePreviewButton) {
    EXPECT_FALSE(pictures->previewOn());
    previewButton.setChecked(true);
    EXPECT_TRUE(pictures->previewOn());
    // Starting and stopping follow each other without the event loop running; the two calls just
    // have to go through, and no result is checked.
    pictures->startPreviewTimer("/x/Blur.8bf");
    pictures->stopPreviewTimer();
}

TEST_F(PicturesTest, ShutDownAsksForAnUnsavedPictureAndCloses) {
    pictures->LoadintoPicView(write("s.png", gradient(20, 20)));
    QImage pasted(10, 10, QImage::Format_RGB32);
    pasted.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(pasted);
    // The paste marks the picture as changed, which is what makes shutDown ask before closing.
    pictures->view()->mnuPaste_Click();
    fakes.messages.expect(AnsNo, "Do you want to save the image?");
    pictures->shutDown();
    EXPECT_EQ(imaging.EditorImage, 0);
    EXPECT_FALSE(pictures->view()->isVisible());
}

TEST_F(PicturesTest, ClearCacheEmptiesOnlyOurCacheFolder) {
    const QString home = fakes.folder.userDir();
    const QString cache = home + "/cache";
    QDir().mkpath(cache + "/sub");
    QFile(cache + "/Blur.jpg").open(QIODevice::WriteOnly);
    QFile(cache + "/sub/x.jpg").open(QIODevice::WriteOnly);
    const QString outside = fakes.root + "/outside";
    QDir().mkpath(outside);
    QFile(outside + "/keep.txt").open(QIODevice::WriteOnly);
    // The link inside the cache points to a folder outside it, so a deletion that followed links
    // would take keep.txt with it.
    ASSERT_TRUE(QFile::link(outside, cache + "/link"));

    fakes.messages.expect(AnsNo, "Do you really want to clear the preview cache?");
    pictures->clearCache();
    EXPECT_TRUE(QFile::exists(cache + "/Blur.jpg"));

    fakes.messages.expect(AnsYes, "Do you really want to clear the preview cache?");
    pictures->clearCache();
    EXPECT_TRUE(QDir(cache).exists());
    EXPECT_TRUE(QDir(cache).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(outside + "/keep.txt")) << "a link is removed, not followed";

    // Anything but the cache folder itself is refused untouched.
    for (const QString& other : {home, fakes.root + "/outside", QString("cache"), home + "/cache/..", home + "/Cache2"})
        EXPECT_TRUE(clearCacheFolder(home, other).refused) << other.toStdString();
    // Here the folder is the cache of the given home, but both are relative and would depend on
    // the current directory, so it is refused too.
    EXPECT_TRUE(clearCacheFolder("relative/home", "relative/home/cache").refused);
    EXPECT_TRUE(QFile::exists(outside + "/keep.txt"));
}

} // namespace
} // namespace quorvane::pictures::test
