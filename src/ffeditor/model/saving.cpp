/*
 * Checks a name-label caption and builds the file name a save uses from it. saveCaption relies on
 * saveNameFault having passed, so the reduced name is neither empty nor starts with a dot and some
 * text always remains before the ending.
 */
#include "ffeditor/model/saving.h"

#include "core/paths.h"
#include "ffformats/text_helpers.h"

namespace quorvane::ffeditor {

namespace {
// Indexed by SaveKind, so the order must match the enum.
constexpr std::string_view kEndings[kSaveKinds] = {".8bf", ".prm", ".afs", ".pff", ".txt"};
} // namespace

int saveDestType(int kind) {
    switch (kind) {
    case SavePlugin: return ff::DestPlugin;
    case SavePremiere: return ff::DestPremiere;
    case SaveAfs: return ff::DestAFS;
    case SavePff: return ff::DestPFF;
    default: return ff::DestText;
    }
}

bool saveKindWritesNothing(int kind) { return kind == SavePremiere || kind == SavePff; }

SaveNameFault saveNameFault(std::string_view caption) {
    if (caption.empty() || caption == "Filename") return SaveNameFault::NotSpecified;
    const std::string name = paths::plainName(caption);
    if (name.empty()) return SaveNameFault::NotAFileName;
    // Tested again after the reduction, for a placeholder that had a folder before it.
    if (name == "Filename") return SaveNameFault::NotSpecified;
    if (name.front() == '.') return SaveNameFault::NothingBeforeDot;
    return SaveNameFault::None;
}

std::optional<std::string> saveCaption(int kind, std::string_view caption) {
    if (kind < 0 || kind >= kSaveKinds || saveNameFault(caption) != SaveNameFault::None) return std::nullopt;
    std::string name = paths::plainName(caption);
    // Cuts at the first dot, not the last: "my.filter.txt" saved as a plug-in becomes "my.8bf".
    name.resize(name.find('.') == std::string::npos ? name.size() : name.find('.'));
    name += kEndings[kind];
    return name;
}

} // namespace quorvane::ffeditor
