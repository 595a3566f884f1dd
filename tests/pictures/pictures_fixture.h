#pragma once
// What the Picture Editor tests share: the imaging state over scripted prompts, a Picture Editor
// fitted into a fixed area, pictures written to a temporary folder, and a check that every
// picture was closed when the test ends.
#include "imaging/imaging.h"
#include "pictures/picview.h"
#include "support/fakes.h"

#include <QFile>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

namespace quorvane::pictures::test {

// A picture whose pixels differ: red follows x, green y, blue both.
inline QImage gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 37 + 11) & 0xFF, (y * 53 + 7) & 0xFF, (x * 13 + y * 29) & 0xFF));
    return img;
}

class PicViewTest : public ::testing::Test {
protected:
    PicViewTest() : imaging(fakes.services()) {}
    void TearDown() override {
        if (view) view->closeForShutDown();
        if (view) delete view.data();
        EXPECT_EQ(imaging.EditorImage, 0) << "the editor's picture outlived the window";
        EXPECT_EQ(imaging.lib().liveHandles(), imaging.ThumbnailImage ? 1 : 0) << "a picture was left open";
    }

    PicViewContext context() {
        PicViewContext c;
        c.services = fakes.services();
        c.imaging = &imaging;
        c.showHelp = [this](const QString& page) { helpPages << page; };
        c.choosePreviewPicture = [this](const QString& file) { previewOffers << file; };
        c.fitArea = [this] { return fitArea; };
        return c;
    }
    PicView& makeView() {
        view = new PicView(context());
        return *view;
    }
    // Writes a picture into the temporary folder; its path.
    QString write(const QString& name, const QImage& image, const char* format = nullptr) {
        const QString path = fakes.root + '/' + name;
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }
    // Writes bytes that are no picture; the path.
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString path = fakes.root + '/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        return path;
    }
    QString file(const QString& name) const { return fakes.root + '/' + name; }
    // Opens a file through the editor's Open command.
    void openInView(const QString& path) {
        fakes.dialogs.fileScript.push_back(path);
        view->mnuOpen_Click();
    }
    const QImage* shown() { return imaging.lib().image(imaging.EditorImage); }

    quorvane::test::FakeServices fakes;
    imaging::Imaging imaging;
    QPointer<PicView> view;
    QSize fitArea{1600, 1200};
    QStringList helpPages;
    QStringList previewOffers;
};

} // namespace quorvane::pictures::test
