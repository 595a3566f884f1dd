#include "ffformats/byte_io.h"

namespace quorvane::ff {

bool ByteBuffer::putByte(FilePos pos, std::uint8_t value) {
    if (!fits(pos, 1)) return false;
    data_[pos - 1] = static_cast<char>(value);
    return true;
}

bool ByteBuffer::putBytes(FilePos pos, std::string_view bytes) {
    if (!fits(pos, bytes.size())) return false;
    data_.replace(pos - 1, bytes.size(), bytes);
    return true;
}

bool ByteBuffer::putLE16(FilePos pos, std::uint16_t value) {
    if (!fits(pos, 2)) return false;
    data_[pos - 1] = static_cast<char>(value & 0xFF);
    data_[pos] = static_cast<char>(value >> 8);
    return true;
}

bool ByteBuffer::putLE32(FilePos pos, std::uint32_t value) {
    if (!fits(pos, 4)) return false;
    for (int i = 0; i < 4; ++i) data_[pos - 1 + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return true;
}

bool ByteBuffer::putBE32(FilePos pos, std::uint32_t value) {
    if (!fits(pos, 4)) return false;
    for (int i = 0; i < 4; ++i) data_[pos - 1 + i] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
    return true;
}

bool string2bytes(ByteBuffer& out, std::string_view text, FilePos pos) {
    if (!out.fits(pos, text.size() + 1)) return false;
    out.putBytes(pos, text);
    out.putByte(static_cast<FilePos>(pos + text.size()), 0);
    return true;
}

namespace {

// Reads bytes of a field: positions from `pos` for at most `room` bytes, -1 past either end.
class FieldReader {
public:
    FieldReader(ByteView file, FilePos pos, std::size_t room)
        : file_(file), next_(pos), stop_(static_cast<std::uint64_t>(pos) + room) {}
    int peek(std::uint64_t ahead = 0) const {
        const std::uint64_t p = next_ + ahead;
        if (p >= stop_ || p < 1 || p > file_.size()) return -1;
        return file_.at(static_cast<FilePos>(p));
    }
    void skip(std::uint64_t n = 1) { next_ += n; }

private:
    ByteView file_;
    std::uint64_t next_;
    std::uint64_t stop_;
};

std::string readStoredText(ByteView file, FilePos pos, std::size_t room, bool comments) {
    FieldReader in(file, pos, room);
    std::string out;
    if (in.peek() == 0) {
        // An empty stored expression is one character of code 0 (the editor shows it as such);
        // an empty name is simply empty. Neither reads on into what an earlier text left behind.
        if (comments) out.push_back('\0');
        return out;
    }
    for (;;) {
        const int b = in.peek();
        if (b <= 0) break;
        // A line end joins the lines. An expression may end its lines as Windows does (CR LF), as
        // the Macintosh does (CR) or as a Linux editor does (LF); names end theirs with CR.
        if (b == 13 || (comments && b == 10)) {
            in.skip();
            if (b == 13 && in.peek() == 10) in.skip();
            continue;
        }
        if (comments && b == '/' && in.peek(1) == '/') {
            in.skip(2);
            for (;;) {
                const int c = in.peek();
                if (c <= 0) return out;      // a 0 inside a comment ends the text, as does the end of the room
                if (c == 13 || c == 10) break; // the line end ends the comment and is handled as above
                in.skip();
            }
            continue;
        }
        out.push_back(static_cast<char>(b));
        in.skip();
    }
    return out;
}

} // namespace

std::string bytes2string(ByteView file, FilePos pos, std::size_t room) {
    return readStoredText(file, pos, room, true);
}

std::string bytes2string2(ByteView file, FilePos pos, std::size_t room) {
    return readStoredText(file, pos, room, false);
}

std::string bytes2stringLines(ByteView file, FilePos pos, std::size_t room) {
    FieldReader in(file, pos, room);
    std::string out;
    for (;;) {
        const int b = in.peek();
        if (b <= 0) break;
        in.skip();
        if (b == 13 || b == 10) {
            if (b == 13 && in.peek() == 10) in.skip();
            out += "\r\n";
            continue;
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string ReadtoD(ByteStream& in) {
    std::string out;
    while (!in.atEnd()) {
        const std::uint8_t b = in.file.byte(in.next++);
        if (b == 13) break;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string ReadtoDD(ByteStream& in) {
    std::string out;
    while (!in.atEnd()) {
        const std::uint8_t b = in.file.byte(in.next++);
        if (b != 13) {
            out.push_back(static_cast<char>(b));
            continue;
        }
        if (in.atEnd()) break;
        const std::uint8_t after = in.file.byte(in.next++);
        if (after <= 13) break; // an empty line (or CR LF) ends the paragraph
        out.push_back(static_cast<char>(after));
    }
    return out;
}

std::string Byt2str(ByteStream& in) {
    std::string out;
    while (!in.atEnd()) {
        const std::uint8_t b = in.file.byte(in.next++);
        if (b == 13) {
            if (!in.atEnd()) ++in.next; // the LF of CR LF
            break;
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

} // namespace quorvane::ff
