#pragma once
// The file pattern of a Plugin View scan: the plug-in endings, the user types' suffix and the
// sources, as one ";"-separated list of wildcards that compare without regard to letter case.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::scan {

// The plug-in endings every scan lists.
inline constexpr std::string_view kPluginPattern = "*.8bf;*._bf;*_8bf;*?prm;*.pr-;*_prm;*?aex;*._ex;*_aex;*.bin";
inline constexpr std::string_view kSourcePattern = ";*.ffx;*.txt;*.afs;*.pff";
// A longer pattern is replaced by one that takes every file.
inline constexpr std::size_t kMaxPatternLength = 256;

// The pattern of a scan: the plug-in endings with the user types' suffix, then the sources when
// they are included; a step that makes it longer than kMaxPatternLength gives "*.*".
std::string scanPattern(std::string_view plugTypePattern, bool includeSources);

class NamePattern {
public:
    explicit NamePattern(std::string_view pattern);
    // "*" and "*.*" take every name (a name need not have a dot); "?" is one character.
    bool matches(std::string_view name) const;
    bool all() const { return all_; }

private:
    std::vector<std::string> parts_; // lower case
    // Parts that are "*" and a plain ending ("*.8bf", nearly all of them): a name matches when it
    // ends with the ending, which is quicker to test than the general match.
    std::vector<std::string> endings_;
    bool all_ = false;
};

// The order of names in the walk and in the lists: without regard to letter case, then by the
// bytes, so that equal names in different case keep one fixed order.
bool nameLess(std::string_view a, std::string_view b);

} // namespace quorvane::scan
