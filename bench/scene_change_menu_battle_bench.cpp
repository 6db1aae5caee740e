// The menu's hand-over to a battle on a new player's first run, every frame drawn as the window
// would draw it. The window presents before the scene change at a frame's end, so the time a
// player waits between two pictures there is the change (old scene down, new one built) plus the
// next frame's work and drawing: `worst_change_ms` sums those. `change_page_faults` counts the
// fresh pages those two frames touched.
#include "bench/BattleBenchSetup.h"
#include "bench/FirstStartBenchSetup.h"
#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Z_Database.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Pages the kernel filled for this process on first touch so far.
long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct Road {
    engine::HeadlessBackend& backend;
    std::vector<std::uint8_t>& frame;

    // One frame run and drawn; the run's and the drawing's milliseconds.
    void Frame(double* run = nullptr, double* draw = nullptr) {
        const auto t0 = Clock::now();
        engine::Engine::RunFrame();
        const auto t1 = Clock::now();
        engine::SoftwareFrame::Render(engine::SceneManager::Active(), frame);
        if (run) *run = Ms(t0, t1);
        if (draw) *draw = Ms(t1, Clock::now());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A finger on the centre of the named button once it takes taps.
    bool Tap(const std::string& name) {
        for (int i = 0; i < 600; ++i) {
            engine::GameObject* o = engine::SceneManager::Active().Find(name);
            auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
            if (b && b->interactable() && b->enabled() && o->activeInHierarchy()) {
                const engine::Vec3 p = o->transform().position();
                const auto next = engine::Time::frameCount() + 1;
                backend.Queue(next, {engine::InputKind::PointerDown, p.x, engine::kCanvasHeight - p.y});
                backend.Queue(next + 1, {engine::InputKind::PointerUp, p.x, engine::kCanvasHeight - p.y});
                Frames(3);
                return true;
            }
            Frame();
        }
        return false;
    }
};

void BM_SceneChange_MenuToBattle(benchmark::State& state) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    engine::HeadlessBackend backend;
    std::vector<std::uint8_t> frame;
    Road road{backend, frame};
    double worstChange = 0.0, worstBuild = 0.0, worstFirstRun = 0.0, worstFirstDraw = 0.0, worstFade = 0.0;
    double worstMenuFade = 0.0;
    long worstFaults = 0;
    // The battle's first frames: its clock and physics run from the first one on.
    BattleAdvance fadeIn;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFirstStart(backend, data);
        // A new player: the loading scene, the three intro pages, the menu's first class in area 1.
        engine::SceneManager::LoadSceneNow("A_Loading");
        for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() != "A_MainMenu"; ++i) road.Frame();
        bool ok = engine::SceneManager::ActiveName() == "A_MainMenu";
        for (int page = 0; ok && page < 3; ++page) ok = road.Tap("Obj_ButtonIntro");
        road.Frames(130);
        for (const char* b : {"Obj_ButtonFieldClass_IN", "41", "Obj_ButtonFieldArea_IN"})
            if (ok) ok = road.Tap(b);
        road.Frames(30);
        if (!ok) {
            state.SkipWithError("the menu road did not reach the area start");
            break;
        }
        state.ResumeTiming();

        // The start tap and the menu's fade-out, up to the frame that ends in the scene change.
        ok = road.Tap("Obj_ButtonAreaStart");
        const std::uint64_t loads = engine::SceneManager::LoadCount();
        double run = 0.0, draw = 0.0;
        long faults = 0;
        for (int i = 0; ok && i < 600 && engine::SceneManager::LoadCount() == loads; ++i) {
            faults = MinorFaults();
            road.Frame(&run, &draw);
            if (engine::SceneManager::LoadCount() == loads) worstMenuFade = std::max(worstMenuFade, run + draw);
        }
        if (!ok || engine::SceneManager::ActiveName() != "C_BattleField") {
            state.SkipWithError("the start tap did not reach the battle");
            break;
        }
        // The change frame's run holds the menu's last update and the change itself.
        const double build = run;
        double firstRun = 0.0, firstDraw = 0.0;
        fadeIn = BattleAdvance();
        road.Frame(&firstRun, &firstDraw);
        fadeIn.Frame();
        worstFaults = std::max(worstFaults, MinorFaults() - faults);
        worstBuild = std::max(worstBuild, build);
        worstFirstRun = std::max(worstFirstRun, firstRun);
        worstFirstDraw = std::max(worstFirstDraw, firstDraw);
        worstChange = std::max(worstChange, build + firstRun + firstDraw);
        // The battle's fade-in.
        for (int i = 0; i < 90; ++i) {
            road.Frame(&run, &draw);
            fadeIn.Frame();
            worstFade = std::max(worstFade, run + draw);
        }
    }
    state.counters["worst_change_ms"] = worstChange;
    state.counters["change_frame_run_ms"] = worstBuild;
    state.counters["battle_first_run_ms"] = worstFirstRun;
    state.counters["battle_first_draw_ms"] = worstFirstDraw;
    state.counters["change_page_faults"] = static_cast<double>(worstFaults);
    state.counters["worst_menu_fade_ms"] = worstMenuFade;
    state.counters["worst_battle_fade_in_ms"] = worstFade;
    fadeIn.Report(state);
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
    engine::SoftwareFrame::Shutdown();
}
BENCHMARK(BM_SceneChange_MenuToBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
