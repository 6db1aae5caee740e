#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/io/Device.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"

// The real game scenes over the build's asset folder, with a fresh data folder and the state of
// a process that has just started.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetGameStatics();
        engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
        engine::Device::SetPersistentDataPath(data.path());
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Audio::UseRecordingSink();
        RegisterGameScenes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // A save still on its way lands in this test's folder, before the folder goes.
        SaveFiles::FinishDeferredWrites();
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
