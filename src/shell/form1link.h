#pragma once
// The main window as the settings see it: the list menus' places, the list styles and fonts of
// the panes, the preview picture, the active pane's current file.
#include "settings/mainwindowlink.h"

namespace quorvane {

class Form1;
class IFFEditor;
class IPictures;
namespace imaging { class Imaging; }

class Form1Link : public IMainWindowLink {
public:
    Form1Link(Form1& form, imaging::Imaging& imaging, IFFEditor& editor)
        : form_(form), imaging_(imaging), editor_(editor) {}

    MenuPlace listMenuPlace(UserList list) override;
    QIcon listMenuIcon(UserList list) override;
    QString originalBmp() const override;
    void applyListStyle(int style, bool on) override;
    void sizeListColumns() override;
    void applyFont(int index, const QFont& font) override;
    QFont currentFont(int index) const override;
    void getIcons() override;
    void showHelp(const QString& page) override;
    void interfaceChosen(const QString& file) override;
    void openFolderInActivePane(const QString& folder) override;
    void usePreviewPicture(const QString& path) override;
    QString currentFile() const override;
    QWidget* window() override;

    // The picture menu's entries make their picture the preview picture through this.
    IPictures* pictures = nullptr;

private:
    Form1& form_;
    imaging::Imaging& imaging_;
    IFFEditor& editor_;
};

} // namespace quorvane
