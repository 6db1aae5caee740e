#include "engine/io/Device.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Texts of the kinds the screens show: counters, names, wrapped descriptions with colour tags,
// in both languages.
const std::vector<std::string>& Samples() {
    static const std::vector<std::string> s = {
        "12:34",
        "Lv. 17",
        "점수 1024",
        "Magic Bolt",
        "마력탄",
        "Fires magic bolts at the nearest enemy. Every mage knows it from the start.",
        "가장 가까운 적에게 마력탄을 쏩니다. 모든 마법사가 처음부터 익히고 있습니다.",
        "<color=#9CFF8A>Level up: damage +12%</color> @ attack speed +6%",
        "<color=#FFD966>한계 돌파: 피해 +6%</color>\n강화할수록 더 빠르고 강해집니다.",
        "The fields where the fighting began. As the sun sets the fields slowly darken.",
    };
    return s;
}

// Every sample laid out and rasterised at three sizes, by a renderer whose fonts are open: what
// a scene's first frames pay for their texts.
void BM_TextRender(benchmark::State& state) {
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::TextRenderer fonts;
    std::vector<std::unique_ptr<engine::Text>> texts;
    for (int size : {24, 32, 48})
        for (const std::string& s : Samples()) texts.push_back(std::make_unique<engine::Text>(s, size));
    for (const auto& t : texts) fonts.Render(*t, 600.0f, 400.0f);
    fonts.OpenWaiting(8);
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(fonts.Render(*t, 600.0f, 400.0f));
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_TextRender)->Unit(benchmark::kMillisecond);

// A new renderer's first text: the font opened, its glyphs made.
void BM_TextFirstRender(benchmark::State& state) {
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::Text text(Samples()[6], 32);
    for (auto _ : state) {
        engine::TextRenderer fonts;
        benchmark::DoNotOptimize(fonts.Render(text, 600.0f, 400.0f));
    }
}
BENCHMARK(BM_TextFirstRender)->Unit(benchmark::kMillisecond);

}  // namespace
