#pragma once
// Words of the program's messages that depend on a number.
#include <string>
#include <string_view>

namespace quorvane::wording {

// A count with its noun in the right number: counted(1, "plugin", "plugins") is "1 plugin",
// counted(0, ...) and counted(2, ...) "0 plugins" and "2 plugins".
inline std::string counted(long long n, std::string_view one, std::string_view many) {
    return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

} // namespace quorvane::wording
