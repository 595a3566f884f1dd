#include "plugins/chunked_window.h"

#include <algorithm>
#include <cstring>

namespace quorvane::plugins {

ChunkedWindow::ChunkedWindow(ByteSource& src, std::uint64_t first, std::uint64_t length, std::size_t reach,
                             std::size_t chunk)
    : src_(src), first_(first), length_(length), reach_(reach), chunk_(std::max<std::size_t>(chunk, 1)) {}

std::optional<std::uint8_t> ChunkedWindow::at(std::uint64_t i) {
    if (failed_ || i >= length_ || i < place_ || i - place_ >= reach_) return std::nullopt;
    if (i < bufferStart_ || i - bufferStart_ >= buffer_.size()) {
        if (!fill() || i - bufferStart_ >= buffer_.size()) return std::nullopt;
    }
    return buffer_[i - bufferStart_];
}

// Loads the window from the place on: a chunk of places and the reach of the last of them.
// Bytes the old buffer already holds are moved down rather than read again.
bool ChunkedWindow::fill() {
    const std::uint64_t start = place_;
    const std::uint64_t count = std::min<std::uint64_t>(chunk_ + reach_, length_ - start);
    std::vector<std::uint8_t> next(count, 0);
    std::uint64_t from = start; // window index of the first byte still to be read
    const std::uint64_t oldEnd = bufferStart_ + buffer_.size();
    if (start >= bufferStart_ && start < oldEnd) {
        const std::uint64_t kept = std::min<std::uint64_t>(oldEnd - start, count);
        std::memcpy(next.data(), buffer_.data() + (start - bufferStart_), kept);
        from = start + kept;
    }
    // The part that lies in the file; the rest stays 0.
    const std::uint64_t fileSize = src_.size();
    const std::uint64_t fileFrom = first_ + from;
    if (from < start + count && fileFrom < fileSize) {
        const std::uint64_t n = std::min<std::uint64_t>(start + count - from, fileSize - fileFrom);
        if (src_.readAt(fileFrom, std::span<std::uint8_t>(next.data() + (from - start), n)) != SourceRead::Ok) {
            failed_ = true;
            return false;
        }
    }
    buffer_ = std::move(next);
    bufferStart_ = start;
    return true;
}

} // namespace quorvane::plugins
