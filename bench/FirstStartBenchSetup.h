#pragma once

#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/io/Device.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameStatics.h"

#include <filesystem>

// A first start of the game in English: an empty data folder, no picture decoded yet, the
// recording sound sink, every scene registered. The caller loads the first scene.
inline void PrepareFirstStart(engine::HeadlessBackend& backend, const std::filesystem::path& data) {
    // The last run's writes still in flight would meet the folder half removed.
    engine::FileWriteQueue::Wait();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Engine::Reset();
    engine::SpriteCache::Clear();
    ResetGameStatics();
    engine::Engine::SetBackend(&backend);
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::Device::SetPersistentDataPath(data);
    engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
    engine::Audio::UseRecordingSink();
    RegisterGameScenes();
}
