// One battle frame of a late run with its attack objects live: 350 enemies, every bullet pool
// drawn out (over 1,000 magic bullets, fireballs, energy bullets and stars in flight), 300 and
// more explosions, and the sparks and smoke they leave. Goal: under 1 ms a frame.
//
// The load swells and ebbs over thousands of frames (the crowd closing in, blasts and puffs in
// waves), so a run is a fixed stretch of frames after a fixed warm-up: every run, and every
// repetition, times the same frames.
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
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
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
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

constexpr int kEnemies = 350;
// Past the first swell of the load; then a fixed stretch is timed.
constexpr int kWarmUpFrames = 2000;
constexpr int kTimedFrames = 3000;

std::size_t Out(const BM::Pool& pool, std::size_t capacity) { return capacity - pool.size(); }

// Keeps the load up as a late run's cast routines would: bullets at the enemies from the unit,
// blasts and blizzards on them.
// Which kinds TopUp keeps live: 1 magic bullets, 2 fireballs, 4 energy bullets, 8 stars, 16 blasts
// and blizzards.
int gMask = 31;
// The next enemy TopUp aims at; from 0 in every run, so repetitions time the same frames.
int gAim = 0;

void TopUp(AU* unit) {
    auto aimAt = [](int k) {
        const std::size_t n = BM::List_BattleUnitEnemy.size();
        const int slot = BM::List_BattleUnitEnemy[static_cast<std::size_t>(k) % n];
        return BM::List_Transform_ObjEGUnit[static_cast<std::size_t>(slot)]->position();
    };
    int& k = gAim;
    for (auto [pool, id] : {std::pair{&BM::List_BulletAlly_Empty, 1}, std::pair{&BM::List_BulletFireball_Empty, 6},
                            std::pair{&BM::List_EnergyBullet_Empty, 16},
                            std::pair{&BM::List_BulletConstellation_Empty, 75}}) {
        if (!(gMask & (id == 1 ? 1 : id == 6 ? 2 : id == 16 ? 4 : 8))) continue;
        while (pool->size() > 4) {
            const std::size_t before = pool->size();
            const engine::Vec3 e = aimAt(++k);
            unit->Bullet_Create(unit->Transform_ObjUnit, id, e.x, e.y, e.z, 0.0f, 1.0f, 1.0f, 1.0f);
            if (pool->size() >= before) {
                std::fprintf(stderr, "bullet %d took nothing from a pool of %zu\n", id, before);
                std::abort();
            }
        }
    }
    while ((gMask & 16) && BM::List_ExplosionAlly_Empty.size() > 30) {
        engine::GameObject* o = ally_pools::Take(BM::List_ExplosionAlly_Empty);
        const engine::Vec3 e = aimAt(++k);
        o->transform().setPosition({e.x, e.y, 10.0f});
        o->SetActive(true);
        C_Battle_AllyExplosion* x = C_Battle_AllyExplosion::OfPooled(o);
        x->HomePool = &BM::List_ExplosionAlly_Empty;
        x->ExplosionAttack(24, 52, 1.0f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    while ((gMask & 16) && BM::List_ExplosionAlly_Blizzard_Empty.size() > 150) {
        const std::size_t before = BM::List_ExplosionAlly_Blizzard_Empty.size();
        unit->Bullet_Create(unit->Transform_ObjUnit, 17, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        if (BM::List_ExplosionAlly_Blizzard_Empty.size() >= before) std::abort();
    }
}

void BM_BattleFrame_FullLoad_Attacks(benchmark::State& state) {
    TempFolder data;
    engine::HeadlessBackend backend;
    StartHeadlessRun(backend, 8, data.path());
    BM* bm = EnterBattleScene();
    // The load is placed by hand: no spawners, clock or escalation, and the unit never falls;
    // the area's atmosphere runs, and all fifteen void zones lie around the unit.
    bm->StopAllRoutines();
    bm->StartRoutine("Play_Weather_Area08");
    for (int k = 0; k < 15; ++k) {
        engine::GameObject* zone = BM::TakeFromPool(BM::List_BattleUnitEnemyVoid_Empty);
        if (!zone) break;
        const float a = static_cast<float>(k) * 0.4188790f;
        zone->transform().setLocalPosition({6.0f * std::cos(a), 6.0f * std::sin(a), 12.2f + 0.0001f * static_cast<float>(k)});
        if (auto* v = zone->GetComponent<C_Battle_EnemyUnitVoid>()) v->Start_Unit();
    }
    // A boss 23 that raises its trap parts during the warm-up.
    if (engine::GameObject* boss = BM::TakeFromPool(BM::List_BattleUnitEnemySpecial_Empty)) {
        BM::List_BattleUnitEnemy.push_back(boss->nameInt() - 10000);
        boss->transform().setLocalPosition({0.0f, 7.0f, 10.0f});
        if (C_Battle_EnemyUnit* e = BM::EnemyOfName(*boss)) {
            e->Start_Unit(23, 0.0f, 0.0f);
            e->Unit_Hp = e->UnitApply_HpMax = 1e9f;
        }
    }
    AU* unit = bm->Script_AllyUnit;
    unit->StopRoutine("Unit_DistanceAttack");
    unit->UnitApply_MagicBulletDamage = 1.0f;
    unit->UnitApply_MagicBulletSize = 1.0f;
    unit->UnitApply_MagicBulletMSpeed = 6.0f;
    unit->UnitApply_MagicBulletPierceNum = 2.0f;
    unit->UnitApply_FireballDamage = 1.0f;
    unit->UnitApply_FireballSize = 1.0f;
    unit->UnitApply_FireballArea = 1.0f;
    unit->UnitApply_FireballMSpeed = 5.0f;
    unit->UnitApply_EnergyBulletDamage = 1.0f;
    unit->UnitApply_EnergyBulletSize = 1.0f;
    unit->UnitApply_EnergyBulletMSpeed = 6.0f;
    unit->UnitApply_BlizzardDamage = 1.0f;
    unit->UnitApply_BlizzardArea = 1.0f;
    AU::UnitApply_EnergyBulletTime = 60.0f;
    AU::ConstellationTime = 100;

    for (int k = 0; k < kEnemies; ++k) {
        engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemy_Empty);
        BM::List_BattleUnitEnemy.push_back(body->nameInt() - 10000);
        // Spread evenly over a disc of radius 10 around the unit, clear of its body: a standing
        // unit's late run has its enemies crowding in from every side.
        const float a = static_cast<float>(k) * 0.618034f * 6.2831853f;
        const float r = 1.5f + 8.5f * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(kEnemies));
        body->transform().setLocalPosition({r * std::cos(a), r * std::sin(a), 10.0f});
        C_Battle_EnemyUnit* e = BM::EnemyOfName(*body);
        e->Start_Unit(11 + k % 6, 0.0f, 0.0f);
        e->Unit_Hp = 1e9f;
        e->UnitApply_HpMax = 1e9f;
        e->HpAlmostDamageUp_HpNum = 2e9f;
    }
    // Fill the field and let the load reach its working size, with no choice ever opening.
    const bool attacks = state.range(0) != 0;
    gMask = static_cast<int>(state.range(0));
    gAim = 0;
    HoldOffChoices(*unit);
    for (int f = 0; f < kWarmUpFrames; ++f) {
        AU::IsDivine = true;
        DB::AllyUnitGlobal_ManaStock = 0.0f;
        if (attacks) TopUp(unit);
        engine::Engine::RunFrame();
    }

    LiveCount bullets, blasts, puffs, sparks, contacts;
    BattleAdvance advance;
    g_allocations = 0;
    for (auto _ : state) {
        AU::IsDivine = true;
        DB::AllyUnitGlobal_ManaStock = 0.0f;
        if (attacks) TopUp(unit);
        bullets.Add(static_cast<double>(Out(BM::List_BulletAlly_Empty, 500) + Out(BM::List_BulletFireball_Empty, 200) +
                                        Out(BM::List_EnergyBullet_Empty, 300) + Out(BM::List_BulletConstellation_Empty, 200)));
        blasts.Add(static_cast<double>(Out(BM::List_ExplosionAlly_Empty, 300) + Out(BM::List_ExplosionAlly_Blizzard_Empty, 250)));
        puffs.Add(static_cast<double>(Out(BM::List_BulletSmoke_Empty, 1100)));
        sparks.Add(static_cast<double>(Out(BM::List_BulletHit_Empty, 300)));
        g_countAllocations = true;
        engine::Engine::RunFrame();
        g_countAllocations = false;
        advance.Frame();
        contacts.Add(static_cast<double>(engine::SceneManager::Active().physics().contactCount()));
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(state.iterations());
    state.counters["bullets"] = bullets.Mean();
    state.counters["explosions"] = blasts.Mean();
    state.counters["smoke"] = puffs.Mean();
    state.counters["sparks"] = sparks.Mean();
    state.counters["contacts"] = contacts.Mean();
    advance.Report(state);
    engine::SceneManager::Shutdown();
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
}

}  // namespace

// The argument is the mask of kinds kept live: 31 all of them; 0 the same field without attack
// objects, the share of the enemies alone; the single kinds show where a frame's time goes.
BENCHMARK(BM_BattleFrame_FullLoad_Attacks)->Arg(31)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
