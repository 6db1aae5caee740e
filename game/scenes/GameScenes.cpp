/*
 * Connects the game's scenes and services to the engine, and builds the sound player that scenes
 * can share. Registration first fills the function hooks that lower layers call through, then
 * names the three scene builders for the scene manager. The sound player is a child object
 * carrying its own audio sources.
 */
#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/progression/ProgressionCalls.h"
#include "game/scenes/BattleFieldAhead.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/StateSeams.h"
#include "game/state/V_SoundManager.h"

void RegisterGameScenes() {
    // The ground's calls up, wired before any scene can wake a Z_Database.
    StateSeams::StartGameServices = &Z_GPGSManager::StartGameServicesClient;
    // A camera without a Z_GPGSManager loads nothing here, and that is no error.
    StateSeams::LoadProgress = [](engine::GameObject* camera) {
        if (auto* saves = camera->GetComponent<Z_GPGSManager>()) saves->LoadLocalData();
    };
    ProgressionCalls::OnBattleFieldFade = &PrepareBattleFieldHeap;
    engine::SceneManager::Register("A_Loading", 0, BuildLoadingScene);
    engine::SceneManager::Register("A_MainMenu", 1, BuildMainMenuScene);
    engine::SceneManager::Register("C_BattleField", 2, BuildBattleFieldScene);
}

V_SoundManager* AddSoundPlayer(engine::GameObject* host) {
    engine::GameObject* go = engine::CreateObject("SoundManager", &host->transform());
    auto* player = go->AddComponent<V_SoundManager>();
    // Each call adds a further AudioSource to the same object, so the sounds can overlap. Just the
    // music and the loop effect repeat.
    auto source = [go](bool loop) {
        auto* s = go->AddComponent<engine::AudioSource>();
        s->setLoop(loop);
        return s;
    };
    player->Audio_BGM = source(true);
    player->Audio_Effect01 = source(false);
    player->Audio_Effect02 = source(false);
    player->Audio_Effect03 = source(false);
    player->Audio_Effect04 = source(false);
    player->Audio_Effect05 = source(false);
    player->Audio_Effect06 = source(false);
    player->Audio_Effect07 = source(false);
    player->Audio_EffectLoop = source(true);
    return player;
}
