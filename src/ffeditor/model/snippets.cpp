/*
 * Walks the bytes line by line through a shrinking view and copies text only for the snippets it
 * keeps. Both limits end the reading quietly, and the byte limit may cut the last line short.
 */
#include "ffeditor/model/snippets.h"

namespace quorvane::ffeditor {

SnippetFile readSnippets(std::string_view bytes) {
    SnippetFile file;
    std::string_view rest = bytes.substr(0, kMaxSnippetBytes);
    while (!rest.empty() && file.snippets.size() < kMaxSnippets) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without a newline this was the last line, so the rest becomes empty and the loop ends.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t semi = line.find(';');
        Snippet s;
        if (semi == std::string_view::npos) {
            s.title = std::string(line.substr(1));
            ++file.linesWithoutCode;
        } else {
            s.code = std::string(line.substr(0, semi));
            // For "r;" the title would start past the end, so it stays empty.
            if (semi + 2 <= line.size()) s.title = std::string(line.substr(semi + 2));
        }
        file.snippets.push_back(std::move(s));
    }
    return file;
}

} // namespace quorvane::ffeditor
