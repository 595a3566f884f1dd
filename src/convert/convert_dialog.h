#pragma once
// The Convert window: the target format and the options of a conversion. Not modal; it is made
// once and only hidden afterwards, so its choices hold for the whole run of the program.
#include "convert/convert_command.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace quorvane {

class SmallDialogBehaviour;

class Convert : public QDialog {
    Q_OBJECT
public:
    Convert(ConvertCommand& command, QWidget* parent = nullptr);

    // Shows the window (not modally) and brings it to the front: "&Convert", "Convert..." and a
    // double click on a library.
    void showWindow();

    void Form_Load();
    // The target changed: "Output Settings" for plug-ins, "Mac FF Adaption" for sources.
    void Combo1_Click();
    void Command1_Click(); // "Convert": hides the window and runs the conversion
    void Command2_Click(); // "Cancel"
    void Command3_Click(); // "Output Settings"
    void Command4_Click(); // help

    QGroupBox* Frame1 = nullptr; // "Output Format"
    QGroupBox* Frame2 = nullptr; // "Options"
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    SmallDialogBehaviour* behaviour = nullptr;

    // What the last "Convert" did (for tests).
    ConvertRun lastRun;

private:
    ConvertCommand& command_;
};

} // namespace quorvane
