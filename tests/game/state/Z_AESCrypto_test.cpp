#include "game/state/Z_AESCrypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Z_AESCryptoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Z_AESCrypto::SetPassword(Z_AESCrypto::kDefaultPassword)); }
    void TearDown() override { Z_AESCrypto::SetPassword(Z_AESCrypto::kDefaultPassword); }
};

TEST_F(Z_AESCryptoTest, KeyIsTheFirstSixteenCharacters) {
    EXPECT_EQ(Z_AESCrypto::KEY, "k7p2m9q4w8n3x6v1");
}

// Key and IV are both the bytes of "k7p2m9q4w8n3x6v1". Computed with
//   K=$(printf 'k7p2m9q4w8n3x6v1' | xxd -p)
//   printf '<plain>' | openssl enc -aes-128-cbc -K $K -iv $K -base64 -A
TEST_F(Z_AESCryptoTest, MatchesOpensslWithTheDerivedKey) {
    struct Vector {
        const char* plain;
        const char* base64;
    };
    const Vector vectors[] = {
        {R"(["754","12","0"])", "Z9QczxLT6gi3nZ+TycHIuGHFVSHFkqRqVeZl9lqGCac="},
        {R"(["분","a"])", "H9QmoCHJ5nQS3QkkE0Fqnw=="},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(Z_AESCrypto::AESEncrypt128(v.plain), v.base64);
        EXPECT_EQ(Z_AESCrypto::AESDecrypt128(v.base64), v.plain);
    }
}

TEST_F(Z_AESCryptoTest, RoundTripsUnderAnotherPassphraseOnly) {
    const std::string plain = R"(["True","False","False","False","False","0","0","1","False","0","1"])";
    const std::string underDefault = *Z_AESCrypto::AESEncrypt128(plain);

    ASSERT_TRUE(Z_AESCrypto::SetPassword("zyxwvutsrqponmlkjihgfedcba0123"));
    EXPECT_EQ(Z_AESCrypto::KEY, "zyxwvutsrqponmlk");
    const std::string underOther = *Z_AESCrypto::AESEncrypt128(plain);
    EXPECT_NE(underOther, underDefault);
    EXPECT_EQ(Z_AESCrypto::AESDecrypt128(underOther), plain);
    auto crossed = Z_AESCrypto::AESDecrypt128(underDefault);
    EXPECT_TRUE(!crossed.has_value() || *crossed != plain);
}

TEST_F(Z_AESCryptoTest, UnusablePassphraseIsRefusedAndTheOldOneKept) {
    for (const char* bad : {"", "short", "fifteen-chars-x", "분노분노분노분노분노분노분노분노"}) {
        EXPECT_FALSE(Z_AESCrypto::SetPassword(bad)) << bad;
        EXPECT_EQ(Z_AESCrypto::PASSWORD, Z_AESCrypto::kDefaultPassword);
        EXPECT_EQ(Z_AESCrypto::KEY, "k7p2m9q4w8n3x6v1");
    }
    EXPECT_EQ(Z_AESCrypto::AESEncrypt128(R"(["754","12","0"])"), "Z9QczxLT6gi3nZ+TycHIuGHFVSHFkqRqVeZl9lqGCac=");
}

// Exactly sixteen characters are the whole key; fifteen are one short.
TEST_F(Z_AESCryptoTest, SixteenCharactersAreEnough) {
    ASSERT_TRUE(Z_AESCrypto::SetPassword("sixteen-chars-ok"));
    EXPECT_EQ(Z_AESCrypto::KEY, "sixteen-chars-ok");
    EXPECT_EQ(Z_AESCrypto::PASSWORD, "sixteen-chars-ok");
    const std::string plain = R"(["1","2"])";
    EXPECT_EQ(Z_AESCrypto::AESDecrypt128(*Z_AESCrypto::AESEncrypt128(plain)), plain);
    EXPECT_FALSE(Z_AESCrypto::SetPassword("sixteen-chars-o"));
    EXPECT_EQ(Z_AESCrypto::KEY, "sixteen-chars-ok");
}

TEST_F(Z_AESCryptoTest, DamagedTextFailsCleanly) {
    const std::string good = "Z9QczxLT6gi3nZ+TycHIuGHFVSHFkqRqVeZl9lqGCac=";
    // The last case is the first cipher block alone: it deciphers to text with no valid fill.
    for (const std::string& bad : {std::string(), std::string("[\"754\"]"), std::string("not base64 at all!"),
                                   good.substr(0, good.size() - 4), std::string("QUJD"),
                                   good.substr(0, 22) + "=="}) {
        EXPECT_FALSE(Z_AESCrypto::AESDecrypt128(bad).has_value()) << bad;
    }
    // The file's trailing newline from a hand edit does not break it.
    EXPECT_EQ(Z_AESCrypto::AESDecrypt128(good + "\n"), R"(["754","12","0"])");
}

}  // namespace
