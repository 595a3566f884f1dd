#pragma once
// The options window of the plug-in list ("Plugin List"): the fields of the text layout, the
// semicolon layout, the clipboard and the file name. "Start" keeps the values for the next use
// in the run; the command drops the window after "Cancel", so the next use starts afresh.
#include "scan/plugin_list.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane {

class SmallDialogBehaviour;

class PluginListDialog : public QDialog {
    Q_OBJECT
public:
    // `help` opens the window's help page (F1).
    PluginListDialog(QWidget* parent, std::function<void()> help);

    QCheckBox* Check1 = nullptr; // "Category"
    QCheckBox* Check2 = nullptr; // "Filtername"
    QCheckBox* Check3 = nullptr; // "Filename"
    QCheckBox* Check4 = nullptr; // "Author"
    QCheckBox* Check5 = nullptr; // "Copyright"
    QCheckBox* Check6 = nullptr; // "Output to Clipboard"
    QCheckBox* Check7 = nullptr; // "CSV Format"
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr; // "Start"
    QPushButton* Command2 = nullptr; // "Cancel"
    // F1, rolling up on a double click, dragging by the body: the small windows' behaviour.
    SmallDialogBehaviour* behaviour = nullptr;

    scan::ListOptions options() const;
    bool toClipboard() const;
    QString fileName() const;
};

} // namespace quorvane
