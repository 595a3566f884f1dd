#pragma once
// Saving the editor's filter: the five save kinds (the save-format list and the "Save (Filter) As"
// entries keep these indices) and the name a save writes under.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ffeditor {

enum SaveKind : int { SavePlugin = 0, SavePremiere = 1, SaveAfs = 2, SavePff = 3, SaveText = 4 };
inline constexpr int kSaveKinds = 5;

// The "Save (Filter) As" menu's items and the save-format list's texts, in kind order.
inline constexpr const char* kSaveKindNames[kSaveKinds] = {"Photoshop Plugin", "Premiere Filter", "AFS File",
                                                           "PFF File", "Text File"};
inline constexpr const char* kSaveFormatList[kSaveKinds] = {"Photoshop Plug", "Premiere Plug", "AFS File", "PFF File",
                                                            "Text File"};

// The conversion's target type (ff::DestType) a save kind writes with.
int saveDestType(int kind);
// Premiere filters and PFF sources are read but never written.
bool saveKindWritesNothing(int kind);

// The name-label caption a save of `kind` gives the file: the caption reduced to a plain file
// name (a name read from a file or the clipboard may carry folders), then the text before its
// first "." followed by the kind's ending. None when saveNameFault finds a fault.
std::optional<std::string> saveCaption(int kind, std::string_view caption);

// Why a name-label caption gives no file to save under.
enum class SaveNameFault {
    None,
    NotSpecified,    // empty, or still the placeholder "Filename"
    NotAFileName,    // nothing is left of it as a plain file name ("dir/", "..")
    NothingBeforeDot // the part before its first "." is empty ("..8bf", ".hidden")
};
SaveNameFault saveNameFault(std::string_view caption);

} // namespace quorvane::ffeditor
