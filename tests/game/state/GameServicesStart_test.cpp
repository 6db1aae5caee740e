/*
 * Starts the game services client once with none active and once with one already active, and
 * checks that both end up with saved games on and debug logging off.
 */
#include "game/services/Z_GPGSManager.h"

#include "engine/io/Device.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class GameServicesStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetPersistentDataPath(data.path());
        // Clears a client another test may have left active, since the start keeps one that it
        // finds.
        engine::GameServices::Activate(nullptr);
    }
    void TearDown() override {
        engine::GameServices::Activate(nullptr);
        engine::Device::SetPersistentDataPath({});
    }
    TempFolder data;
};

TEST_F(GameServicesStartTest, FirstStartActivatesAClientWithSavedGamesAndNoDebugLog) {
    Z_GPGSManager::StartGameServicesClient();
    engine::GameServicesClient* client = engine::GameServices::Active();
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->IsInitialized());
    EXPECT_TRUE(client->config().enableSavedGames);
    EXPECT_FALSE(client->debugLogEnabled());
    // Starting the client does not sign the player in.
    EXPECT_FALSE(client->IsAuthenticated());
}

TEST_F(GameServicesStartTest, AClientAlreadyActiveIsKeptAndConfiguredAlike) {
    engine::LocalGameServices own(data.path() / "own");
    engine::GameServices::Activate(&own);
    Z_GPGSManager::StartGameServicesClient();
    // The same object has to stay active; the start changes its settings instead of replacing it.
    EXPECT_EQ(engine::GameServices::Active(), &own);
    EXPECT_TRUE(own.config().enableSavedGames);
    EXPECT_FALSE(own.debugLogEnabled());
}

}  // namespace
