#pragma once
// The folder chooser: commands that write into a folder ask for it here. It offers the passive
// pane's folder, the active pane's, and the user's folders; a typed folder that does not exist
// is created on request; "Ok" moves the passive pane to the chosen folder so the command's
// result shows there. Kept for the whole run, hidden between uses.
#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;

namespace quorvane {

class Panes;
class SmallDialogBehaviour;

class SelectFolder : public QDialog {
    Q_OBJECT
public:
    // Reads the panes' folders and moves the passive pane; the services and the user's folder
    // list come from the panes' links.
    SelectFolder(Panes& panes, QWidget* parent);

    QFrame* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;       // the folder box
    QPushButton* Command1 = nullptr;   // "Select Folder"
    QCheckBox* Check2 = nullptr;       // "Automatically create sub folder(s)", shown by its caller
    QPushButton* Command2 = nullptr;   // "Ok"
    QPushButton* Command3 = nullptr;   // "Cancel"
    SmallDialogBehaviour* behaviour = nullptr;

    // One-shot settings for the next showing: the entry offered first, and "Ok" leaving the
    // panes alone.
    void SetFirstEntry(const QString& folder) { firstEntry_ = folder; }
    void SetNoChange() { noChange_ = true; }

    struct Choice {
        QString folder;     // ends in "/"
        bool createSub = false;
    };
    // Shows the dialog for the given active pane; nothing when the user cancels.
    std::optional<Choice> choose(int activePane);

    // The list as a showing fills it.
    void fillList();
    void Command1_Click();
    // "Ok": false when the dialog stays open (a folder not created, a pane not moved).
    bool Command2_Click();
    void Command3_Click();

private:
    void help();
    Panes& panes_;
    int active_ = 0;
    QString firstEntry_;
    bool noChange_ = false;
};

} // namespace quorvane
