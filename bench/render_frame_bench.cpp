/*
 * Times two parts of drawing one crowded scene: gathering the world and UI draw lists without
 * drawing them, and rendering a whole frame in software after changing some texts. Each benchmark
 * builds its own Crowd before its timed loop, so scene construction is not measured. Neither loop
 * runs an engine frame, so the times hold no update work.
 */
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFactory.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A crowded battle frame: 3,000 sprites of a few pictures spread over the view, 200 texts, of
// which a tenth change every frame (timers, counters).
struct Crowd {
    std::vector<engine::Text*> texts;
    engine::Camera* camera = nullptr;

    Crowd() {
        engine::Engine::Reset();
        engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
        engine::SceneManager::Register("Bench", 200, [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Bench");
        engine::GameObject* cam = engine::CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
        std::vector<const engine::Sprite*> pics;
        // Every byte of picture k is 40 + 20k, from 40 up to 180, which stays within a uint8_t.
        for (int k = 0; k < 8; ++k)
            pics.push_back(engine::SpriteCache::Add("Bench/" + std::to_string(k), 48, 48,
                                                   std::vector<std::uint8_t>(48 * 48 * 4, static_cast<std::uint8_t>(40 + k * 20))));
        // A grid of 60 columns and 50 rows: x runs from -3.0 to 2.9 and y from -5.0 to 4.8, with
        // depth cycling through 0 to 6. Sprite 61 lands at (-2.9, -4.8, 5).
        for (int i = 0; i < 3000; ++i) {
            engine::GameObject* go = engine::CreateObject("s");
            go->transform().setPosition({static_cast<float>(i % 60) * 0.1f - 3.0f, static_cast<float>(i / 60) * 0.2f - 5.0f,
                                         static_cast<float>(i % 7)});
            auto* r = go->AddComponent<engine::SpriteRenderer>();
            r->setSprite(pics[static_cast<std::size_t>(i) % pics.size()]);
        }
        engine::GameObject* canvas = engine::CreateCanvas("Canvas");
        // Four columns by 50 rows; text 5 sits at (-85, -576). The colour tag and the Korean word
        // put markup and non-Latin glyphs in each starting text.
        for (int i = 0; i < 200; ++i) {
            texts.push_back(engine::CreateText("t", &canvas->transform(), {160.0f, 40.0f},
                                               {static_cast<float>(i % 4) * 170.0f - 255.0f, static_cast<float>(i / 4) * 24.0f - 600.0f},
                                               "<color=#FF0000>" + std::to_string(i) + "</color> 점수", 22));
        }
    }
    // The renderers were given pointers obtained from the sprite cache, so the scene goes first
    // and the cache is cleared last.
    ~Crowd() {
        engine::Engine::Reset();
        engine::SoftwareFrame::Shutdown();
        engine::SpriteCache::Clear();
    }
};

void BM_CollectDrawLists(benchmark::State& state) {
    Crowd crowd;
    // Both lists live outside the loop, so their storage can carry over between passes.
    std::vector<engine::SpriteQuad> quads;
    std::vector<engine::UiItem> ui;
    for (auto _ : state) {
        engine::CollectWorldSprites(*crowd.camera, quads);
        engine::CollectUi(crowd.camera, ui);
        benchmark::DoNotOptimize(quads.data());
        benchmark::DoNotOptimize(ui.data());
    }
}
BENCHMARK(BM_CollectDrawLists)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame(benchmark::State& state) {
    Crowd crowd;
    std::vector<std::uint8_t> frame;
    int n = 0;
    for (auto _ : state) {
        // The window of 20 texts moves on each frame: frame 0 changes 0 to 19, frame 9 changes 180
        // to 199, frame 10 starts over. The frame number in the string makes each new text differ
        // from the last.
        for (int i = 0; i < 20; ++i) crowd.texts[static_cast<std::size_t>((n * 20 + i) % 200)]->setText(std::to_string(n) + " 초");
        ++n;
        engine::SoftwareFrame::Render(engine::SceneManager::Active(), frame);
    }
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
