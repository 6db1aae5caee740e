// The start-up loader's own work: every bank and table, without the loading screen's waits.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/io/Device.h"
#include "engine/render/SpriteCache.h"
#include "game/state/Z_Database.h"

static void BM_StartupLoad(benchmark::State& state) {
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::Audio::UseRecordingSink();
    Z_Database::Game_SystemLanguage = 2;
    for (auto _ : state) {
        // Pictures are cached per process; a real start-up finds the cache empty.
        engine::SpriteCache::Clear();
        for (int stage = 0; stage < 6; ++stage) Z_Database::LoadStage(stage);
        benchmark::DoNotOptimize(Z_Database::Dictionary_Ability.size());
    }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
