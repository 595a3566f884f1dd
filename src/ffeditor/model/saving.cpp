#include "ffeditor/model/saving.h"

#include "core/paths.h"
#include "ffformats/text_helpers.h"

namespace quorvane::ffeditor {

namespace {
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

std::optional<std::string> saveCaption(int kind, std::string_view caption) {
    if (kind < 0 || kind >= kSaveKinds) return std::nullopt;
    std::string name = paths::plainName(caption);
    if (name.empty() || name == "Filename") return std::nullopt;
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    // "." and ".." have nothing before their first dot: no name is left.
    if (name.empty()) return std::nullopt;
    name += kEndings[kind];
    return name;
}

} // namespace quorvane::ffeditor
