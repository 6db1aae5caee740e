/*
 * Checks how ParseRichText cuts a string at colour tags into spans, each with its own colour or
 * with none. Every case pairs an input with the spans expected in order, and a single
 * parameterised test compares them. Tags that are not understood must stay in the text as written.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The colour counts only when hasColor is true; plain spans leave it as {} and it is not compared.
struct Expect {
    std::string text;
    bool hasColor;
    engine::Color color;
};

struct RichCase {
    const char* name;
    std::string input;
    std::vector<Expect> spans;
};
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Alpha 80 in hex is 128, so the expected value is 128 / 255, about 0.502.
const engine::Color kHalfBlue{0.0f, 0.0f, 1.0f, 128.0f / 255.0f};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsAtColourTags) {
    const RichCase& c = GetParam();
    auto spans = engine::ParseRichText(c.input);
    // Stops the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.input;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].text, c.spans[i].text);
        EXPECT_EQ(spans[i].hasColor, c.spans[i].hasColor);
        if (c.spans[i].hasColor) {
            EXPECT_NEAR(spans[i].color.r, c.spans[i].color.r, 1e-5f);
            EXPECT_NEAR(spans[i].color.g, c.spans[i].color.g, 1e-5f);
            EXPECT_NEAR(spans[i].color.b, c.spans[i].color.b, 1e-5f);
            EXPECT_NEAR(spans[i].color.a, c.spans[i].color.a, 1e-5f);
        }
    }
}

// A closing tag returns to the enclosing colour, so "nested" gives red, green, red. An unclosed
// colour runs to the end, a coloured stretch without text gives no span, and a stray closing tag
// does not split the text around it.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"plain", "공격력 증가", {{"공격력 증가", false, {}}}},
        RichCase{"coloured", "피해 <color=#FF0000>+30%</color> 증가", {{"피해 ", false, {}}, {"+30%", true, kRed}, {" 증가", false, {}}}},
        RichCase{"alpha", "<color=#0000FF80>x</color>", {{"x", true, kHalfBlue}}},
        RichCase{"lowercaseHex", "<color=#00ff00>ok</color>", {{"ok", true, kGreen}}},
        RichCase{"nested", "<color=#FF0000>a<color=#00FF00>b</color>c</color>", {{"a", true, kRed}, {"b", true, kGreen}, {"c", true, kRed}}},
        RichCase{"unclosed", "<color=#FF0000>to the end", {{"to the end", true, kRed}}},
        RichCase{"strayClose", "a</color>b", {{"a</color>b", false, {}}}},
        RichCase{"badHex", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", false, {}}}},
        RichCase{"unknownTag", "<b>bold</b> 3 < 4", {{"<b>bold</b> 3 < 4", false, {}}}},
        RichCase{"emptyColoured", "<color=#FF0000></color>", {}},
        RichCase{"lineBreak", "a\n<color=#FF0000>b</color>", {{"a\n", false, {}}, {"b", true, kRed}}}),
    [](const ::testing::TestParamInfo<RichCase>& i) { return std::string(i.param.name); });

}  // namespace
