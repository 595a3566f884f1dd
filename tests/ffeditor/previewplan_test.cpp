/*
 * Checks how a filter's four channel expressions become the runs of a preview. A record is built
 * from four code strings and planned with the one-box and alpha-display switches; the planned runs
 * are then compared channel by channel, along with the alphaMark flag. The rewriting of a to i,
 * which the alpha runs rest on, and the one-box rule are also tested on their own.
 */
#include "ffeditor/model/previewplan.h"

#include <gtest/gtest.h>

namespace quorvane::ffeditor {
namespace {

ff::FilterRecord codes(std::string r, std::string g, std::string b, std::string a) {
    ff::FilterRecord rec;
    rec.CodeR = std::move(r);
    rec.CodeG = std::move(g);
    rec.CodeB = std::move(b);
    rec.CodeA = std::move(a);
    return rec;
}

std::array<std::string, 4> rgba(const ff::FilterRecord& r) { return {r.CodeR, r.CodeG, r.CodeB, r.CodeA}; }

// Only an a that stands alone as a value becomes i; the one inside max, abs, val, map or rad
// stays. In atan the leading a is replaced and the tan after it kept, which gives itan. Case
// matters, so A is left as it is.
TEST(ReplaceAwithITest, KeepsTheFunctionNames) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {{"max(a,abs(b))", "max(i,abs(b))"}, {"a", "i"}, {"tan(a)", "tan(i)"}, {"atan", "itan"},
                          {"a*2", "i*2"}, {"val(0,a,255)", "val(0,i,255)"}, {"add(a,map(0,a),rad(d,m,0))",
                          "add(i,map(0,i),rad(d,m,0))"}, {"", ""}, {"A", "A"}, {"ba", "bi"}};
    for (const Case& c : cases) EXPECT_EQ(ReplaceAwithI(c.in), c.out) << c.in;
}

TEST(PreviewPlanTest, RunDecisions) {
    struct Case {
        const char* name;
        ff::FilterRecord rec;
        bool oneBox, alpha;
        std::vector<std::array<std::string, 4>> runs;
        bool mark;
    };
    // An alpha run puts the rewritten alpha expression in all four channels, so 255-a gives 255-i
    // four times. With get in alpha, red and green keep their own code in that run, because the
    // put in red has to fill the cell that get(0) reads.
    const Case cases[] = {
        {"plain filter", codes("b", "g", "r", "a"), false, false, {{"b", "g", "r", "a"}}, false},
        {"alpha expression shown though the display is off", codes("r", "g", "b", "a*2"), false, false,
         {{"i*2", "i*2", "i*2", "i*2"}}, true},
        {"display off, colour code not plain", codes("r/2", "g", "b", "a*2"), false, false,
         {{"r/2", "g", "b", "a*2"}}, false},
        {"display on, alpha a", codes("r/2", "g", "b", "a"), false, true, {{"r/2", "g", "b", "a"}}, false},
        {"display on, colours first then alpha", codes("r/2", "g", "b", "255-a"), false, true,
         {{"r/2", "g", "b", "255-a"}, {"255-i", "255-i", "255-i", "255-i"}}, true},
        {"display on, plain colours: one run", codes("r", "g", "b", "255-a"), false, true,
         {{"255-i", "255-i", "255-i", "255-i"}}, true},
        {"get in alpha keeps red and green", codes("put(r,0)", "g", "b", "get(0)"), false, true,
         {{"put(r,0)", "g", "b", "get(0)"}, {"put(r,0)", "g", "get(0)", "get(0)"}}, true},
        {"one box", codes("r/2", "x", "y", "a"), true, false, {{"r/2", "r/2", "r/2", "a"}}, false},
        {"one box with alpha display", codes("r/2", "g", "b", "a/2"), true, true,
         {{"r/2", "r/2", "r/2", "a/2"}, {"i/2", "i/2", "i/2", "i/2"}}, true},
    };
    for (const Case& c : cases) {
        const PreviewPlan plan = planPreview(c.rec, c.oneBox, c.alpha);
        // ASSERT ends the test on a wrong count, which keeps the index in the loop below inside
        // plan.runs.
        ASSERT_EQ(plan.runs.size(), c.runs.size()) << c.name;
        for (std::size_t i = 0; i < c.runs.size(); ++i) EXPECT_EQ(rgba(plan.runs[i]), c.runs[i]) << c.name << " run " << i;
        EXPECT_EQ(plan.alphaMark, c.mark) << c.name;
    }
}

TEST(PreviewPlanTest, OneBoxRuleIsTheSameForSaving) {
    ff::FilterRecord rec = codes("r/2", "g", "b", "a");
    applyOneBox(rec, true);
    EXPECT_EQ(rgba(rec), (std::array<std::string, 4>{"r/2", "r/2", "r/2", "a"}));
    ff::FilterRecord off = codes("r/2", "g", "b", "a");
    applyOneBox(off, false);
    EXPECT_EQ(off.CodeG, "g");
}

} // namespace
} // namespace quorvane::ffeditor
