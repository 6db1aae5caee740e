/*
 * Holds the Base64 encoder and decoder to fixed pairs in both directions, to a long round trip,
 * and to input that must be skipped over or refused with an empty optional.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    const char* bytes;
    const char* text;
};

// RFC 4648 section 10.
constexpr Vector kVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(engine::Base64Encode(v.bytes), v.text) << v.bytes;
        auto decoded = engine::Base64Decode(v.text);
        ASSERT_TRUE(decoded.has_value()) << v.text;
        EXPECT_EQ(*decoded, v.bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValueWithoutLineBreaks) {
    std::string bytes;
    for (int repeat = 0; repeat < 40; ++repeat) {
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    }
    std::string text = engine::Base64Encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Each started group of three bytes becomes four characters: 40 * 256 = 10240 bytes make 3414
    // groups and 13656 characters, the last group padded.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    auto decoded = engine::Base64Decode(text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes);
}

TEST(Base64, SkipsWhiteSpaceSuchAsATrailingNewline) {
    auto decoded = engine::Base64Decode(" Zm9v\r\nYmFy\n");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, "foobar");
}

TEST(Base64, RejectsDamagedText) {
    // These break different rules: a short last group, padding too early or after a full group,
    // and characters outside the alphabet. The last entry is four bytes long, so its length alone
    // cannot condemn it.
    for (const char* bad : {"Zm9", "Zm9vY", "Zm=v", "Z===", "====", "Zm9v!mFy", "Zm9-", "Zg=\x01", "Zm9vYmFy=",
                            "\xC3\xA9\xC3\xA9"}) {
        EXPECT_FALSE(engine::Base64Decode(bad).has_value()) << bad;
    }
}

}  // namespace
