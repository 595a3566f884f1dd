/*
 * Turns positioned reads of memory or of an open file into checked byte ranges and little-endian
 * numbers. The helpers of the base class go through the virtual readAt, so they work the same over
 * both sources. A range is tested by subtracting from the size, never by adding to the offset,
 * which could wrap around. A file source owns its descriptor, and a small read may replace its
 * window, so even reads change its state.
 */
#include "plugins/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quorvane::plugins {

std::optional<std::uint8_t> ByteBlock::u8(std::uint64_t at) const {
    if (!has(at, 1)) return std::nullopt;
    return bytes_[at];
}

std::optional<std::uint16_t> ByteBlock::u16(std::uint64_t at) const {
    if (!has(at, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

std::optional<std::uint32_t> ByteBlock::u32(std::uint64_t at) const {
    if (!has(at, 4)) return std::nullopt;
    std::uint32_t v = 0;
    // Starts at the highest byte: 78 56 34 12 gives 0x12, 0x1234, 0x123456, then 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at + i];
    return v;
}

SourceRead ByteSource::readBlock(std::uint64_t offset, std::size_t count, ByteBlock& out) {
    // Tested before the allocation; with size 10 and offset 8, a count of 3 exceeds the 2 bytes
    // left. On any failure `out` keeps its old block.
    if (offset > size() || count > size() - offset) return SourceRead::PastEnd;
    std::vector<std::uint8_t> bytes(count);
    const SourceRead r = readAt(offset, bytes);
    if (r == SourceRead::Ok) out = ByteBlock(std::move(bytes), offset);
    return r;
}

std::optional<std::uint16_t> ByteSource::u16At(std::uint64_t offset) {
    std::uint8_t b[2];
    if (readAt(offset, b) != SourceRead::Ok) return std::nullopt;
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::optional<std::uint32_t> ByteSource::u32At(std::uint64_t offset) {
    std::uint8_t b[4];
    if (readAt(offset, b) != SourceRead::Ok) return std::nullopt;
    // The top byte is widened first: as a promoted int, 0x80 or more shifted by 24 would not fit.
    return static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

SourceRead MemorySource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return SourceRead::PastEnd;
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return SourceRead::Ok;
}

OpenStatus FileSource::open(const std::string& path, std::optional<FileSource>& out) {
    out.reset();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? OpenStatus::Missing : OpenStatus::Unreadable;
    struct stat st {};
    // Examines the descriptor rather than the path, so the type and size belong to the very file
    // that was opened.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return OpenStatus::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return OpenStatus::Missing;
    }
    // The temporary gives up its descriptor when moved from, so its destructor does not close the
    // file.
    out.emplace(FileSource(fd, static_cast<std::uint64_t>(st.st_size)));
    return OpenStatus::Ok;
}

FileSource::FileSource(FileSource&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), window_(std::move(other.window_)),
      windowStart_(other.windowStart_) {
    other.window_.clear();
}

FileSource& FileSource::operator=(FileSource&& other) noexcept {
    // Moving onto itself would otherwise close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        window_ = std::move(other.window_);
        other.window_.clear();
        windowStart_ = other.windowStart_;
    }
    return *this;
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::readFully(std::uint64_t offset, std::span<std::uint8_t> out, bool& failed) {
    failed = false;
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        // Zero means the file ended: `failed` stays false, and only the short count tells the
        // caller.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

SourceRead FileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (offset > size_ || out.size() > size_ - offset) return SourceRead::PastEnd;
    if (out.empty()) return SourceRead::Ok;
    // With a window of 4096 bytes from 1000, 10 bytes at 5090 do not fit: only 6 remain there, so
    // the window is reloaded from 5090.
    const bool inWindow = offset >= windowStart_ && offset - windowStart_ <= window_.size() &&
                          out.size() <= window_.size() - (offset - windowStart_);
    if (!inWindow) {
        bool failed = false;
        if (out.size() >= kReadAhead) {
            // A file that shrank since it was opened ends early; its bytes are not what we measured.
            return readFully(offset, out, failed) == out.size() ? SourceRead::Ok : SourceRead::Failed;
        }
        window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadAhead, size_ - offset)));
        window_.resize(readFully(offset, window_, failed));
        windowStart_ = offset;
        // A short load is still good enough if it covers this request; otherwise the window is
        // emptied so that no later read is served from it.
        if (window_.size() < out.size()) {
            window_.clear();
            return SourceRead::Failed;
        }
    }
    std::memcpy(out.data(), window_.data() + (offset - windowStart_), out.size());
    return SourceRead::Ok;
}

} // namespace quorvane::plugins
