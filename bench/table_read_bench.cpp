#include "game/state/Z_CSVReader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The five tables of one language as the start-up reads them, kept in memory so the benchmark
// measures the reader and not the disk.
std::vector<std::string> LoadTexts() {
    std::vector<std::string> texts;
    for (const char* name : {"Dictionary_UnitStat", "Kor_Dictionary_Ability", "Kor_Dictionary_ArtifactReinforce",
                             "Kor_Dictionary_Explain", "Kor_Dictionary_Name"}) {
        std::ifstream in(std::string(EF_TEST_ASSET_DIR) + "/Tables/" + name + ".csv", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
    }
    return texts;
}

void BM_ReadFiveTables(benchmark::State& state) {
    const std::vector<std::string> texts = LoadTexts();
    std::size_t bytes = 0;
    for (const std::string& t : texts) bytes += t.size();
    for (auto _ : state) {
        for (const std::string& t : texts) benchmark::DoNotOptimize(Z_CSVReader::ReadText(t));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}
BENCHMARK(BM_ReadFiveTables)->Unit(benchmark::kMillisecond);

}  // namespace
