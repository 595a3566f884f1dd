#include "plugins/chunked_window.h"

#include <algorithm>
#include <cstring>
#include <limits>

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
    indexed_ = false;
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

std::uint64_t ChunkedWindow::nextIn(std::uint64_t k, bool zero) {
    if (buffer_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        // A chunk this large is only ever asked for by a test: look byte by byte.
        while (k < buffer_.size() && (buffer_[k] == 0) != zero) ++k;
        return k;
    }
    if (!indexed_) {
        const std::size_t n = buffer_.size();
        nextZero_.resize(n + 1);
        nextOther_.resize(n + 1);
        nextZero_[n] = nextOther_[n] = static_cast<std::uint32_t>(n);
        for (std::size_t q = n; q-- > 0;) {
            const bool isZero = buffer_[q] == 0;
            nextZero_[q] = isZero ? static_cast<std::uint32_t>(q) : nextZero_[q + 1];
            nextOther_[q] = isZero ? nextOther_[q + 1] : static_cast<std::uint32_t>(q);
        }
        indexed_ = true;
    }
    return (zero ? nextZero_ : nextOther_)[k];
}

ChunkedWindow::Seek ChunkedWindow::seek(std::uint64_t i, std::uint64_t count, bool zero, std::uint64_t& where) {
    if (count == 0) return Seek::None;
    if (failed_ || i >= length_ || i < place_ || i - place_ >= reach_) return Seek::Unreadable;
    // The bytes at() gives from i on end at the window's end or at the place's reach.
    const std::uint64_t readable = std::min(length_, place_ + reach_);
    const std::uint64_t end = count < readable - i ? i + count : readable;
    std::uint64_t from = i;
    // First what the buffer holds: at() reads no more before it gets there.
    if (i >= bufferStart_ && i - bufferStart_ < buffer_.size()) {
        const std::uint64_t held = std::min<std::uint64_t>(end, bufferStart_ + buffer_.size());
        const std::uint64_t at = bufferStart_ + nextIn(i - bufferStart_, zero);
        if (at < held) {
            where = at;
            return Seek::Found;
        }
        from = held;
    }
    if (from < end) {
        // The buffer then holds the place and its whole reach.
        if (!fill()) return Seek::Unreadable;
        const std::uint64_t at = bufferStart_ + nextIn(from - bufferStart_, zero);
        if (at < end) {
            where = at;
            return Seek::Found;
        }
    }
    return end - i < count ? Seek::Unreadable : Seek::None;
}

bool ChunkedWindow::appendTo(std::uint64_t i, std::uint64_t count, std::string& out) {
    if (count == 0) return true;
    // The last byte is the furthest from the place: when at() gives it, it gives all of them, and
    // after it the buffer holds them all (it starts at or before the place).
    if (i < place_ || !at(i + count - 1)) return false;
    out.append(reinterpret_cast<const char*>(buffer_.data() + (i - bufferStart_)), static_cast<std::size_t>(count));
    return true;
}

} // namespace quorvane::plugins
