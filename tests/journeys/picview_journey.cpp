// The Picture Editor as a user drives it: a picture opened by a double click in a pane, zoomed in
// and out from its Zoom menu by mouse and by keys (a factor typed, too), saved under a new name through the real file
// dialog (the name typed, Enter pressed).
#include "journeys/journey.h"

#include "pictures/picview.h"
#include "shell/form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

using namespace quorvane;
using namespace quorvane::journey;
using quorvane::pictures::PicView;

class PicViewJourney : public Journey {
protected:
    static PicView* pictureEditor() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<PicView*>(w); v && v->isVisible()) return v;
        return nullptr;
    }
    // A 40 x 30 picture with a mark in one corner, written as BMP.
    QString writePicture(const QString& relative) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(20, 120, 220));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        const QString path = writeFile(relative, {});
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
};

TEST_F(PicViewJourney, OpenZoomAndSaveAsThroughTheFileDialog) {
    writePicture("left/photo.bmp");
    startProgram(folder("left"), folder("right"));

    doubleClickRow(fileView(0), rowOf(0, "photo.bmp"));
    ASSERT_TRUE(waitFor([] { return pictureEditor() && QApplication::activeWindow() == pictureEditor(); }, 5000))
        << "the Picture Editor did not come up: " << (pictureEditor() ? "shown" : "not shown") << ", handed to the desktop: "
        << desktop().opened.size() << ", active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    PicView* view = pictureEditor();
    EXPECT_TRUE(view->windowTitle().contains("photo.bmp")) << view->windowTitle().toStdString();

    // From the Zoom menu: in, out, and a factor typed into its question.
    struct Step {
        const char* entry;
        int zoom;
    };
    for (const Step& s : {Step{"200%", 200}, Step{"50%", 50}, Step{"400%", 400}}) {
        chooseMenu(view, "Zoom", s.entry);
        EXPECT_EQ(view->ZoomFactor, s.zoom) << s.entry;
        EXPECT_TRUE(view->windowTitle().contains(QString::number(s.zoom) + "%")) << view->windowTitle().toStdString();
    }
    // By keys: Alt+Z opens the menu on its first entry, "Fit to Screen"; four down is "100%".
    press(Qt::Key_Z, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000)) << "Alt+Z opened no menu";
    for (int i = 0; i < 4; ++i) press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(view->ZoomFactor, 100);
    whenModal("Zoom Factor", [](QWidget*) {
        press(Qt::Key_A, Qt::ControlModifier);
        type("25%");
        press(Qt::Key_Return);
    });
    chooseMenu(view, "Zoom", "Enter Factor");
    EXPECT_EQ(view->ZoomFactor, 25);

    // Save As: the file dialog opens in the picture's folder; the name typed, then Enter.
    QString dialogTitle;
    whenModal("Save Picture As", [&dialogTitle](QWidget* dialog) {
        dialogTitle = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return ADD_FAILURE() << "no file name box in " << dialog->metaObject()->className();
        if (QApplication::focusWidget() != name) click(name);
        press(Qt::Key_A, Qt::ControlModifier);
        type("copy.png");
        press(Qt::Key_Return);
    });
    chooseMenu(view, "File", "Save As...");
    EXPECT_EQ(dialogTitle, "Save Picture As");
    const QString saved = root() + "/left/copy.png";
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(saved); }, 3000));
    const QImage back(saved);
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(39, 29), qRgb(20, 120, 220));
    EXPECT_TRUE(view->windowTitle().contains("copy.png")) << "the picture is now the saved file";
    EXPECT_EQ(answersLeft(), 0);
}
