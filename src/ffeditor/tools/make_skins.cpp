// Draws the background pictures of the shipped editor skins from the editor's layout table, so
// each picture has a light panel behind every group of controls (black label text stays
// readable on it, white hover text on the darker frame around it) and a frame around the preview.
//
// Plain C++ at build time: the pictures are the same on every machine. Each is an uncompressed
// 24-bit BMP of the window's design size.
//
//   make_skins OUTPUT_FOLDER
#include "ffeditor/model/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using quorvane::ffeditor::Ctl;
using quorvane::ffeditor::kDesignHeight;
using quorvane::ffeditor::kDesignWidth;

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Box {
    double x1, y1, x2, y2, radius;
};

// Signed distance from a rounded box (negative inside).
double distance(const Box& b, double x, double y) {
    const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
    const double hx = (b.x2 - b.x1) / 2 - b.radius, hy = (b.y2 - b.y1) / 2 - b.radius;
    const double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - b.radius;
}

struct Theme {
    Rgb top, bottom;     // the window's gradient
    Rgb panel, panelEdge; // behind black label text
    Rgb frame;           // around the preview
    double stripes;      // strength of a diagonal texture
};

// The groups of the layout, each one panel.
std::vector<Box> panels() {
    using quorvane::ffeditor::placeOf;
    const auto* lastSlider = placeOf(Ctl::Picture2, 7);
    const auto* firstName = placeOf(Ctl::Label6, 0);
    const auto* preview = placeOf(Ctl::Picture1, 0);
    const auto* status = placeOf(Ctl::Status, 0);
    const auto* lastTool = placeOf(Ctl::Label9, 7);
    if (!lastSlider || !firstName || !preview || !status || !lastTool) {
        std::fprintf(stderr, "the layout table lacks a control the pictures are drawn around\n");
        std::exit(1);
    }
    std::vector<Box> boxes;
    boxes.push_back({6, 34, 208, double(lastSlider->y + lastSlider->height + 6), 8});
    boxes.push_back({double(firstName->x - 6), double(firstName->y - 4), double(preview->x - 4), 190, 8});
    boxes.push_back({210, 166, 540, double(status->y + status->height + 2), 8});
    boxes.push_back({6, 5, double(lastTool->x + lastTool->width + 4), 30, 6});
    return boxes;
}

Rgb pixel(const Theme& t, double x, double y) {
    Rgb c = mix(t.top, t.bottom, y / kDesignHeight);
    const double stripe = 0.5 + 0.5 * std::sin((x + y) * 0.35);
    c = mix(c, {0, 0, 0}, t.stripes * stripe);
    // A soft shadow under each panel, then the panel with a thin edge.
    static const std::vector<Box> kPanels = panels();
    for (const Box& b : kPanels) {
        const double shadow = distance({b.x1 + 3, b.y1 + 3, b.x2 + 3, b.y2 + 3, b.radius}, x, y);
        if (shadow < 4) c = mix(c, {0, 0, 0}, 0.25 * std::clamp((4 - shadow) / 4, 0.0, 1.0));
        const double d = distance(b, x, y);
        if (d < 0.5) {
            const Rgb inner = mix(t.panel, mix(t.panel, t.panelEdge, 0.35), (y - b.y1) / (b.y2 - b.y1));
            c = mix(c, d > -1.5 ? t.panelEdge : inner, std::clamp(0.5 - d, 0.0, 1.0));
        }
    }
    const auto* preview = quorvane::ffeditor::placeOf(Ctl::Picture1, 0);
    const Box frame{double(preview->x - 3), double(preview->y - 3), double(preview->x + preview->width + 3),
                    double(preview->y + preview->height + 3), 4};
    if (distance(frame, x, y) < 0) c = t.frame;
    return c;
}

std::vector<std::uint8_t> encodeBmp(const Theme& theme) {
    const int rowBytes = (kDesignWidth * 3 + 3) & ~3;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * kDesignHeight);
    std::vector<std::uint8_t> out(54 + imageSize, 0);
    auto le32 = [&out](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    le32(2, static_cast<std::uint32_t>(out.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, kDesignWidth);
    le32(22, kDesignHeight);
    out[26] = 1;
    out[28] = 24;
    le32(34, imageSize);
    le32(38, 2835);
    le32(42, 2835);
    for (int y = 0; y < kDesignHeight; ++y) {
        std::uint8_t* row = out.data() + 54 + static_cast<std::size_t>(kDesignHeight - 1 - y) * rowBytes;
        for (int x = 0; x < kDesignWidth; ++x) {
            Rgb sum{0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const Rgb c = pixel(theme, x + 0.25 + 0.5 * (s % 2), y + 0.25 + 0.5 * (s / 2));
                sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
            }
            row[3 * x] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.b, 0.0, 255.0)));
            row[3 * x + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.g, 0.0, 255.0)));
            row[3 * x + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.r, 0.0, 255.0)));
        }
    }
    return out;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Skin {
        const char* file;
        Theme theme;
    };
    const Skin skins[] = {
        // Slate: deep blue-grey, pale panels.
        {"Interfc4.bmp", {{46, 62, 86}, {18, 26, 40}, {226, 232, 240}, {150, 166, 190}, {8, 10, 14}, 0.06}},
        // Plain: the fallback, quiet grey.
        {"Interfc5.bmp", {{150, 150, 156}, {104, 104, 110}, {236, 236, 236}, {170, 170, 176}, {40, 40, 44}, 0.0}},
        // Pebble: warm green stone.
        {"Interfc6.bmp", {{92, 120, 78}, {52, 70, 44}, {238, 236, 214}, {176, 170, 130}, {30, 34, 24}, 0.08}},
    };
    for (const Skin& s : skins) {
        const std::string path = folder + "/" + s.file;
        if (!write(path, encodeBmp(s.theme))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
