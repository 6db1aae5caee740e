// What keeping the replaced generation of a progress file costs a save: one changed file written
// atomically (temporary, flush, rename, folder flush), alone and with its last good copy kept
// (a hard link renamed into place before the rename). Both run side by side in one program, on
// the same folder, so the machine's noise falls on both.
#include "engine/io/FileIo.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The size of an enciphered "/List_SingleValue.json", whose bytes change at almost every save.
const std::string kBytesA(88, 'A');
const std::string kBytesB(88, 'B');

void WriteChangedFile(benchmark::State& state, bool keepLastGood) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "List_SingleValue.json";
    const std::filesystem::path lastGood = folder.path() / "List_SingleValue.json.last-good";
    engine::WriteFileAtomic(file, kBytesA);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const bool ok = engine::WriteFileIfChanged(file, flip ? kBytesB : kBytesA, keepLastGood ? lastGood : std::filesystem::path());
        benchmark::DoNotOptimize(ok);
    }
}

void BM_ProgressFileWrite_Alone(benchmark::State& state) { WriteChangedFile(state, false); }
void BM_ProgressFileWrite_KeepingLastGood(benchmark::State& state) { WriteChangedFile(state, true); }

BENCHMARK(BM_ProgressFileWrite_Alone)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgressFileWrite_KeepingLastGood)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
