#pragma once

#include "engine/audio/Audio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "tests/support/GameStatics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

// A headless engine over the shipped tables (English) and a fresh run in `area`, as the menu
// leaves it before a battle, seeded alike for every benchmark. The caller may add to the run
// (learned abilities, equipment) before it enters the battle scene. Whatever the run writes
// lands in `data`. Every run starts from the statics of a fresh process, so a benchmark's rows
// time the same battle whatever rows ran before them.
inline void StartHeadlessRun(engine::HeadlessBackend& backend, int area, const std::filesystem::path& data) {
    engine::Engine::Reset();
    ResetGameStatics();
    engine::Engine::SetBackend(&backend);
    engine::Device::SetAssetRoot(EF_TEST_ASSET_DIR);
    engine::Device::SetPersistentDataPath(data);
    engine::Audio::UseRecordingSink();
    RegisterGameScenes();
    engine::Random::Seed(2026);
    Z_Database::Game_SystemLanguage = 2;
    LoadGameTables(2);
    Z_Database::ResetRunInformation();
    Z_Database::Game_AreaID = area;
    Z_Database::Game_IsStartBattle = true;
    Z_Database::Game_IsLoadAutoSave = false;
}

// Loads the battle scene, runs the frame in which its controller sets up, and returns the controller.
inline C_Battle_Manager* EnterBattleScene() {
    engine::SceneManager::LoadSceneNow("C_BattleField");
    engine::Engine::RunFrame();
    return engine::SceneManager::Active().Find("Main Camera")->GetComponent<C_Battle_Manager>();
}

// Keeps a benchmark's battle running: nobody is there to answer a choice, and an open one holds
// the clock (and with it the physics) at 0 for good. No level fills, so no level-up offer opens;
// the unit picks up no item, so no box opens the artifact choice (the unit drifts as it is
// pushed about, and the terrain it reaches brings new items). Call once the battle scene is set up.
inline void HoldOffChoices(C_Battle_AllyUnit& unit) {
    Z_Database::AllyUnitGlobal_ManaCost = 1e30f;
    if (unit.BoxCollider_ObjItemObtainArea) unit.BoxCollider_ObjItemObtainArea->setEnabled(false);
}

// A count sampled once a timed frame: its mean and its lowest.
class LiveCount {
public:
    void Add(double n) {
        sum_ += n;
        low_ = std::min(low_, n);
        ++samples_;
    }
    double Mean() const { return samples_ ? sum_ / static_cast<double>(samples_) : 0.0; }
    double Low() const { return samples_ ? low_ : 0.0; }

private:
    double sum_ = 0.0;
    double low_ = std::numeric_limits<double>::infinity();
    std::int64_t samples_ = 0;
};

// What the timed frames of a battle advanced. A running battle moves its clock by one headless
// frame times its own time scale (1 plus the run's time-speed bonus) and steps its physics once
// for every fixed step of that time. A frame that moves less timed a battle that had stopped (an
// offer, a pause, the unit's fall, the run's end): such a figure says nothing about a battle.
class BattleAdvance {
public:
    // Call after each timed frame.
    void Frame() {
        ++frames_;
        game_ += engine::Time::DeltaExact();
        steps_ += engine::Engine::physicsStepsLastFrame();
        const double running = engine::HeadlessBackend::kFrameSeconds * RunningTimeScale();
        if (engine::Time::DeltaExact() < running * (1.0 - 1e-6)) ++slowFrames_;
        if (!C_Battle_Manager::Battle_IsPlay || !C_Battle_AllyUnit::Unit_IsLive) ++endedFrames_;
        enemies_.Add(static_cast<double>(C_Battle_Manager::List_BattleUnitEnemy.size()));
    }

    // Puts the figures on the state as counters and skips the run with an error when any timed
    // frame did not advance as a running battle does; false then.
    bool Report(benchmark::State& state) const {
        const double frames = static_cast<double>(std::max<std::int64_t>(frames_, 1));
        state.counters["steps_per_frame"] = static_cast<double>(steps_) / frames;
        state.counters["game_ms_per_frame"] = 1000.0 * game_ / frames;
        state.counters["enemies"] = enemies_.Mean();
        state.counters["enemies_low"] = enemies_.Low();
        const std::string of = " of " + std::to_string(frames_) + " timed frames ";
        std::string fault;
        if (frames_ == 0)
            fault = "no frame was timed";
        else if (slowFrames_ > 0)
            fault = std::to_string(slowFrames_) + of + "moved the clock less than a running battle (time scale " +
                    std::to_string(engine::Time::timeScale()) + " at the end)";
        else if (endedFrames_ > 0)
            fault = std::to_string(endedFrames_) + of + "ran after the battle had ended or the unit had fallen";
        // Each step pays a fixed step of the game time owed; at most one step's worth is owed
        // before the first timed frame and after the last.
        else if (std::abs(static_cast<double>(steps_) * engine::Time::kFixedDeltaTime - game_) >
                 engine::Time::kFixedDeltaTime + 1e-6)
            fault = std::to_string(steps_) + " physics steps for " + std::to_string(game_) + " s of game time";
        if (fault.empty()) return true;
        state.SkipWithError(fault.c_str());
        return false;
    }

    // The scale a running battle's clock has: no offer, pause or fall holding it.
    static double RunningTimeScale() {
        return 1.0 + static_cast<double>(Z_Database::AllyUnitVar_TimeSpeedRatio) * 0.01;
    }

private:
    std::int64_t frames_ = 0;
    double game_ = 0.0;
    std::int64_t steps_ = 0;
    std::int64_t slowFrames_ = 0;
    std::int64_t endedFrames_ = 0;
    LiveCount enemies_;
};
