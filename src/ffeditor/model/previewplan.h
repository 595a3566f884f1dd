#pragma once
// What one preview computes: which expressions each plug-in run gets and whether the picture is
// marked as the alpha channel. The window only carries the plan out (write, run, draw).
#include "ffformats/filter_record.h"

#include <string>
#include <vector>

namespace quorvane::ffeditor {

// The expressions of an empty code box: each returns the pixel's own channel.
inline constexpr const char* kDefaultCode[4] = {"r", "g", "b", "a"}; // R, G, B, A

// Every "a" not starting "al", "ab", "ad", "ap", "ax" or "an" becomes "i", so the alpha
// expression can be shown in the colour channels of a picture without alpha.
std::string ReplaceAwithI(std::string stringy);

struct PreviewPlan {
    // The record of each run, in order (one or two); a second run works on the first's result.
    std::vector<ff::FilterRecord> runs;
    bool alphaMark = false; // "Alpha" is written into the preview
};

// `rec` is the editor's content. With oneBox the red expression stands for all three colour
// channels; alphaDisplay is the "Alpha Channel Display" switch. An alpha expression other than
// "a" is shown in the colour channels when they are plain (one character each) or when the
// display is on (then after a run of the colour expressions, unless they are all plain).
PreviewPlan planPreview(const ff::FilterRecord& rec, bool oneBox, bool alphaDisplay);

// The one-box rule, which saving, copying and printing apply as the preview does.
void applyOneBox(ff::FilterRecord& rec, bool oneBox);

} // namespace quorvane::ffeditor
