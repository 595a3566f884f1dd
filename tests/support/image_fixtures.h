#pragma once
// Pictures for the imaging tests, built byte by byte: uncompressed Windows BMP files, whose layout
// is simple enough to write out in full (14-byte file header, 40-byte info header, the palette
// of an 8-bit picture, then the rows from the bottom up, each padded to a multiple of 4 bytes).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvane::fixtures {

// A 24-bit BMP: `pixel` gives 0xRRGGBB for each x, y (y = 0 is the top row).
std::string makeBmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);

// An 8-bit BMP with a palette of 0xRRGGBB entries (at most 256); `index` picks an entry per pixel.
std::string makeBmp8(int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::function<std::uint8_t(int x, int y)>& index);

// Only the two headers of a 24-bit BMP claiming width x height pixels, without any pixel data:
// what a hostile file that wants a huge allocation looks like.
std::string makeBmpHeaderOnly(std::int32_t width, std::int32_t height);

// The start of a PNG claiming width x height pixels of 24-bit colour: the signature and its
// header chunk (with its CRC), and no picture data. A photo's size as its header tells it.
std::string makePngHeaderOnly(std::uint32_t width, std::uint32_t height);

} // namespace quorvane::fixtures
