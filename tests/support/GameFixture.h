#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/io/Device.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Z_Database.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

// The real game scenes over the build's asset folder, with a fresh data folder and the state of
// a process that has just started.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
        engine::Device::SetPersistentDataPath(data.path());
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Audio::UseRecordingSink();
        RegisterGameScenes();
        Z_Database::Game_IsStart = false;
        Z_Database::Game_IsPassword.clear();
        Z_Database::Game_SystemLanguage = 0;
        Z_Database::Scene_Present.clear();
        Z_Database::Scene_PresentAdd.clear();
        Z_Database::Scene_Past.clear();
        Z_Database::Scene_PastAdd.clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Device::SetSystemLanguage(std::nullopt);
        engine::Device::SetPersistentDataPath({});
    }
    // Runs frames until the active scene is `name` or `maxFrames` have run; true when reached.
    bool RunUntilScene(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (engine::SceneManager::ActiveName() == name) return true;
            engine::Engine::RunFrame();
        }
        return engine::SceneManager::ActiveName() == name;
    }

    TempFolder data;
};
