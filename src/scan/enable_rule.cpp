/*
 * Works out the name that switches a plug-in on or off by looking only at its ending. The fixed
 * endings are tried first and the user's own types last, so a user type cannot override a fixed
 * rule. Nothing is renamed here; the caller gets the new name and the state it stands for.
 */
#include "scan/enable_rule.h"

#include <cctype>

namespace quorvane::scan {
namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed: tolower is undefined for negative values other than
    // EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// tailLength must not exceed the name's length, or the subtraction wraps round.
EnableRename replaceTail(std::string_view name, std::size_t tailLength, std::string_view tail, bool enabled) {
    return {std::string(name.substr(0, name.size() - tailLength)) + std::string(tail), enabled};
}

} // namespace

std::optional<EnableRename> enableDisableName(std::string_view name,
                                              std::span<const plugins::UserPluginType> types) {
    // Every rule replaces the last four characters; a shorter name has none to replace.
    if (name.size() < 4) return std::nullopt;
    // Kept in a named string because t3 and t4 are views into it.
    const std::string lower = lowerAscii(name);
    const std::string_view t3 = std::string_view(lower).substr(lower.size() - 3);
    const std::string_view t4 = std::string_view(lower).substr(lower.size() - 4);

    if (t3 == "pr-" || t3 == "_rm") return replaceTail(name, 4, ".prm", true);
    if (t3 == "8b-" || t3 == "_bf") return replaceTail(name, 4, ".8bf", true);
    if (t3 == "_ex") return replaceTail(name, 4, ".aex", true);
    if (t3 == "8bf") {
        if (t4 == "_8bf") return replaceTail(name, 4, ".8bf", true);
        // "Blur.8bf" becomes "Blur._bf", which the "_bf" rule above turns back.
        if (t4 == ".8bf") return replaceTail(name, 4, "._bf", false);
        return std::nullopt;
    }
    if (t3 == "prm" || t3 == "aex") {
        if (t4[0] == '.') return replaceTail(name, 4, "_" + std::string(t3), false);
        return replaceTail(name, 4, "." + std::string(t3), true);
    }
    if (const plugins::UserPluginType* type = plugins::matchUserType(name, types)) {
        const std::size_t tail = type->ending.size() + 1;
        const bool dotted = name[name.size() - tail] == '.';
        // For the ending "Plg", switching off writes "_plg" and switching on writes ".Plg", as the
        // list spells it.
        if (dotted) return replaceTail(name, tail, "_" + lowerAscii(type->ending), false);
        return replaceTail(name, tail, "." + type->ending, true);
    }
    return std::nullopt;
}

std::optional<EnableRename> enableDisablePath(std::string_view path,
                                              std::span<const plugins::UserPluginType> types) {
    const std::size_t slash = path.find_last_of('/');
    // "/a/b.8bf" splits after offset 2 into "/a/" and "b.8bf"; without a slash the whole path is
    // the name.
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    auto renamed = enableDisableName(path.substr(start), types);
    if (renamed) renamed->newName = std::string(path.substr(0, start)) + renamed->newName;
    return renamed;
}

} // namespace quorvane::scan
