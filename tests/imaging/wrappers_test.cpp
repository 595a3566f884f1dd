// The routines around the library: handle variables closed before reuse, the centred drawing
// into a picture box, sizing a box to a picture.
#include "imaging/picturebox.h"
#include "imaging/wrappers.h"
#include "imaging_fixture.h"
#include "support/image_fixtures.h"

namespace quorvane::imaging::test {
namespace {

using WrappersTest = LibraryTest;

QImage solid(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

TEST_F(WrappersTest, CloseImageIsSafeOnZeroAndTwice) {
    ImageHandle h = lib.adopt(solid(2, 2, qRgb(1, 2, 3)), 24);
    ImageHandle copy = h;
    CloseImage(lib, h);
    EXPECT_EQ(h, 0);
    CloseImage(lib, h);
    CloseImage(lib, copy); // the same picture through a second variable: already gone
    EXPECT_EQ(copy, 0);
}

TEST_F(WrappersTest, OpenImageFileClosesTheOldPictureAndReportsAFailureUnlessQuiet) {
    writeBytes(path("p.bmp"), fixtures::makeBmp24(3, 2, [](int, int) { return 0x123456u; }));
    ImageHandle h = 0;
    ASSERT_TRUE(OpenImageFile(lib, messages, path("p.bmp"), h, false));
    ASSERT_NE(h, 0);
    EXPECT_EQ(lib.liveHandles(), 1);

    // Quiet: no box; the picture held before is closed and the handle is 0.
    EXPECT_FALSE(OpenImageFile(lib, messages, path("gone.bmp"), h, true));
    EXPECT_EQ(h, 0);
    EXPECT_EQ(lib.liveHandles(), 0);
    EXPECT_TRUE(messages.shown.empty());

    messages.expect(AnsOK);
    EXPECT_FALSE(OpenImageFile(lib, messages, path("gone.bmp"), h, false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Couldn't open ") + path("gone.bmp"));
    EXPECT_EQ(messages.shown[0].icon, Icon::Exclamation);
    EXPECT_TRUE(messages.shown[0].title.isEmpty()); // the application's own title
    EXPECT_EQ(h, 0);
}

TEST_F(WrappersTest, APictureOverThePixelLimitSaysSo) {
    // A photo of 20,000 x 20,000 is 400 million pixels, over the limit of 2^27 (134.2 million):
    // its header alone tells, and the message gives the library's reason under the classic line.
    writeBytes(path("huge.png"), fixtures::makePngHeaderOnly(20000, 20000));
    writeBytes(path("junk.bmp"), "BM this is no picture at all");
    const struct {
        const char* name;
        QString want;
    } cases[] = {
        {"huge.png", QStringLiteral("Couldn't open ") + path("huge.png") +
                         QStringLiteral("\n\nThe picture is too large: 20000 x 20000 pixels, more than 134.2 million.")},
        // Other failures keep the classic line alone.
        {"junk.bmp", QStringLiteral("Couldn't open ") + path("junk.bmp")},
        {"gone.bmp", QStringLiteral("Couldn't open ") + path("gone.bmp")},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        messages.expect(AnsOK);
        ImageHandle h = 0;
        EXPECT_FALSE(OpenImageFile(lib, messages, path(c.name), h, false));
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text.toStdString(), c.want.toStdString());
        EXPECT_EQ(h, 0);
    }
}

TEST_F(WrappersTest, ShowOpenImageDialogGivesThePathOrNothing) {
    writeBytes(path("p.bmp"), fixtures::makeBmp24(3, 2, [](int, int) { return 0u; }));
    ImageHandle h = lib.adopt(solid(2, 2, 0), 24);
    dialogs.fileScript = {path("p.bmp"), QString()};
    EXPECT_EQ(ShowOpenImageDialog(lib, nullptr, h), path("p.bmp"));
    EXPECT_NE(h, 0);
    EXPECT_EQ(lib.liveHandles(), 1); // the earlier picture was closed
    EXPECT_EQ(ShowOpenImageDialog(lib, nullptr, h), QString());
    EXPECT_EQ(h, 0);
    EXPECT_EQ(lib.liveHandles(), 0);
}

TEST_F(WrappersTest, CopyImageResizedTable) {
    const ImageHandle src = lib.adopt(solid(30, 20, qRgb(9, 9, 9)), 24);
    struct Case { int w, h; int wantW, wantH; };
    const Case cases[] = {{0, 0, 30, 20}, {10, 0, 10, 20}, {0, 7, 30, 7}, {45, 5, 45, 5}};
    ImageHandle dst = 0;
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        ASSERT_TRUE(CopyImageResized(lib, w, h, src, dst));
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
        EXPECT_EQ(lib.image(dst)->size(), QSize(c.wantW, c.wantH));
        EXPECT_EQ(lib.liveHandles(), 2); // the previous copy was closed each time
    }
    int w = 5, h = 5;
    EXPECT_FALSE(CopyImageResized(lib, w, h, 0, dst)); // no source: the destination is closed anyway
    EXPECT_EQ(dst, 0);
    EXPECT_EQ(lib.liveHandles(), 1);
    ImageHandle gone = src;
    CloseImage(lib, gone);
    EXPECT_FALSE(CopyImageResized(lib, w, h, src, dst)); // a closed source
    EXPECT_EQ(dst, 0);
}

// A box of 200 x 200 pixels with a white back colour.
class BoxTest : public LibraryTest {
protected:
    BoxTest() {
        box.resize(200, 200);
        box.setBackColor(Qt::white);
    }
    // The rectangle of red pixels on the canvas.
    QRect red() const {
        QRect r;
        const QImage& c = box.canvas();
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.pixel(x, y) == qRgb(255, 0, 0)) r |= QRect(x, y, 1, 1);
        return r;
    }
    PictureBox box;
};

TEST_F(BoxTest, DrawImageCenteredCentresSmallSidesAndStretchesLargeOnes) {
    struct Case { int w, h; QRect drawn; };
    const Case cases[] = {
        {100, 50, QRect(QPoint(50, 75), QPoint(149, 124))}, // {50, 75, 150, 125}
        {300, 50, QRect(QPoint(0, 75), QPoint(199, 124))},  // too wide: the whole width
        {200, 200, QRect(0, 0, 200, 200)},
        {1, 1, QRect(100, 100, 1, 1)},                      // one pixel stays one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        box.Cls();
        ImageHandle h = lib.adopt(solid(c.w, c.h, qRgb(255, 0, 0)), 24);
        EXPECT_TRUE(DrawImageCentered(lib, h, box));
        EXPECT_EQ(red(), c.drawn);
        CloseImage(lib, h);
    }
    EXPECT_FALSE(DrawImageCentered(lib, 0, box));
    EXPECT_EQ(centredDestination(100, 50, 200, 200), (Rect{50, 75, 150, 125}));
}

TEST_F(BoxTest, SizePictureToImageMakesTheBoxOnePixelSmallerEachWay) {
    ImageHandle h = lib.adopt(solid(160, 120, qRgb(0, 0, 255)), 24);
    SizePictureToImage(lib, box, h);
    EXPECT_EQ(box.size(), QSize(159, 119));
    EXPECT_EQ(box.canvas().size(), QSize(159, 119)); // the canvas follows even while hidden
    SizePictureToImage(lib, box, 0);
    EXPECT_EQ(box.size(), QSize(159, 119));
    CloseImage(lib, h);
}

TEST_F(BoxTest, TheCanvasKeepsItsDrawingUntilCleared) {
    ImageHandle h = lib.adopt(solid(10, 10, qRgb(255, 0, 0)), 24);
    ASSERT_TRUE(lib.ImgDrawImage(h, box, Rect{0, 0, 10, 10}, Rect{0, 0, 9, 9}));
    box.resize(300, 300); // grows: the drawing stays at the top-left corner
    EXPECT_EQ(red(), QRect(0, 0, 10, 10));
    EXPECT_EQ(box.canvas().pixel(299, 299), qRgb(255, 255, 255));
    box.show();
    EXPECT_EQ(box.grab().toImage().pixel(5, 5), qRgb(255, 0, 0)); // what the screen shows
    box.Cls();
    EXPECT_EQ(red(), QRect());
    CloseImage(lib, h);
}

} // namespace
} // namespace quorvane::imaging::test
