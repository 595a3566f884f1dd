// The enabled and disabled names of plug-in files: every ending, the letter case of the stem, the
// user-defined types with and without a type list.
#include "scan/enable_rule.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct Case {
    const char* name;
    const char* expected; // nullptr: no rule
    bool enabled;
};

void check(const std::vector<Case>& cases, std::span<const plugins::UserPluginType> types) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = scan::enableDisableName(c.name, types);
        if (!c.expected) {
            EXPECT_FALSE(r.has_value()) << r->newName;
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->newName, c.expected);
        EXPECT_EQ(r->enabled, c.enabled);
    }
}

TEST(EnableRule, KnownEndingsBothWaysKeepingTheStemsCase) {
    check({
              {"Blur.8bf", "Blur._bf", false},
              {"Blur._bf", "Blur.8bf", true},
              {"Blur.8BF", "Blur._bf", false},
              {"Blur_8bf", "Blur.8bf", true},
              {"Blur.8b-", "Blur.8bf", true},
              {"Move.prm", "Move_prm", false},
              {"Move_prm", "Move.prm", true},
              {"Move._rm", "Move.prm", true},
              {"Move.pr-", "Move.prm", true},
              {"MOVE.PRM", "MOVE_prm", false},
              {"Fx.aex", "Fx_aex", false},
              {"Fx_aex", "Fx.aex", true},
              {"Fx._ex", "Fx.aex", true},
              // Any character before "prm" other than "." counts as disabled.
              {"Wavprm", "Wa.prm", true},
              {"Odd.x8bf", nullptr, false},
              {"Wave.bin", nullptr, false},
              {"Wave.afs", nullptr, false},
              {"Wave.txt", nullptr, false},
              {"Glow.8bi", nullptr, false}, // no type list
              // Too short to have four characters replaced.
              {"_bf", nullptr, false},
              {"prm", nullptr, false},
              {"", nullptr, false},
          },
          {});
}

TEST(EnableRule, UserTypesFirstMatchingRowWithItsStoredEnding) {
    const std::vector<plugins::UserPluginType> types = {{"Off", "", 3}, {"Mine", "8BI", 3}, {"Long", "filter", 3}};
    check({
              {"Glow.8bi", "Glow_8bi", false},
              {"Glow_8bi", "Glow.8BI", true},
              {"Glow.8BI", "Glow_8bi", false},
              {"Soft.filter", "Soft_filter", false},
              {"Soft_filter", "Soft.filter", true},
              {"Soft-filter", nullptr, false},
              // The fixed kinds come before the type list.
              {"Blur.8bf", "Blur._bf", false},
          },
          types);
}

TEST(EnableRule, PathKeepsItsFolder) {
    const auto r = scan::enableDisablePath("/Home/U/Plug.ins/Blur.8BF", {});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->newName, "/Home/U/Plug.ins/Blur._bf");
    EXPECT_FALSE(scan::enableDisablePath("/Home/U/x.8bf/abc", {}).has_value());
}

} // namespace
} // namespace quorvane
