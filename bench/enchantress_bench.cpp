// The Enchantress's electric volley asked for far more bolts than the pool holds: a frame of the
// battle in which the volley fires over a dry pool. The argument is the bolts asked for per volley.
#include <benchmark/benchmark.h>

#include "bench/BattleBenchSetup.h"
#include "tests/support/TempFolder.h"

#include "game/battle/C_Battle_Manager.h"
#include "game/unit/C_Battle_AllyUnit.h"

namespace {

using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;

void BM_EnchantressVolleyOverADryPool(benchmark::State& state) {
    TempFolder data;
    engine::HeadlessBackend backend;
    StartHeadlessRun(backend, 1, data.path());
    Z_Database::List_AllyAbilityLearn = {41, 1};
    BM* bm = EnterBattleScene();
    bm->StopAllRoutines();
    AU* unit = bm->Script_AllyUnit;
    unit->StartInformation_A();
    unit->StopAllRoutines();
    // Only the electric volley casts, every frame it is drawn; the other three draws cast nothing.
    unit->ApplyEnchantressCooldown = 1.0f / 60.0f;
    unit->BulletID_Electric = 2;
    unit->BulletID_EnergyBullet = 0;
    unit->BulletID_IceNova = 0;
    unit->UnitApply_LavaFieldNum = 0.0f;
    unit->UnitApply_ElectricAttackNum = 1;
    unit->UnitApply_ElectricNumMin = static_cast<int>(state.range(0));
    unit->UnitApply_ElectricNumMax = static_cast<int>(state.range(0));
    unit->StartRoutine("Play_Enchantress");
    for (int f = 0; f < 30; ++f) engine::Engine::RunFrame();
    for (auto _ : state) {
        AU::IsDivine = true;
        engine::Engine::RunFrame();
    }
    state.counters["bolts_idle"] = static_cast<double>(BM::List_BulletElectric_Empty.size());
    engine::SceneManager::Shutdown();
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_EnchantressVolleyOverADryPool)->Arg(1000000)->Unit(benchmark::kMillisecond);
