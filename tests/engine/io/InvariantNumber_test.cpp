/*
 * Checks that numbers and booleans become text and return in one fixed notation, with a decimal
 * point whatever the locale. The formatters return text. The parsers return an optional that is
 * empty when the input does not fit as a whole, so comparing it with a plain value also fails when
 * nothing was parsed.
 */
#include "engine/io/InvariantNumber.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {

TEST(InvariantNumber, FormatsShortestRoundTrip) {
    EXPECT_EQ(engine::FormatFloat(754.0f), "754");
    EXPECT_EQ(engine::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(engine::FormatFloat(-2.5f), "-2.5");
    // Widening 0.1f keeps the float's rounding error, and the double needs 17 digits to be told
    // from its neighbours.
    EXPECT_EQ(engine::FormatDouble(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(engine::FormatDouble(1e21), "1e+21");
    EXPECT_EQ(engine::FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(engine::FormatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(engine::FormatDouble(std::nan("")), "NaN");
    EXPECT_EQ(engine::FormatInt(-2147483648LL), "-2147483648");
    EXPECT_EQ(engine::FormatBool(true), "True");
    EXPECT_EQ(engine::FormatBool(false), "False");

    // The comparison is exact, from the smallest subnormal to the largest finite float, so one
    // digit too few would show.
    for (float v : {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-30f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min()}) {
        EXPECT_EQ(engine::ParseFloat(engine::FormatFloat(v)), v);
    }
}

TEST(InvariantNumber, GeneralFormatKeepsAtMostTheGivenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // At seven significant digits 1234567 still fits, while 12345678 rounds to 1.234568 with an
    // exponent. Small values switch at exponent -5: 0.0001 stays plain, 0.00001 becomes 1e-05.
    const Case cases[] = {
        {754.0, "754"},
        {1.0 / 3.0, "0.3333333"},
        {1234567.0, "1234567"},
        {12345678.0, "1.234568e+07"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {static_cast<double>(0.1f), "0.1"},
        {-0.5, "-0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FormatGeneral(c.value, 7), c.text) << c.value;
}

TEST(InvariantNumber, ParsesTheInvariantFormsAndNothingElse) {
    EXPECT_EQ(engine::ParseInt(" 42 "), 42);
    EXPECT_EQ(engine::ParseInt("+7"), 7);
    EXPECT_EQ(engine::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(engine::ParseFloat(" -2.5e3\n"), -2500.0f);
    EXPECT_EQ(engine::ParseDouble(".5"), 0.5);
    EXPECT_EQ(engine::ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*engine::ParseFloat("NaN")));
    EXPECT_EQ(engine::ParseBool("True"), true);
    EXPECT_EQ(engine::ParseBool(" FALSE "), false);
    EXPECT_EQ(engine::ParseBool("tRuE"), true);

    // 2147483648 is one above the largest int and must fail, not wrap. Spaces may surround a
    // number but not split it.
    for (const char* bad : {"", " ", "2147483648", "12a", "1.5", "+-1", "--1", "0x10", "1 2"}) {
        EXPECT_FALSE(engine::ParseInt(bad).has_value()) << bad;
    }
    // 1e400 exceeds even a double and must give no value rather than infinity.
    for (const char* bad : {"", "1,5", "1.5.2", "e5", "0x1p3", "1e400", "+-1", "abc"}) {
        EXPECT_FALSE(engine::ParseFloat(bad).has_value()) << bad;
    }
    for (const char* bad : {"", "1", "yes", "Truee", "T"}) {
        EXPECT_FALSE(engine::ParseBool(bad).has_value()) << bad;
    }
}

TEST(InvariantNumber, IgnoresACommaDecimalLocale) {
    CommaLocale comma;
    // The locale really is in effect for locale-aware code.
    std::ostringstream stream;
    // A stream takes the global locale when constructed, so comma must exist first. Without the
    // asserts, the checks below could pass under a point locale and prove nothing.
    stream << 1.5;
    ASSERT_EQ(stream.str(), "1,5");
    // snprintf follows the C locale, which can differ from the one streams use.
    if (comma.CLocaleSet()) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        ASSERT_STREQ(buffer, "1,5");
    }

    EXPECT_EQ(engine::FormatFloat(1.5f), "1.5");
    EXPECT_EQ(engine::FormatDouble(1234.25), "1234.25");
    EXPECT_EQ(engine::FormatGeneral(0.25, 7), "0.25");
    EXPECT_EQ(engine::FormatInt(1234567), "1234567");
    EXPECT_EQ(engine::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(engine::ParseDouble("2.75"), 2.75);
    EXPECT_FALSE(engine::ParseFloat("1,5").has_value());
    EXPECT_EQ(engine::ParseInt("1234"), 1234);
}

}  // namespace
