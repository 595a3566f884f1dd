#pragma once
// Bytes at 1-based positions, and the small text readers that turn stored bytes into texts.
// This is the one place where a 1-based position becomes an offset: every access is bounds-checked,
// so a crafted file can never make a reader or writer step outside its buffer.
#include "ffformats/ff_layout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::ff {

// Read-only bytes of a file.
class ByteView {
public:
    explicit ByteView(std::string_view data) : data_(data) {}
    std::uint64_t size() const { return data_.size(); }
    bool has(FilePos pos) const { return pos >= 1 && pos <= data_.size(); }
    // The byte at pos, or -1 outside the file.
    int at(FilePos pos) const { return has(pos) ? static_cast<unsigned char>(data_[pos - 1]) : -1; }
    // The byte at pos, 0 outside the file.
    std::uint8_t byte(FilePos pos) const { return has(pos) ? static_cast<std::uint8_t>(data_[pos - 1]) : 0; }
    std::string_view data() const { return data_; }

private:
    std::string_view data_;
};

// A file's bytes being patched. Every write is checked: a write that would leave the buffer
// writes nothing and returns false.
class ByteBuffer {
public:
    explicit ByteBuffer(std::string& data) : data_(data) {}
    std::uint64_t size() const { return data_.size(); }
    bool fits(FilePos pos, std::size_t count) const {
        return pos >= 1 && static_cast<std::uint64_t>(pos) - 1 + count <= data_.size();
    }
    bool putByte(FilePos pos, std::uint8_t value);
    bool putBytes(FilePos pos, std::string_view bytes);
    bool putLE16(FilePos pos, std::uint16_t value);
    bool putLE32(FilePos pos, std::uint32_t value);
    bool putBE32(FilePos pos, std::uint32_t value);
    ByteView view() const { return ByteView(data_); }

private:
    std::string& data_;
};

// The text and one 0 byte at pos; an empty text writes the single 0. False (nothing written) when
// it would leave the buffer.
bool string2bytes(ByteBuffer& out, std::string_view text, FilePos pos);

// Expression text of a stored plug-in, read from pos and never more than `room` bytes:
// a 0 ends the text; every line end (CR LF, CR or LF) is dropped, so the lines are joined; "//"
// starts a comment up to the next line end (a 0 inside it ends the text). A first byte 0 gives
// the one-character text "\0" and stops (an empty stored expression).
std::string bytes2string(ByteView file, FilePos pos, std::size_t room);
// Names and labels: the same without comments; a first byte 0 gives the empty text.
std::string bytes2string2(ByteView file, FilePos pos, std::size_t room);
// A text of several lines to be shown as it was written (a copyright notice): like bytes2string2,
// but each line break (CR LF, CR or LF) is kept, as CR LF.
std::string bytes2stringLines(ByteView file, FilePos pos, std::size_t room);

// Sequential reading of line-based sources; `next` is the 1-based position of the next byte.
struct ByteStream {
    ByteView file;
    FilePos next = 1;
    bool atEnd() const { return !file.has(next); }
};

// One line up to CR; the CR is consumed; a LF is kept as data; the end of the file ends the line.
std::string ReadtoD(ByteStream& in);
// One paragraph: ends at the end of the file or at a CR followed by a byte of 13 or less (both
// consumed, neither kept); a CR followed by a higher byte is dropped and the lines are joined.
std::string ReadtoDD(ByteStream& in);
// One line up to CR; the CR and the one byte after it are consumed.
std::string Byt2str(ByteStream& in);

} // namespace quorvane::ff
