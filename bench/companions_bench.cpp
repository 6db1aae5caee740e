// One battle frame of a late run with every companion and aura at its highest form: ten spirits
// firing, twenty satellites on two rings, the fire ring, the hydra zone, and the passive
// artifacts that strike without killing outright (spring, spear, fairy wand, gravity orb), among
// 350 enemies that never fall. Until the all-spells frame exists this is the companions' share.
#include <benchmark/benchmark.h>

#include "bench/BattleBenchSetup.h"
#include "tests/support/TempFolder.h"

#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Device.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>
#include <cstddef>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

constexpr int kEnemies = 350;

void BM_BattleFrame_Companions(benchmark::State& state) {
    TempFolder data;
    engine::HeadlessBackend backend;
    StartHeadlessRun(backend, 1, data.path());
    BM* bm = EnterBattleScene();
    bm->StopAllRoutines();
    AU* unit = bm->Script_AllyUnit;
    HoldOffChoices(*unit);
    // The opening that would show the unit is stopped with the rest of the controller.
    bm->Obj_UnitAlly->SetActive(true);
    DB::ResetAllyUnitVars();
    DB::List_AllyAbilityLearn = {41, 1};

    for (int k = 0; k < kEnemies; ++k) {
        engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemy_Empty);
        BM::List_BattleUnitEnemy.push_back(body->nameInt() - 10000);
        const float a = static_cast<float>(k) * 0.618034f * 6.2831853f;
        const float r = 1.5f + 8.5f * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(kEnemies));
        body->transform().setLocalPosition({r * std::cos(a), r * std::sin(a), 10.0f});
        C_Battle_EnemyUnit* e = BM::EnemyOfName(*body);
        e->Start_Unit(11 + k % 6, 0.0f, 0.0f);
        e->UnitApply_MoveSpeed = 0.0f;
    }

    const bool companions = state.range(0) != 0;
    if (companions) {
        DB::List_AllyAbilityLearn = {41, 1, 3, 4, 8, 393, 427};
        DB::AllyUnitVar_Spirit_P = 1.0f;
        DB::AllyUnitVar_SpiritNum = 10.0f - unit->UnitBase_SpiritNum;
        DB::AllyUnitVar_Satellite_P = 1.0f;
        DB::AllyUnitVar_SatelliteNum = 10.0f - unit->UnitBase_SatelliteNum;
        DB::AllyUnitVar_ElectricZone_P = 1.0f;
        DB::AllyUnitVar_HydraHpRatio = -1.0f;
        DB::AllyUnitVar_SpringCooldown = 300.0f;
        DB::AllyUnitVar_GaebolgCooldown = 100.0f;
        DB::AllyUnitVar_FairyWandCooldown = 30.0f;
        DB::AllyUnitVar_GravityOrbCooldown = 200.0f;
    }
    unit->StartInformation_A();
    unit->StopRoutine("Unit_DistanceAttack");
    auto keepAlive = [] {
        AU::IsDivine = true;
        for (int slot : BM::List_BattleUnitEnemy)
            if (C_Battle_EnemyUnit* e = BM::EnemyAtSlot(slot)) e->Unit_Hp = 1e9f;
    };
    for (int f = 0; f < 180; ++f) {
        keepAlive();
        engine::Engine::RunFrame();
    }
    LiveCount spiritBullets, smoke, contacts;
    BattleAdvance advance;
    for (auto _ : state) {
        keepAlive();
        engine::Engine::RunFrame();
        advance.Frame();
        spiritBullets.Add(static_cast<double>(250 - BM::List_SpiritBullet_Empty.size()));
        smoke.Add(static_cast<double>(1100 - BM::List_BulletSmoke_Empty.size()));
        contacts.Add(static_cast<double>(engine::SceneManager::Active().physics().contactCount()));
    }
    state.counters["spirit bullets"] = spiritBullets.Mean();
    state.counters["smoke"] = smoke.Mean();
    state.counters["contacts"] = contacts.Mean();
    state.counters["spirits"] = static_cast<double>(unit->UnitApply_SpiritNum);
    state.counters["satellites"] = static_cast<double>(unit->UnitApply_SatelliteNum);
    advance.Report(state);
    engine::SceneManager::Shutdown();
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
}

}  // namespace

// 1: every companion and aura; 0: the same field without them.
BENCHMARK(BM_BattleFrame_Companions)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
