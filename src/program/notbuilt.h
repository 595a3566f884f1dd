#pragma once
// Stand-ins for the subsystems this program does not have yet. Each does what the program does
// without the subsystem: its lists stay empty, its commands do nothing, and a file it would have
// opened is left to the desktop (the open calls return false). The application wires one of
// these where the real subsystem is missing, so no caller has to check whether a link is set.
#include "program/catalogue.h"
#include "program/ffeditor.h"
#include "program/filecommands.h"
#include "program/pictures.h"

namespace quorvane {

class NotBuiltCatalogue final : public IPluginCatalogue {
public:
    QString PluginPath(int, int) const override { return {}; }
    bool PluginViewValid(int) const override { return false; }
    bool ScanBusy(int) const override { return false; }
    void SSTab1_Click(int, int) override {}
    void markStale(int) override {}
    void invalidateFolder(const QString&) override {}
    void cmd_EnableDisable() override {}
    void cmd_ChangeCategory() override {}
    bool cmd_PlugInInformation(const QString&) override { return false; }
};

class NotBuiltFileCommands final : public IFileCommands {
public:
    void cmd_CopyFiles() override {}
    void cmd_MoveFiles(const QString&) override {}
    void cmd_DeleteFiles() override {}
    void cmd_Kill() override {}
    void cmd_Rename() override {}
    void showProperties(const QString&) override {}
};

class NotBuiltFFEditor final : public IFFEditor {
public:
    bool LoadintoFFEditor(const QString&, bool) override { return false; }
    bool openTextSource(const QString&) override { return false; }
    bool openLibraryEntry(const QString&, qint64) override { return false; }
    void showRecord() override {}
    void loadHidden() override {}
    void showEditor() override {}
    void hideEditor() override {}
    void interfaceChosen(const QString&) override {}
    void previewPictureChanged(const QString&) override {}
};

class NotBuiltPictures final : public IPictures {
public:
    bool LoadintoPicView(const QString&) override { return false; }
    void showPicture(int, const QString&) override {}
    void savePictureAs() override {}
    bool previewOn() const override { return false; }
    void startPreviewTimer(const QString&) override {}
    void stopPreviewTimer() override {}
};

} // namespace quorvane
