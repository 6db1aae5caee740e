// The end of a first run and the way back to the menu, every frame drawn as the window would
// draw it: the unit falls for good, the result fades in, Next pays the tally, the reward screens
// pass and the menu comes up. The longest frame of each stretch is what a player sees as a hitch.
#include "bench/BattleBenchSetup.h"
#include "bench/FirstStartBenchSetup.h"
#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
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
using DB = Z_Database;
using BM = C_Battle_Manager;

struct Worst {
    double frame = 0.0;  // run and draw
    double run = 0.0;    // the frame's update, routines and flush (a scene change's load) alone
};

void TimedFrame(std::vector<std::uint8_t>& frame, Worst& w) {
    const auto t0 = Clock::now();
    engine::Engine::RunFrame();
    const auto t1 = Clock::now();
    engine::SoftwareFrame::Render(engine::SceneManager::Active(), frame);
    const auto t2 = Clock::now();
    w.run = std::max(w.run, std::chrono::duration<double, std::milli>(t1 - t0).count());
    w.frame = std::max(w.frame, std::chrono::duration<double, std::milli>(t2 - t0).count());
}

bool Ready(engine::GameObject* o) {
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable() && o->activeInHierarchy();
}

void BM_SceneChange_BattleEndToMenu(benchmark::State& state) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    engine::HeadlessBackend backend;
    std::vector<std::uint8_t> frame;
    Worst fall, result, tally, toMenu;
    // The minute of battle before the fall, and the crowd it leaves.
    BattleAdvance leadIn;
    double crowd = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFirstStart(backend, data);
        // A first run from the menu, first class in area 1, undrawn until its last minute.
        DB::Game_IsIntro = true;
        engine::SceneManager::LoadSceneNow("A_Loading");
        for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() != "A_MainMenu"; ++i) engine::Engine::RunFrame();
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        auto* menu = cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
        if (!menu) {
            state.SkipWithError("no menu");
            break;
        }
        menu->MainMenuInformation();
        DB::Game_AreaID = 1;
        if (menu->SelectClassID != 41) menu->Select_Class(41);
        menu->Button_AreaStart();
        for (int i = 0; i < 200 && engine::SceneManager::ActiveName() != "C_BattleField"; ++i) engine::Engine::RunFrame();
        cam = engine::SceneManager::Active().Find("Main Camera");
        BM* bm = cam ? cam->GetComponent<BM>() : nullptr;
        if (!bm || !bm->Script_AllyUnit) {
            state.SkipWithError("no battle");
            break;
        }
        // The field at the crowd a first run ends in, drawn for a few frames so its pictures are
        // decoded, as they are in play. The unit is kept from falling before the measured fall:
        // an earlier one would spend the free revival and stop the battle inside this minute.
        leadIn = BattleAdvance();
        for (int i = 0; i < 60 * 60; ++i) {
            C_Battle_AllyUnit::IsDivine = true;
            engine::Engine::RunFrame();
            leadIn.Frame();
        }
        crowd = static_cast<double>(BM::List_BattleUnitEnemy.size());
        for (int i = 0; i < 10; ++i) TimedFrame(frame, fall);
        fall = {};
        state.ResumeTiming();

        // The fall: the frame it happens in and the result's fade-in, until Next takes taps.
        bm->Script_AllyUnit->Unit_DeathON();
        TimedFrame(frame, fall);
        for (int i = 0; i < 600 && !Ready(bm->Obj_ButtonEnd); ++i) TimedFrame(frame, result);
        // Next: the tally's frame and what follows until the last reward screen's button.
        bm->Button_SceneMove();
        TimedFrame(frame, tally);
        for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
            if (Ready(bm->Obj_Button_RewardClass)) {
                bm->Button_RewardClass();
                // The last tap's fade ends in the load of the menu: those frames are the change.
                for (int k = 0; k < 600 && engine::SceneManager::ActiveName() == "C_BattleField"; ++k) TimedFrame(frame, toMenu);
                break;
            }
            TimedFrame(frame, tally);
        }
        // The menu's first second, while the battle's memory is given back.
        for (int i = 0; i < 60; ++i) TimedFrame(frame, toMenu);
        state.PauseTiming();
        SaveFiles::FinishDeferredWrites();
        state.ResumeTiming();
    }
    state.counters["fall_frame_ms"] = fall.frame;
    state.counters["fall_update_ms"] = fall.run;
    state.counters["worst_result_fade_ms"] = result.frame;
    state.counters["worst_result_fade_update_ms"] = result.run;
    state.counters["worst_tally_ms"] = tally.frame;
    state.counters["worst_tally_update_ms"] = tally.run;
    state.counters["worst_result_to_menu_ms"] = toMenu.frame;
    state.counters["worst_result_to_menu_update_ms"] = toMenu.run;
    state.counters["enemies_at_fall"] = crowd;
    leadIn.Report(state);
    engine::Engine::Reset();
    engine::Engine::SetBackend(nullptr);
    engine::SoftwareFrame::Shutdown();
}
BENCHMARK(BM_SceneChange_BattleEndToMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
