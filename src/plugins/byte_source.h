#pragma once
// Bytes of a plug-in file, read where they are needed and nowhere else. Every read is checked: a
// read that would leave the file is a result, never a step outside a buffer, and nothing is ever
// sized from a number found in the file without the caller capping it first.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::plugins {

enum class SourceRead {
    Ok,
    PastEnd, // the range is not wholly inside the source; nothing was read
    Failed,  // the system could not read it (or the file shrank under us)
};

// Bytes read from a source, with checked little-endian reads at offsets inside the block.
class ByteBlock {
public:
    ByteBlock() = default;
    ByteBlock(std::vector<std::uint8_t> bytes, std::uint64_t fileOffset)
        : bytes_(std::move(bytes)), fileOffset_(fileOffset) {}

    std::size_t size() const { return bytes_.size(); }
    // Where the block's first byte lies in the file (0-based).
    std::uint64_t fileOffset() const { return fileOffset_; }
    bool has(std::uint64_t at, std::uint64_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::optional<std::uint8_t> u8(std::uint64_t at) const;
    std::optional<std::uint16_t> u16(std::uint64_t at) const;
    std::optional<std::uint32_t> u32(std::uint64_t at) const;
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t fileOffset_ = 0;
};

// Positioned reads of a file or of bytes in memory (tests and fuzzing take the same path).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly out.size() bytes from `offset`.
    virtual SourceRead readAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;

    // `count` bytes at `offset` as a block. The caller caps `count`: this allocates it.
    SourceRead readBlock(std::uint64_t offset, std::size_t count, ByteBlock& out);
    std::optional<std::uint16_t> u16At(std::uint64_t offset);
    std::optional<std::uint32_t> u32At(std::uint64_t offset);
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    SourceRead readAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    std::string_view bytes_;
};

enum class OpenStatus {
    Ok,
    Missing,    // no such file, or not an ordinary file (folder, pipe, device, socket)
    Unreadable, // there, but it cannot be opened or examined
};

// An ordinary file opened for positioned reads. The size is taken once, when it is opened.
// A small read is served from a window of the next kReadAhead bytes, read with it: the readers
// ask for a header, a table, a name and a resource a few bytes at a time, mostly close together,
// and one system call for them all is what makes a scan of thousands of files fast.
class FileSource final : public ByteSource {
public:
    // Opens without blocking, so that a pipe or device under a plug-in's name cannot hang the
    // scan; anything but an ordinary file is refused before a byte is read. A symbolic link is
    // followed to what it names, which must itself be an ordinary file.
    static OpenStatus open(const std::string& path, std::optional<FileSource>& out);

    FileSource(FileSource&& other) noexcept;
    FileSource& operator=(FileSource&& other) noexcept;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() override;

    std::uint64_t size() const override { return size_; }
    SourceRead readAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    // Reads until `out` is full or the file ends; how many bytes came.
    std::size_t readFully(std::uint64_t offset, std::span<std::uint8_t> out, bool& failed);
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;

public:
    static constexpr std::size_t kReadAhead = 4096;
};

} // namespace quorvane::plugins
