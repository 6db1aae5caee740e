// One battle frame of a late run with every spell learned at its highest level and all its
// traits: 350 enemies, the spells' own cast routines running, and each spell family's attack
// objects kept at their pool's cap. Goal: at most 2 ms a frame.
//
// Reading the arguments: -1 keeps every family at its cap, 0 none (the casts alone), 127 the
// targeted spells' families; a power of two keeps that one row of kTopUps. The companions, the
// auras and the passive artifacts run as a late run has them.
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
#include "game/state/Table.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

constexpr int kEnemies = 350;

// The spells this frame has learned, each at its highest level (the ability table's), with
// every trait of it. Add a row for each further spell whose objects the frame should carry.
struct LearnedSpell {
    int ability;
    std::initializer_list<int> traits;
};
const LearnedSpell kAllSpellsLearned[] = {
    {7, {420, 421}},        // fireball, its blast variant and the constellation
    {16, {500, 501, 502}},  // energy bullet and the flare
    {5, {401, 402, 403}},   // thunder
    {13, {473, 475}},       // electric bolts and superconductivity
    {18, {518, 519, 520}},  // arcane ray, hyper beam, electromagnetic
    {12, {465, 466}},       // tornado, ball lightning, the void
    {2, {372, 373}},        // ice nova
    {9, {437, 438, 439}},   // tsunami
    {10, {446, 448}},       // meteor
    {15, {491, 492, 493}},  // incinerate
    {17, {507, 510, 511}},  // blizzard, eternal winter, blaze
    {20, {535}},            // lava field
    {3, {383, 384, 385}},   // spirits; the familiar form wins
    {4, {392, 393, 394}},   // satellites; the fused satellite wins
    {8, {426, 427}},        // electric zone and the fire ring
};

// The passive artifacts in the equipment slots, all but the two that kill outright (the bell and
// the scythe would empty the field this frame keeps full).
constexpr int kEquipped[] = {107, 117, 120, 121, 122, 123, 135, 136, 137, 138};

// The pools each family's objects come from, kept at their cap: while one has more than its
// spare left, the unit launches another of the id its learned traits chose. Add the pools of
// further families here.
struct TopUpRow {
    BM::Pool* pool;
    int AU::*bulletId;   // the unit's id field for the family, or null for `fixedId`
    int fixedId;
    std::size_t spare;
};
const TopUpRow kTopUps[] = {
    {&BM::List_BulletConstellation_Empty, &AU::BulletID_Fireball, 0, 4},
    {&BM::List_EnergyBullet_Empty, &AU::BulletID_EnergyBullet, 0, 4},
    {&BM::List_ExplosionAlly_Thunder_Empty, &AU::BulletID_Thunder, 0, 4},
    {&BM::List_BulletElectric_Empty, &AU::BulletID_Electric, 0, 4},
    {&BM::List_BulletArcaneRay_Empty, &AU::BulletID_ArcaneRay, 0, 4},
    {&BM::List_Tornado_Empty, nullptr, 39, 4},
    // The thrower, too, so its ball lightnings fly.
    {&BM::List_Tornado_Empty, nullptr, 60, 2},
    {&BM::List_IceNova_Empty, &AU::BulletID_IceNova, 0, 1},
    {&BM::List_BulletTsunami_Empty, &AU::BulletID_Tsunami, 0, 4},
    {&BM::List_ExplosionAlly_Meteor_Empty, &AU::BulletID_Meteor, 0, 4},
    {&BM::List_Incinerate_Empty, &AU::BulletID_Incinerate, 0, 4},
    {&BM::List_ExplosionAlly_Blizzard_Empty, &AU::BulletID_Blizzard, 0, 4},
    {&BM::List_MeteorLand_Empty, &AU::BulletID_LavaField, 0, 4},
    {&BM::List_SpiritBullet_Empty, &AU::BulletID_Spirit, 0, 4},
    {&BM::List_Gaebolg_Empty, nullptr, 69, 1},
};

// Every pool the spells' objects come from, with the ball lightnings and the general blasts
// their fireballs leave.
std::vector<BM::Pool*> FamilyPools() {
    std::vector<BM::Pool*> out = {&BM::List_BulletFireball_Empty, &BM::List_BulletBallLightning_Empty,
                                  &BM::List_ExplosionAlly_Empty, &BM::List_MeteorLand_Empty};
    for (const TopUpRow& r : kTopUps)
        if (std::find(out.begin(), out.end(), r.pool) == out.end()) out.push_back(r.pool);
    return out;
}

// Which rows of kTopUps are kept at their caps: bit i for row i.
int gMask = ~0;
// The next enemy TopUp aims at; from 0 in every run, so a row times the same frames wherever it runs.
int gAim = 0;

void TopUp(AU* unit) {
    int& k = gAim;
    int bit = 0;
    for (const TopUpRow& r : kTopUps) {
        if (!(gMask & (1 << bit++))) continue;
        const int id = r.bulletId ? unit->*r.bulletId : r.fixedId;
        while (r.pool->size() > r.spare) {
            const std::size_t before = r.pool->size();
            const std::size_t n = BM::List_BattleUnitEnemy.size();
            const int slot = BM::List_BattleUnitEnemy[static_cast<std::size_t>(++k) % n];
            const engine::Vec3 e = BM::List_Transform_ObjEGUnit[static_cast<std::size_t>(slot)]->position();
            unit->Bullet_Create(unit->Transform_ObjUnit, id, e.x, e.y, e.z, 0.0f, 1.0f, 1.0f, 0.0f);
            if (r.pool->size() >= before) break;
        }
    }
}

void BM_BattleFrame_AllSpells(benchmark::State& state) {
    TempFolder data;
    engine::HeadlessBackend backend;
    StartHeadlessRun(backend, 1, data.path());
    DB::List_AllyAbilityLearn = {41, 1};
    for (const LearnedSpell& s : kAllSpellsLearned) {
        const int top = TableRowAt(DB::Dictionary_Ability, s.ability).Int("최대레벨");
        for (int level = 0; level < std::max(top, 1); ++level) DB::List_AllyAbilityLearn.push_back(s.ability);
        for (int t : s.traits) DB::List_AllyAbilityLearn.push_back(t);
    }
    DB::List_ArtifactEquip.assign(20, 0);
    for (std::size_t k = 0; k < std::size(kEquipped); ++k) DB::List_ArtifactEquip[k + 1] = kEquipped[k];
    V_Ability_Manager::RebuildStatVariables();
    // The hydra zone, which no card or artifact gives, at its mildest factor.
    DB::AllyUnitVar_HydraHpRatio = -1.0f;
    BM* bm = EnterBattleScene();
    // The load is placed by hand: no spawners, clock or escalation, no choice to answer, and the
    // unit never falls.
    bm->StopAllRoutines();
    AU* unit = bm->Script_AllyUnit;
    HoldOffChoices(*unit);
    unit->StartInformation_A();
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
    // With every object home, the pools' sizes are their caps.
    const std::vector<BM::Pool*> pools = FamilyPools();
    std::vector<std::size_t> caps;
    for (BM::Pool* p : pools) caps.push_back(p->size());
    auto live = [&] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < pools.size(); ++i) n += caps[i] - std::min(caps[i], pools[i]->size());
        return n;
    };

    gMask = static_cast<int>(state.range(0));
    gAim = 0;
    const bool topUp = gMask != 0;
    for (int f = 0; f < 180; ++f) {
        AU::IsDivine = true;
        if (topUp) TopUp(unit);
        engine::Engine::RunFrame();
    }
    LiveCount objects, contacts;
    BattleAdvance advance;
    for (auto _ : state) {
        AU::IsDivine = true;
        if (topUp) TopUp(unit);
        engine::Engine::RunFrame();
        advance.Frame();
        objects.Add(static_cast<double>(live()));
        contacts.Add(static_cast<double>(engine::SceneManager::Active().physics().contactCount()));
    }
    state.counters["live_attack_objects"] = objects.Mean();
    state.counters["contacts"] = contacts.Mean();
    advance.Report(state);
    engine::SceneManager::Shutdown();
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
}

}  // namespace

// The argument is the mask of kTopUps rows kept at their caps: -1 all, 0 the spells' own casts
// alone, 127 the targeted spells' families only; the single rows show where a frame's time goes.
BENCHMARK(BM_BattleFrame_AllSpells)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(127)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)->Arg(16384)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
