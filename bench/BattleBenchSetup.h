#pragma once

#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Device.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"

// A headless engine over the shipped tables (English) and a fresh run in `area`, as the menu
// leaves it before a battle, seeded alike for every benchmark. The caller may add to the run
// (learned abilities, equipment) before it enters the battle scene.
inline void StartHeadlessRun(engine::HeadlessBackend& backend, int area) {
    engine::Engine::Reset();
    engine::Engine::SetBackend(&backend);
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::Audio::UseRecordingSink();
    RegisterGameScenes();
    engine::Random::Seed(2026);
    Z_Database::Game_SystemLanguage = 2;
    LoadGameTables(2);
    Z_Database::ResetRunInformation();
    Z_Database::Game_AreaID = area;
    Z_Database::Game_IsStartBattle = true;
    Z_Database::Game_IsLoadAutoSave = false;
}

// Loads the battle scene, runs the frame in which its controller sets up, and returns the controller.
inline C_Battle_Manager* EnterBattleScene() {
    engine::SceneManager::LoadSceneNow("C_BattleField");
    engine::Engine::RunFrame();
    return engine::SceneManager::Active().Find("Main Camera")->GetComponent<C_Battle_Manager>();
}
