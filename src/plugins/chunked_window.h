#pragma once
// A stretch of a file searched place by place, where testing one place looks a bounded distance
// ahead of it. The bytes are read a chunk at a time and a chunk overlaps the next by that
// distance, so a search gives the same result whatever the chunk size, and a file of any length
// is searched in a buffer of chunk + reach bytes.
#include "plugins/byte_source.h"

#include <cstdint>
#include <optional>
#include <string>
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

    // The first of the bytes [i, i + count) that is zero (`zero`) or not zero (!`zero`), as
    // reading them one by one with at() would find it: Found (and where), None when they are all
    // read and none is, Unreadable when at() gives nullopt before one is found. Each chunk is
    // indexed once, so a search costs the same however far it looks.
    enum class Seek { Found, None, Unreadable };
    Seek seek(std::uint64_t i, std::uint64_t count, bool zero, std::uint64_t& where);
    // Appends the bytes [i, i + count) to `out` when at() gives every one of them; false (and
    // nothing appended) otherwise.
    bool appendTo(std::uint64_t i, std::uint64_t count, std::string& out);

private:
    bool fill();
    // Where the next byte that is zero (or not) lies from buffer index k on; buffer_.size() when
    // the buffer holds none.
    std::uint64_t nextIn(std::uint64_t k, bool zero);

    ByteSource& src_;
    std::uint64_t first_;
    std::uint64_t length_;
    std::size_t reach_;
    std::size_t chunk_;
    std::uint64_t place_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferStart_ = 0; // window index of buffer_[0]
    bool failed_ = false;
    // For each buffer index, the index of the next zero and of the next other byte (made when a
    // seek first needs them after a fill).
    std::vector<std::uint32_t> nextZero_, nextOther_;
    bool indexed_ = false;
};

} // namespace quorvane::plugins
