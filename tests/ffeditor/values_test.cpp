/*
 * Checks the conversions between slider captions, typed text and the values 0 to 255. Captions out
 * of range are refused, while typed numbers are folded into range.
 */
#include "ffeditor/model/values.h"

#include <gtest/gtest.h>

namespace quorvane::ffeditor {
namespace {

TEST(ValuesTest, CaptionToRecordValue) {
    struct Case { const char* caption; std::optional<int> value; };
    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. So 255.5 becomes 256
    // and is refused.
    const Case cases[] = {{" 12", 12}, {"12.5", 12}, {"13.5", 14}, {"12.7", 13}, {"300", std::nullopt},
                          {"-1", std::nullopt}, {"abc", 0}, {"", 0}, {"255", 255}, {"255.5", std::nullopt},
                          {"7x", 7}, {"1 0", 10}};
    for (const Case& c : cases) EXPECT_EQ(sliderValueOfCaption(c.caption), c.value) << c.caption;
}

TEST(ValuesTest, TypedValuesComeIntoRange) {
    struct Case { const char* typed; const char* caption; };
    // The sign is dropped and the rest taken modulo 256: -300 gives 300 - 256 = 44. A changed
    // number gains a leading blank; 77 and abc stay as typed.
    const Case cases[] = {{"-20", " 20"}, {"256", " 0"}, {"511", " 255"}, {"300", " 44"}, {"-5", " 5"},
                          {"-300", " 44"}, {"77", "77"}, {"abc", "abc"}, {"2147483647", " 255"}};
    for (const Case& c : cases) EXPECT_EQ(typedValueCaption(c.typed), std::optional<std::string>(c.caption)) << c.typed;
    for (const Case& c : cases) {
        const auto v = sliderValueOfCaption(typedValueCaption(c.typed).value_or(""));
        ASSERT_TRUE(v) << c.typed;
    }
}

TEST(ValuesTest, NumbersBeyond32BitsAreRefused) {
    for (const char* typed : {"99999999999", "-99999999999", "2147483648"})
        EXPECT_EQ(typedValueCaption(typed), std::nullopt) << typed;
}

TEST(ValuesTest, ClampAndVisibility) {
    EXPECT_EQ(clampSliderValue(-7), 0);
    // Clamping stops at the end, whereas typing 300 wraps to 44.
    EXPECT_EQ(clampSliderValue(300), 255);
    EXPECT_EQ(clampSliderValue(128), 128);
    EXPECT_TRUE(sliderShown(false, false));
    EXPECT_TRUE(sliderShown(true, true));
    EXPECT_FALSE(sliderShown(true, false));
}

} // namespace
} // namespace quorvane::ffeditor
