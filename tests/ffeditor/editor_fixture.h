/*
 * Sets up the surroundings in which the editor tests run. EditorTest builds the fakes first, then
 * imaging and the fake pictures on them, then the preferences and last the editor, which is handed
 * all of these. FakePictures notes the calls the editor makes and closes the picture handles it is
 * given, so tests can look at results without a real Picture Editor. At the end the editor goes
 * first, then imaging, and a picture still open fails the test.
 */
#pragma once
// A fresh program folder seeded with the shipped data (skins, snippets, "Test.bmp") and our
// template plug-ins, the imaging state, the Preferences and the editor, on scripted fakes.
#include "ffeditor/ffeditor.h"
#include "ffformats/templates.h"
#include "imaging/imaging.h"
#include "program/appstate.h"
#include "program/pictures.h"
#include "settings/preferences.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace quorvane::ffeditor::test {

// The Picture Editor as the editor sees it: what it was handed.
struct FakePictures final : IPictures {
    explicit FakePictures(imaging::Imaging& i) : imaging(i) {}
    bool LoadintoPicView(const QString&) override { return false; }
    void showPicture(int handle, const QString& name) override {
        shown.push_back({handle, name});
        const QImage* image = imaging.lib().image(handle);
        // lastImage is filled before ImgClose, so a test can still read the pixels once the handle
        // is gone.
        if (image) lastImage = *image;
        imaging.lib().ImgClose(handle); // the Picture Editor owns it
    }
    bool savePictureAs() override {
        ++saveAsCalls;
        return true;
    }
    void usePreviewPicture(const QString&) override {}
    bool OpenPreviewPicture(const QString& = {}) override {
        ++openPreviewCalls;
        return openPreviewAnswer;
    }
    bool previewOn() const override { return false; }
    void startPreviewTimer(const QString&) override {}
    void stopPreviewTimer() override {}

    struct Shown { int handle; QString name; };
    imaging::Imaging& imaging;
    std::vector<Shown> shown;
    QImage lastImage;
    int saveAsCalls = 0;
    int openPreviewCalls = 0;
    bool openPreviewAnswer = true;
};

class EditorTest : public ::testing::Test {
protected:
    EditorTest() : imaging(fakes.services()), pictures(imaging) {
        fakes.folder.seed();
        std::string error;
        EXPECT_TRUE(ff::installTemplates(fakes.folder.userDir().toStdString(), error)) << error;
        prefs = std::make_unique<Preferences>(fakes.services());
        prefs->setInterfaceFolder(QStringLiteral("interface"));
        // Tests that want the editor window kept away replace this name with "OFF".
        prefs->setInterfaceFile(QStringLiteral("Interfc5.des"));
        editor = std::make_unique<FFEditor>(fakes.services(), state, imaging, *prefs);
        editor->setPictures(&pictures);
    }
    ~EditorTest() override {
        editor.reset();
        imaging.shutDown();
        EXPECT_EQ(imaging.lib().liveHandles(), 0) << "a picture was left open";
    }

    // Goes through loadWindow(), so using it, or c(), makes the window exist. Tests about a window
    // that must not exist ask editor->window(), which can be null.
    FFEditorWindow& window() { return editor->loadWindow(); }
    EditorControls& c() { return window().controls(); }
    ff::FilterRecord& rec() { return state.FilterRecord; }
    QString user(const QString& name) const { return fakes.folder.userDir() + '/' + name; }

    // The order of declaration matters: imaging is built from fakes, and pictures from imaging.
    quorvane::test::FakeServices fakes;
    AppState state;
    imaging::Imaging imaging;
    FakePictures pictures;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<FFEditor> editor;
};

} // namespace quorvane::ffeditor::test
