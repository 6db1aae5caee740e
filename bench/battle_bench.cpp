#include "bench/BattleBenchSetup.h"
#include "tests/support/TempFolder.h"

#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Heap allocations made inside the timed frames: a steady frame should make none.
bool g_countAllocations = false;
std::int64_t g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (g_countAllocations) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using BM = C_Battle_Manager;

// Puts a body of the pool around the player at distance `ring`, as a spawner would.
void Place(BM::Pool& pool, int id, float angle, float ring) {
    engine::GameObject* body = BM::TakeFromPool(pool);
    BM::List_BattleUnitEnemy.push_back(body->nameInt() - 10000);
    body->transform().setLocalPosition({ring * std::cos(angle), ring * std::sin(angle), 10.0f});
    BM::EnemyOfName(*body)->Start_Unit(id, 0.0f, 0.0f);
}

// One headless battle frame of area 1 with both enemy rosters at the spawners' caps (150 regular
// and 5 special bodies left idle), the void zones laid, everyone walking at the unit and pushing
// and touching it and each other.
void BM_BattleFrame_FullLoad(benchmark::State& state) {
    TempFolder data;
    engine::HeadlessBackend backend;
    engine::Engine::Reset();
    engine::Engine::SetBackend(&backend);
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::Device::SetPersistentDataPath(data.path());
    engine::Audio::UseRecordingSink();
    engine::Random::Seed(7);
    Z_Database::Game_SystemLanguage = 2;
    LoadGameTables(2);
    Z_Database::ResetRunInformation();
    Z_Database::Game_AreaID = 1;
    Z_Database::Game_IsStartBattle = true;
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow("C_BattleField");
    engine::Engine::RunFrame();
    // The frame the field is built in: every body home, the pools' sizes are their caps.
    const std::size_t specialCap = BM::List_BattleUnitEnemySpecial_Empty.size();
    const std::size_t zoneCap = BM::List_BattleUnitEnemyVoid_Empty.size();
    for (int f = 1; f < 90; ++f) engine::Engine::RunFrame();  // past the opening: the spawners run

    const int ids[3] = {12, 13, 14};
    for (int k = 0; BM::List_BattleUnitEnemy_Empty.size() > 150; ++k)
        Place(BM::List_BattleUnitEnemy_Empty, ids[k % 3], 0.017f * static_cast<float>(k), 3.0f + 0.01f * static_cast<float>(k));
    for (int k = 0; BM::List_BattleUnitEnemySpecial_Empty.size() > 5; ++k)
        Place(BM::List_BattleUnitEnemySpecial_Empty, 25, 0.07f * static_cast<float>(k), 7.0f);
    for (int k = 0; !BM::List_BattleUnitEnemyVoid_Empty.empty(); ++k) {
        engine::GameObject* zone = BM::TakeFromPool(BM::List_BattleUnitEnemyVoid_Empty);
        zone->transform().setLocalPosition({-6.0f + static_cast<float>(k), 4.0f, 12.2f + 0.0001f * static_cast<float>(k)});
        zone->GetComponent<C_Battle_EnemyUnitVoid>()->Start_Unit();
    }
    // The unit's attacks thin the crowd: the regular spawner refills at its fastest, and the unit
    // is kept from dying so the run goes on.
    auto* bm = engine::SceneManager::Active().Find("Main Camera")->GetComponent<BM>();
    bm->EnemyCreateDelay = 0.02f;
    HoldOffChoices(*bm->Script_AllyUnit);
    for (int f = 0; f < 60; ++f) {  // let the crowd reach the unit
        C_Battle_AllyUnit::IsDivine = true;
        engine::Engine::RunFrame();
    }

    g_allocations = 0;
    BattleAdvance advance;
    LiveCount special, zones;
    for (auto _ : state) {
        C_Battle_AllyUnit::IsDivine = true;
        g_countAllocations = true;
        engine::Engine::RunFrame();
        g_countAllocations = false;
        advance.Frame();
        special.Add(static_cast<double>(specialCap - std::min(specialCap, BM::List_BattleUnitEnemySpecial_Empty.size())));
        zones.Add(static_cast<double>(zoneCap - std::min(zoneCap, BM::List_BattleUnitEnemyVoid_Empty.size())));
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(state.iterations());
    state.counters["special_enemies"] = special.Mean();
    state.counters["void_zones"] = zones.Mean();
    advance.Report(state);
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
}
BENCHMARK(BM_BattleFrame_FullLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
