#pragma once
// ReadComprm: the name, and often the category, of a Premiere plug-in that holds no property list
// the resource reader can use. The file is searched at every fourth byte for a few byte patterns,
// first just after the start of its resources, then in slices measured in percent of its length,
// until a category turns up. Plug-ins without a category of their own are classed as video,
// audio or transition plug-ins.
#include "plugins/byte_source.h"
#include "plugins/chunked_window.h"
#include "plugins/plugin_entries.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane::plugins {

inline constexpr int kComprmStages = 8;
// How far the test of one place may look ahead of it: a property with its text and the zero bytes
// after it, or a transition's two texts.
inline constexpr std::size_t kComprmReach = 4096;

// A stage's window as 1-based file positions (the bytes read begin at a place a little after
// `start`, see ReadComprm), or nullopt for a stage skipped at this length. `resourceStart` is the
// file offset of the resource section (0 for a file without one).
struct ComprmWindow {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool operator==(const ComprmWindow&) const = default;
};
std::optional<ComprmWindow> comprmWindow(int stage, std::uint64_t fileLength, std::uint64_t resourceStart);

// The plug-in at `path` or in a byte source. The entry (the caller's cy, Fy, Placy and CatyLen)
// holds the category, the name, the 1-based position of the category text (of the name for
// video, audio and transition plug-ins) and the room there (0 to 255). Ok when both texts were
// found. `chunkSize` only sets how much is read at a time; the result never depends on it.
PluginEntryResult ReadComprm(const std::string& path, std::size_t chunkSize = kDefaultChunkSize);
PluginEntryResult ReadComprm(ByteSource& src, std::size_t chunkSize = kDefaultChunkSize);

} // namespace quorvane::plugins
