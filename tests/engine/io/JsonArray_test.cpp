/*
 * Checks writing flat lists of strings, ints, booleans and doubles as compact JSON arrays and
 * reading them back. The readers return an optional list: the whole text must be one array whose
 * elements all have the wanted type, or there is no result at all. An empty array is a success
 * with an empty list, which keeps it apart from a failure.
 */
#include "engine/io/JsonArray.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(JsonArray, WritesCompactBytes) {
    EXPECT_EQ(engine::WriteJsonStrings(std::vector<std::string>{"754", "12", "0"}), R"(["754","12","0"])");
    EXPECT_EQ(engine::WriteJsonInts(std::array<int, 3>{41, 42, -57}), "[41,42,-57]");
    EXPECT_EQ(engine::WriteJsonBools(std::vector<bool>{false, true, true}), "[false,true,true]");
    EXPECT_EQ(engine::WriteJsonDoubles(std::vector<double>{0.0, 2.5, 754.0, -1e-7}), "[0,2.5,754,-1e-07]");
    // Float elements are written as doubles, so 0.1f shows the digits of its widened value, not
    // 0.1.
    EXPECT_EQ(engine::WriteJsonDoubles(std::vector<float>{0.1f}), "[0.10000000149011612]");
    EXPECT_EQ(engine::WriteJsonInts(std::vector<int>{}), "[]");
    EXPECT_EQ(engine::WriteJsonStrings(std::vector<std::string>{"QBRNTLE"}), R"(["QBRNTLE"])");
}

TEST(JsonArray, EscapesStringsAndKeepsUtf8) {
    const std::vector<std::string> texts = {"say \"hi\"", "a\\b", "line\nbreak\t", std::string("\x01", 1), "분노 ●"};
    const std::string json = engine::WriteJsonStrings(texts);
    EXPECT_EQ(json, "[\"say \\\"hi\\\"\",\"a\\\\b\",\"line\\nbreak\\t\",\"\\u0001\",\"분노 ●\"]");
    auto back = engine::ReadJsonStrings(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, texts);
}

TEST(JsonArray, RoundTripsEveryKind) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    EXPECT_EQ(engine::ReadJsonInts(engine::WriteJsonInts(ints)), ints);

    const std::vector<bool> bools = {true, false, false, true};
    EXPECT_EQ(engine::ReadJsonBools(engine::WriteJsonBools(bools)), bools);

    std::vector<double> doubles;
    // Each float widens to double without loss, so the lists can be compared exactly, the
    // subnormal 1e-40f included.
    for (float f : {0.0f, 0.1f, 1.0f / 3.0f, 754.0f, -12.75f, 3.4e38f, 1e-40f}) doubles.push_back(f);
    doubles.push_back(std::numeric_limits<double>::infinity());
    doubles.push_back(-std::numeric_limits<double>::infinity());
    const std::string json = engine::WriteJsonDoubles(doubles);
    auto back = engine::ReadJsonDoubles(json);
    ASSERT_TRUE(back.has_value()) << json;
    EXPECT_EQ(*back, doubles);

    // NaN never equals itself, so it cannot join the list compared above.
    auto nan = engine::ReadJsonDoubles(engine::WriteJsonDoubles(std::vector<double>{std::nan("")}));
    ASSERT_TRUE(nan.has_value());
    ASSERT_EQ(nan->size(), 1u);
    EXPECT_TRUE(std::isnan((*nan)[0]));
}

TEST(JsonArray, ReadsAnyDecimalFormAndSpacing) {
    EXPECT_EQ(engine::ReadJsonDoubles(" [ 1 , 2.50, 3e2,-0.125E1 ]\n"), (std::vector<double>{1, 2.5, 300, -1.25}));
    // An int may be written with a fraction or exponent if its value is whole: 7.0 and 7e0 both
    // give 7, while 1.5 is refused below.
    EXPECT_EQ(engine::ReadJsonInts("[7.0, 7e0, -3]"), (std::vector<int>{7, 7, -3}));
    EXPECT_EQ(engine::ReadJsonStrings("[]"), std::vector<std::string>{});
}

TEST(JsonArray, MalformedOrMistypedTextFails) {
    // The two long numbers lie one outside the int range on either side and must fail, not wrap or
    // clamp.
    for (const char* bad : {"", "[", "[1,2", "[1,,2]", "[1,2,]", "{\"a\":1}", "7", "\"x\"", "null", "[1] 2",
                            "[1.5]", "[\"1\"]", "[true]", "[null]", "[2147483648]", "[-2147483649]", "[[1]]",
                            "\x9A\x3F\x01 garbage"}) {
        EXPECT_FALSE(engine::ReadJsonInts(bad).has_value()) << bad;
    }
    // One wrong element fails the whole array, with no partial list. The byte 0xFF cannot occur in
    // UTF-8.
    for (const char* bad : {"[1]", "[\"a\",2]", "[\"unterminated]", "[\"\xFF\"]", "[\"a\"]x"}) {
        EXPECT_FALSE(engine::ReadJsonStrings(bad).has_value()) << bad;
    }
    for (const char* bad : {"[0]", "[\"true\"]", "[True]"}) {
        EXPECT_FALSE(engine::ReadJsonBools(bad).has_value()) << bad;
    }
    // A bare NaN is refused although a written NaN reads back, so the writer must use another form
    // for it.
    for (const char* bad : {"[\"1.5\"]", "[true]", "[1,null]", "[NaN]"}) {
        EXPECT_FALSE(engine::ReadJsonDoubles(bad).has_value()) << bad;
    }
}

TEST(JsonArray, UsesAPointWhateverTheLocale) {
    CommaLocale comma;
    // A decimal comma would be worse than a misprint here: 1.5 written as 1,5 would read back as
    // two elements.
    EXPECT_EQ(engine::WriteJsonDoubles(std::vector<double>{1.5, 1000.25}), "[1.5,1000.25]");
    EXPECT_EQ(engine::WriteJsonInts(std::vector<int>{1234567}), "[1234567]");
    EXPECT_EQ(engine::ReadJsonDoubles("[1.5,1000.25]"), (std::vector<double>{1.5, 1000.25}));
}

}  // namespace
