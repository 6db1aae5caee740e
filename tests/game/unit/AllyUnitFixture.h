/*
 * Builds the player's unit in a headless scene and puts the statics it depends on into a known
 * state before every test. SetUp resets the statics, builds the canvas, joystick, field and unit,
 * and then runs one frame. Tests change a variable, call Recompute() where the unit works from a
 * derived value, and move time on with Seconds, which rounds to whole frames at 60 a second.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/state/Z_Database.h"
#include "game/scenes/AllyUnitBuilder.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"

// The player's unit as the battle scene builds it, alone in a headless scene in the "Battle"
// state with every stat variable at its rebuild start; the first frame runs its first recompute.
class AllyUnitTest : public EngineFixture {
protected:
    using DB = Z_Database;
    using AU = C_Battle_AllyUnit;

    void SetUp() override {
        EngineFixture::SetUp();
        ResetGameStatics();
        engine::Random::Seed(7);
        engine::Time::setTimeScale(1.0f);
        // Comes after ResetGameStatics so that these values win, and before the unit is built, so
        // that it finds them in place from its first frame on.
        ResetRunStatics();
        canvas = engine::CreateCanvas("Canvas");
        stick = BuildJoyStick(&canvas->transform());
        field = engine::CreateObject("Obj_FieldBattle");
        parts = BuildAllyUnit(&field->transform(), &canvas->transform(), nullptr, nullptr, stick);
        unit = parts.Script_AllyUnit;
        Frames(1);
    }

    // What a fresh battle start gives the statics the unit reads and writes.
    static void ResetRunStatics() {
        DB::ResetAllyUnitVars();
        DB::ResetEnemyUnitVars();
        // A factor of 1 lets a damage reduction count in full; 0.5 would halve it.
        DB::EnemyUnitVar_DefenseBreakRatio = 1.0f;
        DB::Scene_Present = "Battle";
        DB::List_AllyAbilityLearn = {41, 1};
        DB::Game_IsLoadAutoSave = false;
        DB::Game_ApplyExperimentID = 0;
        DB::Game_AreaID = 1;
        DB::Game_JoyStickFix = 0;
        DB::AllyUnitGlobal_Level = 0;
        DB::ApplyStartAbilityNum = 0.0f;
        // The unit starts neither alive nor with HP here. The first frame in SetUp brings it to
        // life, and the tests then find it with 200 HP.
        AU::Unit_IsLive = false;
        AU::Unit_Hp = 0.0f;
        AU::Unit_HpPlus = 0.0f;
        AU::Unit_HpRecovery = 0.0f;
        AU::Unit_IsArise = 0;
        AU::IsDivine = false;
        AU::IsGhostProgress = false;
        AU::IsLevelUpON = false;
        AU::IsArtifactShowBattleStatus = false;
        AU::ApplyEvolutionTime = 0;
        AU::ApplyHpballUpHpMaxNum = 0;
        AU::ShieldFirstON = 0;
        AU::ApplyShieldHpRegenPlus = 0.0f;
        C_Battle_AllyUnit_Shield::IsShieldActive = false;
        C_Battle_AllyUnit_Shield::ShieldNum = 0;
        C_Battle_AllyUnit_Shield::ShieldMaxNum = 0;
        C_Battle_Manager::IsRewardAdShow = 0;
        C_Battle_Manager::Battle_IsPlay = true;
        // The pool is static and holds pointers to objects an earlier test created in its own
        // scene.
        C_Battle_Manager::List_TextEffect_Empty.clear();
        V_JoyStickController::_moveVector = {};
        V_JoyStickController::_moveVectorLast = {};
    }

    void Recompute() { unit->StartInformation_A(); }
    // Runs frames for about `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* field = nullptr;
    JoyStickParts stick;
    AllyUnitParts parts;
    AU* unit = nullptr;
};
