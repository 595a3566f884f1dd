#pragma once
// The snippet file "Snipets.db": one snippet a line, "code; Title". Lines starting "#" and empty
// lines are skipped. The code is the text before the first ";", the title starts at the second
// character after it (the blank after the ";" is dropped).
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ffeditor {

struct Snippet {
    std::string code;
    std::string title;
};

struct SnippetFile {
    std::vector<Snippet> snippets;
    // Lines without ";": listed with the line from its second character as title and no code.
    int linesWithoutCode = 0;
};

// The file is read no further than this, and keeps no more snippets than kMaxSnippets.
inline constexpr std::size_t kMaxSnippetBytes = 1024 * 1024;
inline constexpr std::size_t kMaxSnippets = 2000;

SnippetFile readSnippets(std::string_view bytes);

} // namespace quorvane::ffeditor
