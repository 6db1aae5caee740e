#include "engine/backend/InputScript.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::InputKind;

TEST(InputScriptTest, ReadsEventsAndSkipsCommentsAndBlankLines) {
    auto s = engine::ParseInputScript(
        "# open the class panel\n"
        "\n"
        "10 down 360 640\r\n"
        "  11 move 370.5 650\n"
        "12\tup 370.5 650\n"
        "   # indented comment\n"
        "30 key escape");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].frame, 10);
    EXPECT_EQ(s.events[0].event.kind, InputKind::PointerDown);
    EXPECT_EQ(s.events[0].event.x, 360.0f);
    EXPECT_EQ(s.events[0].event.y, 640.0f);
    EXPECT_EQ(s.events[1].event.kind, InputKind::PointerMove);
    EXPECT_EQ(s.events[1].event.x, 370.5f);
    EXPECT_EQ(s.events[2].event.kind, InputKind::PointerUp);
    EXPECT_EQ(s.events[3].frame, 30);
    EXPECT_EQ(s.events[3].event.kind, InputKind::Key);
    EXPECT_EQ(s.events[3].event.key, engine::Key::Back);
}

struct BadLine {
    const char* name;
    std::string text;
    int line;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, ReportsTheFirstBadLine) {
    auto s = engine::ParseInputScript(GetParam().text);
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(s.errorLine, GetParam().line);
    EXPECT_TRUE(s.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(BadLine{"unknownKind", "1 down 1 2\n2 tap 3 4\n", 2}, BadLine{"missingY", "# c\n\n5 down 10\n", 3},
                      BadLine{"extraWord", "5 up 1 2 3", 1}, BadLine{"frameZero", "0 down 1 2", 1},
                      BadLine{"negativeFrame", "-3 down 1 2", 1}, BadLine{"frameNotNumber", "x down 1 2", 1},
                      BadLine{"badNumber", "1 down 1,5 2", 1}, BadLine{"otherKey", "1 key space", 1},
                      BadLine{"frameOnly", "1 move 1 1\n7", 2}, BadLine{"firstOfTwo", "1 down a b\n2 zap", 1}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return std::string(i.param.name); });

TEST(InputScriptTest, UnreadableFileIsAnError) {
    auto s = engine::LoadInputScript("/nonexistent/ef-input.txt");
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(s.errorLine, 0);
}

}  // namespace
