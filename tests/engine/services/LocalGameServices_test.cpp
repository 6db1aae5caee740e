#include "engine/services/LocalGameServices.h"

#include "engine/io/Device.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

class LocalGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Device::SetPersistentDataPath(data.path()); }
    void TearDown() override { engine::Device::SetPersistentDataPath({}); }
    TempFolder data;
};

TEST_F(LocalGameServicesTest, StartsWithItsConfigurationInAFolderBesideTheProgressFiles) {
    engine::LocalGameServices client;
    EXPECT_FALSE(client.IsInitialized());
    engine::GameServicesConfig config;
    config.enableSavedGames = true;
    client.Initialize(config);
    client.SetDebugLogEnabled(false);

    EXPECT_TRUE(client.IsInitialized());
    EXPECT_TRUE(client.config().enableSavedGames);
    EXPECT_FALSE(client.debugLogEnabled());
    EXPECT_EQ(client.folder(), data.path() / "GameServices");
    EXPECT_TRUE(std::filesystem::is_directory(client.folder()));
    EXPECT_FALSE(client.IsAuthenticated());
}

// Until sign-in and the rest arrive, every request is answered "unavailable", and like every
// answer it comes from a later Pump, never from inside the call.
TEST_F(LocalGameServicesTest, RequestsAreAnsweredOnALaterPump) {
    engine::LocalGameServices client;
    client.Initialize({});
    std::vector<engine::ServiceStatus> answers;
    auto record = [&answers](engine::ServiceStatus s) { answers.push_back(s); };

    client.Authenticate(true, record);
    client.ReportScore(754, "area1", record);
    client.OpenSavedGame("CloudData_Base", engine::ConflictPolicy::LongestPlaytime,
                         [&answers](engine::ServiceStatus s, const engine::SavedGame& game) {
                             EXPECT_EQ(game.name, "CloudData_Base");
                             answers.push_back(s);
                         });
    EXPECT_TRUE(answers.empty());

    client.Pump();
    ASSERT_EQ(answers.size(), 3u);
    for (auto s : answers) EXPECT_EQ(s, engine::ServiceStatus::Unavailable);

    // An answer that asks again is answered on the next pump, not the same one.
    answers.clear();
    client.Authenticate(false, [&](engine::ServiceStatus s) {
        answers.push_back(s);
        client.ShowLeaderboard("area2", record);
    });
    client.Pump();
    EXPECT_EQ(answers.size(), 1u);
    client.Pump();
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
