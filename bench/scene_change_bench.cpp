// The intro's hand-over to the main menu on a first start, with every frame drawn as the window
// would draw it: the longest frame is what a player sees as a hitch.
#include "bench/FirstStartBenchSetup.h"
#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One frame run and drawn; its wall time in milliseconds, and the share of the run alone.
double lastFrameMs = 0.0;

double TimedFrame(std::vector<std::uint8_t>& frame, double* run = nullptr) {
    const auto t0 = Clock::now();
    engine::Engine::RunFrame();
    const auto t1 = Clock::now();
    engine::SoftwareFrame::Render(engine::SceneManager::Active(), frame);
    if (run) *run = std::chrono::duration<double, std::milli>(t1 - t0).count();
    lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return lastFrameMs;
}

void BM_SceneChange_IntroToMenu(benchmark::State& state) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    engine::HeadlessBackend backend;
    std::vector<std::uint8_t> frame;
    double worstHandOver = 0.0, worstRun = 0.0, worstTap = 0.0, worstLoading = 0.0, worstSceneLoad = 0.0, sum = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A first start: no progress, no picture decoded yet.
        PrepareFirstStart(backend, data);
        state.ResumeTiming();

        engine::SceneManager::LoadSceneNow("A_Loading");
        for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() != "A_MainMenu"; ++i)
            worstLoading = std::max(worstLoading, TimedFrame(frame));
        // The last of them built the menu scene at its end and drew the menu's first frame.
        worstSceneLoad = std::max(worstSceneLoad, lastFrameMs);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        auto* menu = cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
        if (!menu || !menu->Obj_ButtonIntro || !menu->Obj_ButtonIntro->activeSelf()) {
            state.SkipWithError("no intro in the menu scene");
            break;
        }
        // Through the three pages as a reader would, a tap once each page has come in.
        auto pageShown = [menu] {
            for (const char* slide : {"Play_IntroA", "Play_IntroB", "Play_IntroC"})
                if (menu->IsRoutineRunning(slide)) return false;
            return true;
        };
        for (int page = 0; page < 3; ++page) {
            for (int i = 0; i < 600 && !pageShown(); ++i) worstLoading = std::max(worstLoading, TimedFrame(frame));
            if (page < 2) menu->ButtonClick_Intro();
        }
        // The last tap starts the hand-over inside its frame, as a pointer event would.
        const auto tap = Clock::now();
        menu->ButtonClick_Intro();
        const double tapMs = std::chrono::duration<double, std::milli>(Clock::now() - tap).count();
        worstTap = std::max(worstTap, tapMs);
        if (!menu->IsRoutineRunning("Play_IntroEnd")) {
            state.SkipWithError("the last tap did not start the hand-over");
            break;
        }
        bool first = true;
        // The hand-over: the menu comes up under the fading last page.
        for (int i = 0; i < 600 && menu->Obj_ButtonIntro->activeSelf(); ++i) {
            double run = 0.0;
            const double ms = TimedFrame(frame, &run) + (first ? tapMs : 0.0);
            first = false;
            worstHandOver = std::max(worstHandOver, ms);
            worstRun = std::max(worstRun, run);
            sum += ms;
            ++frames;
        }
    }
    state.counters["worst_handover_ms"] = worstHandOver;
    state.counters["worst_handover_update_ms"] = worstRun;
    state.counters["handover_tap_ms"] = worstTap;
    state.counters["mean_handover_ms"] = frames ? sum / frames : 0.0;
    state.counters["worst_loading_and_intro_ms"] = worstLoading;
    state.counters["menu_scene_load_ms"] = worstSceneLoad;
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
    engine::SoftwareFrame::Shutdown();
}
BENCHMARK(BM_SceneChange_IntroToMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
