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
// Bytes the buffer already holds are moved down rather than read again.
bool ChunkedWindow::fill() {
    const std::uint64_t start = place_;
    const std::uint64_t count = std::min<std::uint64_t>(chunk_ + reach_, length_ - start);
    std::uint64_t kept = 0;
    const std::uint64_t oldEnd = bufferStart_ + buffer_.size();
    if (start >= bufferStart_ && start < oldEnd) {
        kept = std::min<std::uint64_t>(oldEnd - start, count);
        std::memmove(buffer_.data(), buffer_.data() + (start - bufferStart_), kept);
    }
    buffer_.resize(count);
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(kept), buffer_.end(), std::uint8_t{0});
    bufferStart_ = start;
    // The part that lies in the file; the rest stays 0.
    const std::uint64_t fileSize = src_.size();
    const std::uint64_t fileFrom = first_ + start + kept;
    if (kept < count && fileFrom < fileSize) {
        const std::uint64_t n = std::min<std::uint64_t>(count - kept, fileSize - fileFrom);
        if (src_.readAt(fileFrom, std::span<std::uint8_t>(buffer_.data() + kept, n)) != SourceRead::Ok) {
            buffer_.clear();
            failed_ = true;
            return false;
        }
    }
    return true;
}

} // namespace quorvane::plugins
