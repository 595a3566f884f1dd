#pragma once
// The editor window's controls as one typed set, made from the layout table. The logic reaches
// every control through this set; object names are set ("Label7_3") only so tests can find them.
#include "ffeditor/editorwidgets.h"
#include "ffeditor/spotpanel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace quorvane::imaging {
class PictureBox;
}

namespace quorvane::ffeditor {

struct EditorControls {
    std::array<ClickLabel*, 5> Label6{};   // file name, category, filter name, author, copyright
    std::array<ClickLabel*, 8> Label7{};   // slider names; Label7[2i] also names map i
    std::array<ClickLabel*, 8> Label1{};   // slider values: the caption holds the value
    std::array<QScrollBar*, 8> HScroll1{}; // scroll-bar sliders, 0..255
    std::array<SliderTrack*, 8> Picture2{}; // graphic slider tracks
    std::array<SliderKnob*, 8> Picture3{};  // their knobs, siblings placed on the tracks
    std::array<QCheckBox*, 4> Check1{};    // map i on
    QCheckBox* Check2 = nullptr;           // auto preview
    QLabel* Label8 = nullptr;
    std::array<QPlainTextEdit*, 4> Text5{}; // A, R, G, B expressions
    std::array<ClickLabel*, 4> Label2{};   // open or close a code box
    QPushButton* Command10 = nullptr;      // "1": three boxes in use, "3": one box
    QPushButton* Command14 = nullptr;      // code-box font
    QLineEdit* Text10 = nullptr;           // in-place editor of a label
    imaging::PictureBox* Picture1 = nullptr; // the preview
    std::array<ClickLabel*, 8> Label9{};   // image toolbar
    std::array<QComboBox*, 2> Combo1{};    // functions, snippets
    ClickLabel* Label10 = nullptr;         // the skin designer's hot spot
    QPushButton* Command9 = nullptr;       // hide
    QPushButton* Command12 = nullptr;      // minimise
    QPushButton* Command16 = nullptr;      // unload the window
    StatusLine* Status = nullptr;          // syntax errors of the code boxes
    std::array<QPushButton*, 10> Command7{}; // memory spots: a bold caption marks a filled spot
    QPushButton* Command8 = nullptr;       // disabled while the delete mode is on
    SpotPanel* Picture6 = nullptr;         // the spot panel
    std::array<SpotMark*, 10> Picture7{};  // its marks: a shown mark marks a filled spot
    QComboBox* Combo2 = nullptr;           // the save format (index = save kind)
};

// Creates every control of the layout table as a child of `window`, with its design caption,
// tool tip and object name.
EditorControls buildEditorControls(QWidget* window);

// The function list's entries, ready to insert.
extern const std::array<const char*, 25> kFunctionEntries;

} // namespace quorvane::ffeditor
