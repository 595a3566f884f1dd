// The editor window's outline from any interface file: the outline stays inside the window, is
// made of no more rectangles than the window has pixels, none of them overlapping, and for windows
// small enough to check pixel by pixel it is what combining each pixel on its own gives.
#include "ffeditor/model/desfile.h"
#include "ffeditor/model/layout.h"
#include "ffeditor/model/outlinemask.h"
#include "ffeditor/skinoutline.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace quorvane::ffeditor;

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// The pixels of row y a shape covers.
std::vector<bool> covered(const OutlinePolygon& polygon, int y, int width) {
    std::vector<bool> in(static_cast<std::size_t>(width), false);
    for (const auto& [from, to] : polygonRuns(polygon, y, width))
        for (int x = from; x < to; ++x) in[static_cast<std::size_t>(x)] = true;
    return in;
}

// Row y of the outline, each pixel combined on its own.
std::vector<bool> outlineRow(const SkinDescription& skin, int y, int width) {
    std::vector<bool> in = covered(shapePolygon(skin.first), y, width);
    for (const OutlineStep& step : skin.steps) {
        const std::vector<bool> shape = step.wholeWindow ? std::vector<bool>() : covered(shapePolygon(step.shape), y, width);
        for (std::size_t x = 0; x < in.size(); ++x) {
            if (step.wholeWindow) {
                in[x] = true;
                continue;
            }
            switch (step.mode) {
            case CombineMode::And: in[x] = in[x] && shape[x]; break;
            case CombineMode::Or: in[x] = in[x] || shape[x]; break;
            case CombineMode::Xor: in[x] = in[x] != shape[x]; break;
            case CombineMode::Diff: in[x] = in[x] && !shape[x]; break;
            case CombineMode::Copy:
            case CombineMode::Invalid: break;
            }
        }
    }
    return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SkinDescription skin = readDes(std::string_view(reinterpret_cast<const char*>(data), size));
    // The window as the editor sizes it.
    const int width = skin.width > 0 ? skin.width : kDesignWidth;
    const int height = skin.height > 0 ? skin.height : kDesignHeight;
    const SkinOutline outline = skinOutline(skin, width, height);
    require(!outline.region.isEmpty());
    require(QRect(0, 0, width, height).contains(outline.region.boundingRect()));
    require(outline.region.rectCount() <= width * height);

    // The region's rectangles, drawn into a mask of their own, cover each pixel at most once.
    OutlineMask back(width, height);
    long long area = 0, set = 0;
    for (const QRect& r : outline.region) {
        area += static_cast<long long>(r.width()) * r.height();
        back.combine(boxPolygon(r.left(), r.top(), r.right() + 1, r.bottom() + 1), CombineMode::Or);
    }
    for (int y = 0; y < height; ++y) {
        const auto runs = back.runs(y);
        int last = -1;
        for (const auto& [left, right] : runs) {
            require(left > last && left < right && right <= width);
            set += right - left;
            last = right;
        }
        if (outline.emptyShape) require(runs == std::vector<std::pair<int, int>>{{0, width}});
    }
    require(area == set);
    if (outline.emptyShape) return 0;

    // Windows small enough: the outline is what combining each pixel on its own gives, and the
    // region holds exactly those pixels.
    if (static_cast<long long>(width) * height * static_cast<long long>(skin.steps.size() + 1) <= 200000) {
        const OutlineMask mask = outlineMask(skin, width, height, shapePolygon);
        for (int y = 0; y < height; ++y) {
            require(back.runs(y) == mask.runs(y));
            const std::vector<bool> in = outlineRow(skin, y, width);
            for (int x = 0; x < width; ++x) require(mask.contains(x, y) == in[static_cast<std::size_t>(x)]);
        }
    }
    // Tiny windows: the region asked pixel by pixel (each question looks through its rectangles).
    if (width * height <= 4096) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) require(outline.region.contains(QPoint(x, y)) == back.contains(x, y));
    }
    return 0;
}
