/*
 * Checks the scripted client with which a test decides when and how each request is answered.
 * Requests wait until the test resolves or fails them, and a pump then delivers the answer. The
 * conflict cases store two versions of one saved game, open it under a policy and read back which
 * version won.
 */
#include "engine/services/ScriptedGameServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::ConflictPolicy;
using engine::ScriptedGameServices;
using engine::ServiceStatus;
using Kind = ScriptedGameServices::Kind;

// The test tool must itself keep the rule it checks the game against: no answer inside a call.
TEST(ScriptedGameServices, AnswersOnlyOnThePumpAfterTheTestSaysSo) {
    ScriptedGameServices client;
    std::optional<ServiceStatus> answer;
    client.Authenticate(false, [&](ServiceStatus s) { answer = s; });
    EXPECT_EQ(client.Waiting(Kind::SignIn), 1);
    client.Pump();
    EXPECT_FALSE(answer);
    // Fail returns true because a sign-in was waiting, but it only settles the outcome; the
    // callback runs on the next pump.
    ASSERT_TRUE(client.Fail(Kind::SignIn, ServiceStatus::Canceled));
    EXPECT_FALSE(answer);
    client.Pump();
    EXPECT_EQ(answer, ServiceStatus::Canceled);
    EXPECT_FALSE(client.IsAuthenticated());
    EXPECT_FALSE(client.Resolve(Kind::SignIn)) << "nothing waits";
}

struct OpenCase {
    const char* name;
    ConflictPolicy policy;
    double storedPlayed;
    double otherPlayed;
    const char* read;
};

class ScriptedConflict : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ScriptedConflict, TheOpenSettlesItByThePolicy) {
    const OpenCase& c = GetParam();
    ScriptedGameServices client;
    client.SetStored("CloudData_Base", {{'s'}, c.storedPlayed, "here"});
    client.SetConflictingVersion("CloudData_Base", {{'o'}, c.otherPlayed, "there"});
    engine::SavedGame opened;
    client.OpenSavedGame("CloudData_Base", c.policy, [&](ServiceStatus, const engine::SavedGame& g) { opened = g; });
    std::string bytes;
    // The read takes `opened` as its argument, so the open has to be answered before the read is
    // asked.
    client.ResolveAll();
    client.ReadSavedGame(opened, [&](ServiceStatus, const std::vector<std::uint8_t>& d) { bytes.assign(d.begin(), d.end()); });
    client.ResolveAll();
    EXPECT_EQ(bytes, c.read);
    // c.read is a plain char pointer; building a std::string compares the text and not the
    // addresses.
    EXPECT_EQ(opened.totalPlayTimeSeconds, c.read == std::string("s") ? c.storedPlayed : c.otherPlayed);
}

INSTANTIATE_TEST_SUITE_P(Policies, ScriptedConflict,
                         ::testing::Values(OpenCase{"LongestKeepsOurs", ConflictPolicy::LongestPlaytime, 500.0, 100.0, "s"},
                                           OpenCase{"LongestTakesTheOther", ConflictPolicy::LongestPlaytime, 100.0, 500.0, "o"},
                                           OpenCase{"MostRecentTakesTheOther", ConflictPolicy::MostRecentlySaved, 500.0, 100.0, "o"}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

}  // namespace
