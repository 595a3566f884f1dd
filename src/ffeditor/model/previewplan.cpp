/*
 * Works on a copy of the record, so the caller's content stays as it was. The one-box rule goes
 * first, because the later tests on the length of the colour expressions must see what green and
 * blue will run. Each run is stored as a full copy, which lets the same record be rewritten for
 * the alpha run afterwards.
 */
#include "ffeditor/model/previewplan.h"

#include <array>
#include <string_view>

namespace quorvane::ffeditor {

std::string ReplaceAwithI(std::string stringy) {
    static constexpr std::array<char, 6> kept{'l', 'b', 'd', 'p', 'x', 'n'};
    for (std::size_t i = 0; i < stringy.size(); ++i) {
        if (stringy[i] != 'a') continue;
        // The last character has no follower, so a final "a" is replaced: "max(a,b)" becomes
        // "max(i,b)", its first "a" kept by the "x" after it.
        const bool protectedPair = i + 1 < stringy.size() &&
                                   std::string_view(kept.data(), kept.size()).find(stringy[i + 1]) != std::string_view::npos;
        if (!protectedPair) stringy[i] = 'i';
    }
    return stringy;
}

void applyOneBox(ff::FilterRecord& rec, bool oneBox) {
    if (!oneBox) return;
    rec.CodeG = rec.CodeR;
    rec.CodeB = rec.CodeR;
}

namespace {

// The alpha expression moved into the colour channels. An alpha expression that reads cells
// the red expression fills keeps red and green, so their put() still runs before it.
void alphaPreparation(ff::FilterRecord& rec) {
    rec.CodeA = ReplaceAwithI(rec.CodeA);
    // Without the alpha display red is one character here, so this branch needs the display on.
    if (rec.CodeA.find("get") != std::string::npos && rec.CodeR.size() > 1) {
        rec.CodeB = rec.CodeA;
    } else {
        rec.CodeR = rec.CodeG = rec.CodeB = rec.CodeA;
    }
}

bool allPlain(const ff::FilterRecord& rec, std::size_t most) {
    return rec.CodeR.size() <= most && rec.CodeG.size() <= most && rec.CodeB.size() <= most;
}

} // namespace

PreviewPlan planPreview(const ff::FilterRecord& content, bool oneBox, bool alphaDisplay) {
    PreviewPlan plan;
    ff::FilterRecord rec = content;
    applyOneBox(rec, oneBox);
    if (!alphaDisplay) {
        if (rec.CodeA != "a" && rec.CodeR.size() == 1 && rec.CodeG.size() == 1 && rec.CodeB.size() == 1) {
            alphaPreparation(rec);
            plan.alphaMark = true;
        }
        plan.runs.push_back(rec);
        return plan;
    }
    if (rec.CodeA == "a") {
        plan.runs.push_back(rec);
        return plan;
    }
    // Must be stored before alphaPreparation overwrites the colour expressions.
    if (!allPlain(rec, 1)) plan.runs.push_back(rec);
    alphaPreparation(rec);
    plan.alphaMark = true;
    plan.runs.push_back(rec);
    return plan;
}

} // namespace quorvane::ffeditor
