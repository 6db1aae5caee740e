#include "engine/io/Aes128.h"

#include "engine/io/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const engine::AesKey128 kKey = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
const engine::AesKey128 kIv = {0x0f, 0x0e, 0x0d, 0x0c, 0x0b, 0x0a, 0x09, 0x08,
                               0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00};

struct Vector {
    const char* plain;
    const char* base64;
};

// Computed with
//   printf '<plain>' | openssl enc -aes-128-cbc -base64 -A
//       -K 000102030405060708090a0b0c0d0e0f -iv 0f0e0d0c0b0a09080706050403020100
// The empty text and a whole block show that PKCS#7 always adds a block of fill.
constexpr Vector kVectors[] = {
    {"Endless Field", "Pw6SBsrK7ol6xHa29vSVJw=="},
    {"", "793EJab6DF8l5EQJLrD1Aw=="},
    {"0123456789abcdef", "/xTb5AXMDuJNDeQSifD8mIaABU/JAWu/T0BnzSeCbNs="},
};

TEST(Aes128, MatchesOpensslCommandLine) {
    for (const Vector& v : kVectors) {
        auto cipher = engine::Aes128CbcEncrypt(v.plain, kKey, kIv);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(engine::Base64Encode(*cipher), v.base64) << v.plain;

        auto bytes = engine::Base64Decode(v.base64);
        ASSERT_TRUE(bytes.has_value());
        auto plain = engine::Aes128CbcDecrypt(*bytes, kKey, kIv);
        ASSERT_TRUE(plain.has_value()) << v.plain;
        EXPECT_EQ(*plain, v.plain);
    }
}

TEST(Aes128, RoundTripsBinaryAndLongInput) {
    std::string plain;
    for (int i = 0; i < 5000; ++i) plain.push_back(static_cast<char>(i * 7));
    plain.push_back('\0');
    for (size_t length : {size_t{1}, size_t{15}, size_t{16}, size_t{17}, plain.size()}) {
        std::string part = plain.substr(0, length);
        auto cipher = engine::Aes128CbcEncrypt(part, kKey, kIv);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size() % 16, 0u);
        EXPECT_GT(cipher->size(), part.size());
        auto back = engine::Aes128CbcDecrypt(*cipher, kKey, kIv);
        ASSERT_TRUE(back.has_value()) << length;
        EXPECT_EQ(*back, part);
    }
}

TEST(Aes128, DamagedCipherTextFailsCleanly) {
    const std::string plain = "[1,2,3,4,5,6,7,8,9,10,11,12]";
    const std::string cipher = *engine::Aes128CbcEncrypt(plain, kKey, kIv);

    EXPECT_FALSE(engine::Aes128CbcDecrypt("", kKey, kIv).has_value());
    EXPECT_FALSE(engine::Aes128CbcDecrypt(cipher.substr(0, cipher.size() - 1), kKey, kIv).has_value());
    EXPECT_FALSE(engine::Aes128CbcDecrypt(cipher + "x", kKey, kIv).has_value());

    // CBC lets a damaged previous block set the last plain block to anything: all zeros is
    // never valid PKCS#7 fill and must be refused, not handed back as text.
    const size_t fill = 16 - plain.size() % 16;
    const std::string padded = plain + std::string(fill, static_cast<char>(fill));
    ASSERT_EQ(padded.size(), cipher.size());
    std::string zeroTail = cipher;
    for (size_t i = 0; i < 16; ++i) zeroTail[zeroTail.size() - 32 + i] ^= padded[padded.size() - 16 + i];
    EXPECT_FALSE(engine::Aes128CbcDecrypt(zeroTail, kKey, kIv).has_value());

    engine::AesKey128 otherKey = kKey;
    otherKey[0] ^= 0x55;
    auto wrongKey = engine::Aes128CbcDecrypt(cipher, otherKey, kIv);
    EXPECT_TRUE(!wrongKey.has_value() || *wrongKey != plain);
}

}  // namespace
