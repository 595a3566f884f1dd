// The window the searches read through: a seek finds what reading byte by byte finds, whatever
// the chunk size, the place and the reach.
#include "plugins/chunked_window.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace quorvane::plugins;

namespace {

using Seek = ChunkedWindow::Seek;

// The same question answered with at(), one byte after the other.
Seek byteByByte(ChunkedWindow& w, std::uint64_t i, std::uint64_t count, bool zero, std::uint64_t& where) {
    for (std::uint64_t k = 0; k < count; ++k) {
        const auto c = w.at(i + k);
        if (!c) return Seek::Unreadable;
        if ((*c == 0) == zero) {
            where = i + k;
            return Seek::Found;
        }
    }
    return Seek::None;
}

// Runs of zero and other bytes of every length up to `longest`.
std::string runs(std::size_t size, std::size_t longest, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes;
    while (bytes.size() < size) bytes.append(1 + rng() % longest, (rng() % 2) ? '\0' : static_cast<char>(1 + rng() % 255));
    bytes.resize(size);
    return bytes;
}

} // namespace

TEST(ChunkedWindow, SeeksFindWhatReadingByteByByteFinds) {
    const std::string bytes = runs(20000, 300, 7);
    MemorySource src(bytes);
    // (first, length) of windows: inside the file, running past its end, a lengthened one.
    const struct {
        std::uint64_t first, length;
    } windows[] = {{0, 20000}, {5003, 9000}, {18000, 4000}};
    for (const auto& win : windows) {
        for (std::size_t chunk : {1, 5, 64, 1000, 65536}) {
            SCOPED_TRACE(::testing::Message() << "window at " << win.first << ", chunk " << chunk);
            ChunkedWindow fast(src, win.first, win.length, 300, chunk);
            ChunkedWindow slow(src, win.first, win.length, 300, chunk);
            std::mt19937 rng(11);
            for (std::uint64_t place = 0; place < win.length; place += 1 + rng() % 40) {
                fast.moveTo(place);
                slow.moveTo(place);
                for (int q = 0; q < 6; ++q) {
                    // Starts before the place, inside the reach and beyond it; counts up to the reach.
                    const std::uint64_t i = place + rng() % 320 - (q == 0 ? 1 : 0);
                    const std::uint64_t count = rng() % 300;
                    const bool zero = q % 2 == 0;
                    std::uint64_t got = 0, want = 0;
                    const Seek g = fast.seek(i, count, zero, got);
                    const Seek s = byteByByte(slow, i, count, zero, want);
                    ASSERT_EQ(g, s) << "at " << i << " for " << count;
                    if (s == Seek::Found) {
                        ASSERT_EQ(got, want) << "at " << i << " for " << count;
                    }
                }
            }
        }
    }
}

TEST(ChunkedWindow, AppendTakesAllTheBytesOrNone) {
    const std::string bytes = runs(5000, 50, 3);
    MemorySource src(bytes);
    ChunkedWindow w(src, 100, 4000, 256, 7);
    w.moveTo(1000);
    std::string out = "x";
    EXPECT_TRUE(w.appendTo(1000, 256, out));
    EXPECT_EQ(out, "x" + bytes.substr(1100, 256));
    EXPECT_TRUE(w.appendTo(1200, 0, out));
    EXPECT_FALSE(w.appendTo(1001, 256, out)); // the last byte lies beyond the reach
    EXPECT_FALSE(w.appendTo(999, 2, out));    // the first lies before the place
    w.moveTo(3900);
    EXPECT_FALSE(w.appendTo(3950, 60, out)); // runs past the window's end
    EXPECT_EQ(out.size(), 257u);
    w.setLength(4100);
    EXPECT_TRUE(w.appendTo(3950, 60, out)); // and then no longer
    EXPECT_EQ(out.substr(257), bytes.substr(4050, 60));
}
