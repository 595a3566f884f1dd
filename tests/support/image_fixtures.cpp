#include "support/image_fixtures.h"

namespace quorvane::fixtures {
namespace {

void le16(std::string& f, std::size_t at, std::uint32_t v) {
    f[at] = static_cast<char>(v & 0xFF);
    f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void le32(std::string& f, std::size_t at, std::uint32_t v) {
    le16(f, at, v & 0xFFFF);
    le16(f, at + 2, v >> 16);
}

// The headers: "BM", file size, two reserved words, offset of the pixels; then the 40-byte
// BITMAPINFOHEADER: its size, width, height (positive: rows stored bottom-up), 1 plane, the
// bits per pixel, compression 0 (none), the size of the pixel data, 2835 pixels per metre
// (72 dpi) both ways, the number of palette entries, and 0 "important" colours.
std::string headers(std::int32_t width, std::int32_t height, int bits, std::uint32_t paletteEntries,
                    std::uint32_t pixelBytes) {
    const std::uint32_t offset = 14 + 40 + 4 * paletteEntries;
    std::string f(offset, '\0');
    f[0] = 'B';
    f[1] = 'M';
    le32(f, 2, offset + pixelBytes);
    le32(f, 10, offset);
    le32(f, 14, 40);
    le32(f, 18, static_cast<std::uint32_t>(width));
    le32(f, 22, static_cast<std::uint32_t>(height));
    le16(f, 26, 1);
    le16(f, 28, static_cast<std::uint32_t>(bits));
    le32(f, 30, 0);
    le32(f, 34, pixelBytes);
    le32(f, 38, 2835);
    le32(f, 42, 2835);
    le32(f, 46, paletteEntries);
    le32(f, 50, 0);
    return f;
}

std::uint32_t rowBytes(int width, int bits) { return (static_cast<std::uint32_t>(width) * bits / 8 + 3) & ~3u; }

} // namespace

std::string makeBmp24(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    const std::uint32_t row = rowBytes(width, 24);
    std::string f = headers(width, height, 24, 0, row * height);
    for (int y = height - 1; y >= 0; --y) {
        std::string line(row, '\0'); // padding bytes stay 0
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixel(x, y);
            line[3 * x] = static_cast<char>(c & 0xFF);             // blue
            line[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);  // green
            line[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF); // red
        }
        f += line;
    }
    return f;
}

std::string makeBmp8(int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::function<std::uint8_t(int, int)>& index) {
    const std::uint32_t row = rowBytes(width, 8);
    std::string f = headers(width, height, 8, static_cast<std::uint32_t>(palette.size()), row * height);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // A palette entry is blue, green, red and a reserved 0.
        const std::size_t at = 54 + 4 * i;
        f[at] = static_cast<char>(palette[i] & 0xFF);
        f[at + 1] = static_cast<char>((palette[i] >> 8) & 0xFF);
        f[at + 2] = static_cast<char>((palette[i] >> 16) & 0xFF);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string line(row, '\0');
        for (int x = 0; x < width; ++x) line[x] = static_cast<char>(index(x, y));
        f += line;
    }
    return f;
}

std::string makeBmpHeaderOnly(std::int32_t width, std::int32_t height) {
    const std::uint64_t claimed = static_cast<std::uint64_t>(rowBytes(width, 24)) * static_cast<std::uint64_t>(height);
    return headers(width, height, 24, 0, static_cast<std::uint32_t>(claimed & 0xFFFFFFFFu));
}

namespace {

void be32(std::string& f, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) f.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The CRC-32 of PNG chunks (polynomial 0xEDB88320, reflected, starting and ending inverted).
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

} // namespace

std::string makePngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string f("\x89PNG\r\n\x1a\n", 8);
    // IHDR: width, height, 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering,
    // no interlacing.
    std::string header = "IHDR";
    be32(header, width);
    be32(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    // Then the start of the picture data (a deflate stream's first bytes, cut off) and the end.
    for (const std::string& chunk : {header, std::string("IDAT\x78\x9c", 6), std::string("IEND")}) {
        be32(f, static_cast<std::uint32_t>(chunk.size() - 4));
        f += chunk;
        be32(f, crc32(chunk));
    }
    return f;
}

} // namespace quorvane::fixtures
