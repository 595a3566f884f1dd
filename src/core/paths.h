#pragma once
// Splitting a path at its last separator. The separator is "/" on this system.
#include <string>
#include <string_view>

namespace quorvane::paths {

// The text after the last "/"; a path without "/" is returned whole.
std::string GetFileName(std::string_view path);
// The text up to and including the last "/"; a path without "/" gives "".
std::string GetFilePath(std::string_view path);

// True when a name a user typed or a file supplied is a plain file name: not empty, no "/",
// no NUL, not "." or "..".
bool isPlainName(std::string_view name);
// The rule isPlainName keeps, in the user's words, for the messages that refuse a typed name.
inline constexpr const char* kPlainNameRule = "A name may not be empty, \".\" or \"..\", and may not contain \"/\".";
// Reduces a name read from inside a file to a plain name (the part after the last "/" or "\",
// without a drive prefix); "" when nothing usable is left.
std::string plainName(std::string_view name);

// The ending after the last "." of the file-name part, without the dot ("" when none).
std::string extension(std::string_view path);

} // namespace quorvane::paths
