#include "ffeditor/model/layout.h"

#include <array>

namespace quorvane::ffeditor {

namespace {

constexpr int kSliderTop = 40;
constexpr int kSliderRow = 48;

constexpr auto makeLayout() {
    std::array<Place, 5 + 8 * 4 + 4 + 2 + 4 + 4 + 3 + 8 + 2 + 4 + 10 + 3> t{};
    std::size_t n = 0;
    for (int i = 0; i < 5; ++i) t[n++] = {Ctl::Label6, i, 216, 34 + 22 * i, 164, 18};
    for (int k = 0; k < 8; ++k) {
        const int top = kSliderTop + kSliderRow * k;
        t[n++] = {Ctl::Label7, k, 32, top, 118, 18};
        t[n++] = {Ctl::Label1, k, 152, top, 48, 18};
        t[n++] = {Ctl::HScroll1, k, 12, top + 21, 190, 18};
        t[n++] = {Ctl::Picture2, k, 12, top + 21, 190, 18};
    }
    for (int i = 0; i < 4; ++i) t[n++] = {Ctl::Check1, i, 12, kSliderTop + kSliderRow * 2 * i + 1, 16, 16};
    t[n++] = {Ctl::Check2, 0, 216, 146, 16, 16};
    t[n++] = {Ctl::Label8, 0, 234, 145, 90, 18};
    for (int j = 0; j < 4; ++j) t[n++] = {Ctl::Text5, j, 216, 192, 317, 116};
    for (int j = 0; j < 4; ++j) t[n++] = {Ctl::Label2, j, 216 + 40 * j, 170, 36, 18};
    t[n++] = {Ctl::Command10, 0, 328, 144, 24, 20};
    t[n++] = {Ctl::Command14, 0, 354, 144, 28, 20};
    t[n++] = {Ctl::Picture1, 0, 388, 32, 160, 160};
    for (int i = 0; i < 8; ++i) t[n++] = {Ctl::Label9, i, 12 + 46 * i, 8, 44, 20};
    t[n++] = {Ctl::Combo1, 0, 216, 360, 150, 22};
    t[n++] = {Ctl::Combo1, 1, 372, 360, 161, 22};
    t[n++] = {Ctl::Command16, 0, 476, 8, 22, 20};
    t[n++] = {Ctl::Command12, 0, 502, 8, 22, 20};
    t[n++] = {Ctl::Command9, 0, 528, 8, 22, 20};
    // The status line wraps: three lines hold the longest message the preview gives (a text too
    // long for its field, a file that cannot be written with its path).
    t[n++] = {Ctl::Status, 0, 216, 386, 317, 48};
    // Under the code boxes: the spot buttons and the delete button, then the spot panel and the
    // save format.
    for (int i = 0; i < 10; ++i) t[n++] = {Ctl::Command7, i, 216 + 24 * i, 312, 23, 20};
    t[n++] = {Ctl::Command8, 0, 460, 312, 73, 20};
    t[n++] = {Ctl::Picture6, 0, 216, 335, 80, 22};
    t[n++] = {Ctl::Combo2, 0, 300, 335, 233, 22};
    // A table longer than its entries would hold empty places; this stops the build instead.
    if (n != t.size()) throw "the layout table's size does not match its entries";
    return t;
}

constexpr auto kLayout = makeLayout();

} // namespace

std::span<const Place> editorLayout() { return kLayout; }

const Place* placeOf(Ctl control, int index) {
    for (const Place& p : kLayout)
        if (p.control == control && p.index == index) return &p;
    return nullptr;
}

} // namespace quorvane::ffeditor
