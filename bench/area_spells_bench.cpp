// One battle frame with every area spell learned and casting by itself at its own periods:
// ice nova, tsunami, meteor, ghost form, incinerate, blizzard, magic circle and lava field, with
// 350 enemies crowding the unit. The frames are averaged over many casts. Goal: at most 2 ms.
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
#include "game/progression/V_Ability_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

constexpr int kEnemies = 350;

// The learned spells (ability id, levels), each at five levels; with the argument 1 also one
// trait variant of each that has them (chain nova, maelstrom, volcano, trident flame, eternal
// winter), the variants that put the most objects on the field.
constexpr std::pair<int, int> kAreaSpells[] = {{2, 5}, {9, 5}, {10, 5}, {11, 5}, {15, 5}, {17, 5}, {19, 5}, {20, 5}};
constexpr int kTraits[] = {372, 437, 446, 493, 507};

std::size_t Out(const BM::Pool& pool, std::size_t capacity) { return capacity > pool.size() ? capacity - pool.size() : 0; }

void BM_BattleFrame_AreaSpells(benchmark::State& state) {
    TempFolder data;
    engine::HeadlessBackend backend;
    StartHeadlessRun(backend, 1, data.path());
    BM* bm = EnterBattleScene();
    engine::GameObject* cam = bm->gameObject();
    // The load is placed by hand: no spawners, clock or escalation, and the unit never falls.
    bm->StopAllRoutines();
    AU* unit = bm->Script_AllyUnit;

    DB::List_AllyAbilityLearn = {41};
    for (auto [id, levels] : kAreaSpells)
        for (int k = 0; k < levels; ++k) DB::List_AllyAbilityLearn.push_back(id);
    if (state.range(0) != 0)
        for (int trait : kTraits) DB::List_AllyAbilityLearn.push_back(trait);
    cam->GetComponent<V_Ability_Manager>()->AbilityStatApply(2);
    unit->StopRoutine("Unit_DistanceAttack");

    for (int k = 0; k < kEnemies; ++k) {
        engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemy_Empty);
        BM::List_BattleUnitEnemy.push_back(body->nameInt() - 10000);
        const float a = static_cast<float>(k) * 0.618034f * 6.2831853f;
        const float r = 1.5f + 8.5f * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(kEnemies));
        body->transform().setLocalPosition({r * std::cos(a), r * std::sin(a), 10.0f});
        C_Battle_EnemyUnit* e = BM::EnemyOfName(*body);
        e->Start_Unit(11 + k % 6, 0.0f, 0.0f);
        e->Unit_Hp = 1e9f;
        e->UnitApply_HpMax = 1e9f;
        e->HpAlmostDamageUp_HpNum = 2e9f;
    }
    // The circle's drops would fill the mana bar, and its offer stop the battle.
    HoldOffChoices(*unit);
    // Past the longest first period, so every spell has cast before the measured frames.
    for (int f = 0; f < 60 * 12; ++f) {
        AU::IsDivine = true;
        engine::Engine::RunFrame();
    }

    std::size_t peak = 0;
    LiveCount objects, contacts;
    BattleAdvance advance;
    for (auto _ : state) {
        AU::IsDivine = true;
        engine::Engine::RunFrame();
        advance.Frame();
        const std::size_t now = Out(BM::List_BulletTsunami_Empty, 180) + Out(BM::List_Incinerate_Empty, 120) +
                                Out(BM::List_ExplosionAlly_Meteor_Empty, 100) + Out(BM::List_ExplosionAlly_Blizzard_Empty, 250) +
                                Out(BM::List_IceNova_Empty, 10) + Out(BM::List_MeteorLand_Empty, 80) +
                                Out(BM::List_ExplosionAlly_Empty, 300);
        objects.Add(static_cast<double>(now));
        peak = std::max(peak, now);
        contacts.Add(static_cast<double>(engine::SceneManager::Active().physics().contactCount()));
    }
    state.counters["area objects"] = objects.Mean();
    state.counters["peak"] = static_cast<double>(peak);
    state.counters["damage"] = static_cast<double>(DB::Array_MagicDPS[2] + DB::Array_MagicDPS[9] + DB::Array_MagicDPS[10] + DB::Array_MagicDPS[15] + DB::Array_MagicDPS[17] + DB::Array_MagicDPS[20]);
    state.counters["contacts"] = contacts.Mean();
    advance.Report(state);
    engine::SceneManager::Shutdown();
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_BattleFrame_AreaSpells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
