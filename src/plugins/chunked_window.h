#pragma once
// A stretch of a file searched place by place, where testing one place looks a bounded distance
// ahead of it. The bytes are read a chunk at a time and a chunk overlaps the next by that
// distance, so a search gives the same result whatever the chunk size, and a file of any length
// is searched in a buffer of chunk + reach bytes.
#include "plugins/byte_source.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane::plugins {

inline constexpr std::size_t kDefaultChunkSize = 64 * 1024;

class ChunkedWindow {
public:
    // The window's byte i is the file's byte at first + i, for i below `length`; bytes beyond the
    // end of the file read as 0. A test at a place may look at the bytes [place, place + reach).
    ChunkedWindow(ByteSource& src, std::uint64_t first, std::uint64_t length, std::size_t reach,
                  std::size_t chunk = kDefaultChunkSize);

    std::uint64_t length() const { return length_; }
    void setLength(std::uint64_t length) { length_ = length; }
    // The place being tested; places only move forward.
    void moveTo(std::uint64_t place) { place_ = place; }
    std::uint64_t place() const { return place_; }

    // Byte i of the window; nullopt when i lies outside the window or outside the reach of the
    // place, or when the file could not be read (then failed() tells).
    std::optional<std::uint8_t> at(std::uint64_t i);
    bool failed() const { return failed_; }

private:
    bool fill();

    ByteSource& src_;
    std::uint64_t first_;
    std::uint64_t length_;
    std::size_t reach_;
    std::size_t chunk_;
    std::uint64_t place_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferStart_ = 0; // window index of buffer_[0]
    bool failed_ = false;
};

} // namespace quorvane::plugins
