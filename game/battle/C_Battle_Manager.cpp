/*
 * Opens the battle, runs its survival clock, keeps the camera on the player's unit, answers the
 * back key and drops the shared lists when the scene ends. First_Fade_IN leads the opening: it
 * restores a saved run, saves, starts the weather, fades the screen in and only then starts the
 * clock and the enemy escalation. StartStopGame, set once that fade is over, is what lets the back
 * key open the pause. Most values live in Z_Database or in static board members, so they are
 * shared with other battle components.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_Item.h"
#include "game/progression/V_AbilityDetail.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

C_Battle_Manager::C_Battle_Manager() {
    // By name, for the field wipe that stops and restarts them.
    DefineRoutine("Create_UnitEnemy", [this] { return Create_UnitEnemy(); });
    DefineRoutine("Create_UnitEnemySpecial", [this] { return Create_UnitEnemySpecial(); });
    DefineRoutine("Create_UnitEnemyVoid", [this] { return Create_UnitEnemyVoid(); });
    DefineAtmosphereRoutines();
    for (auto* list : {&List_ApplyUnitEnemyStatGrowth01, &List_ApplyUnitEnemyStatGrowth02, &List_ApplyUnitEnemyStatGrowth03,
                       &List_ApplyUnitEnemyStatGrowth04, &List_ApplyUnitEnemyStatGrowth05, &List_ApplyUnitEnemyStatGrowth06,
                       &List_ApplyUnitEnemyStatGrowth07, &List_ApplyUnitEnemyStatGrowth08})
        list->clear();
}

// Both parts are rounded down, so 187.9 seconds reads as 3 minutes and 7 seconds. There is no hour
// part: 3725 seconds gives 62 minutes and 5 seconds.
std::string C_Battle_Manager::ClockText(float seconds) {
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return TwoDigits(minutes) + " : " + TwoDigits(secs);
}

engine::GameObject* C_Battle_Manager::Make(const Template& t, engine::Transform* parent) {
    return gameObject()->scene()->Instantiate(t, parent);
}

// The pools and rosters are static and outlive the scene; once its objects are gone nothing may
// reach them through a stale pointer, so leaving the battle empties every list that points into it.
void C_Battle_Manager::OnDestroy() {
    enemyBySlot_.clear();
    List_Transform_ObjEGUnit.clear();
    List_TargetPriority_ObjEGUnit.clear();
    List_BattleUnitEnemy.clear();
    List_Item_MagicCircle.clear();
    List_Item_Enemy.clear();
    List_AbilitySheet_Empty.clear();
    List_LandDecoGroup_Location.clear();
    // A new static pool of scene objects has to be added to this list, or it would keep pointers
    // into the scene that has ended.
    for (Pool* pool : {&List_BattleUnitEnemy_Empty, &List_BattleUnitEnemySpecial_Empty, &List_BattleUnitEnemyVoid_Empty,
                       &List_BulletHit_Empty, &List_BulletFire_Empty,
                       &List_BulletSmoke_Empty, &List_ExplosionEnemy_Empty, &List_BulletAlly_Empty, &List_BulletFireball_Empty,
                       &List_BulletConstellation_Empty, &List_BulletElectric_Empty, &List_BulletBallLightning_Empty,
                       &List_BulletArcaneRay_Empty, &List_BulletTsunami_Empty, &List_ExplosionAlly_Empty,
                       &List_ExplosionAlly_Thunder_Empty, &List_ExplosionAlly_Meteor_Empty, &List_ExplosionAlly_Blizzard_Empty,
                       &List_ExplosionAlly_Ghost_Empty, &List_ExplosionAlly_GravityOrb_Empty,
                       &List_ExplosionAlly_HpBallBomb_Empty, &List_ExplosionAlly_LevelUp_Empty, &List_IceNova_Empty,
                       &List_Tornado_Empty, &List_MeteorLand_Empty, &List_Incinerate_Empty, &List_EnergyBullet_Empty,
                       &List_SpiritBullet_Empty, &List_DestroyField_Empty, &List_Gaebolg_Empty, &List_TextEffect_Empty,
                       &List_WeatherObj_Empty})
        pool->clear();
}

engine::Routine C_Battle_Manager::First_Fade_IN() {
    using DB = Z_Database;
    // The restore comes first because the steps below read the run's state: the save, the
    // weather's area and the level for the mana bar.
    if (DB::Game_IsLoadAutoSave) RestoreAutoSave();
    // The restore's ability rebuild shows the unit; without an ability manager it is shown here.
    SetActive(Obj_UnitAlly, true);
    if (Script_GPGSManager) {
        // The files are written on the file worker, not in the battle's first frame: their bytes
        // are taken here, and any later read or direct write of a save waits for them.
        SaveFiles::DeferredWrites deferred;
        // The guard above must be alive during this call. It ends with the block, before the
        // routine reaches its first wait.
        Script_GPGSManager->SaveLocalData(0);
    }
    WeatherName = "";
    if (DB::Game_AreaID >= 1 && DB::Game_AreaID <= 8) {
        // The area number picks the routine by name: area 4 looks for Play_Weather_Area04. A name
        // that was never defined is skipped, so that area simply starts no weather here.
        WeatherName = "Play_Weather_Area0" + std::to_string(DB::Game_AreaID);
        if (HasRoutineDefinition(WeatherName)) StartRoutine(WeatherName);
    }
    // The one-second hold happens only while the flag is unset; once it is set, a later opening
    // goes straight on to the fade.
    if (!DB::Game_IsStartBattle) {
        co_await engine::Wait(1.0f);
        DB::Game_IsStartBattle = true;
    }
    if (Img_ManaBar_Front) {
        // From level 100 the bar changes its picture and is shown full; below that only the
        // picture is set and the fill is left alone.
        if (DB::AllyUnitGlobal_Level >= 100) {
            Img_ManaBar_Front->setSprite(Sprite_ManaBar_Max);
            Img_ManaBar_Front->setFillAmount(1.0f);
        } else {
            Img_ManaBar_Front->setSprite(Sprite_ManaBar_Normal);
        }
    }
    // The black sheet goes from alpha 1 to 0 in steps of 0.05, with 21 waits of 0.02 seconds,
    // about 0.42 seconds in all. It is then switched off.
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_Fade, 0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_Fade, false);
    // Until this point Update refuses to open the pause, so the back key cannot interrupt the
    // fade.
    StartStopGame = true;

    // Only one choice opens here. If a starting ability is due, the artifact branch is passed over
    // and ApplyStartArtifactLevel keeps its value.
    if (DB::ApplyStartAbilityNum > 0.0f) {
        DB::IsAbilityLevelUp = true;
        if (Script_AbilityManager) Script_AbilityManager->Create_Ability();
    } else if (DB::ApplyStartArtifactLevel > 0.0f) {
        // Level 1 opens artifact type 10 and level 2 type 11. Another positive value, such as 3,
        // opens nothing, yet the level is still reset to 0 below so that it is used up.
        bool open = true;
        if (DB::ApplyStartArtifactLevel == 1.0f)
            DB::ArtifactType = 10;
        else if (DB::ApplyStartArtifactLevel == 2.0f)
            DB::ArtifactType = 11;
        else
            open = false;
        if (open && Script_ArtifactManager) Script_ArtifactManager->Create_Artifact();
        DB::AbilityActiveNum = 0;
        DB::ApplyStartArtifactLevel = 0.0f;
    }
    co_await engine::Wait(0.33f);
    // Started last, so the time spent on the restore, the fade and the waits does not count as
    // survival time.
    StartRoutine("Play_Time", Play_Time());
    StartRoutine("EnemyLevelUp", EnemyLevelUp());
}

// A plain fade of 31 waits, about 0.78 seconds, which starts none of the opening's other work.
engine::Routine C_Battle_Manager::Fade_IN() {
    for (int i = 0; i <= 30; ++i) {
        SetAlpha(Img_Fade, 0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 30.0f);
        co_await engine::Wait(0.025f);
    }
    SetActive(Obj_Fade, false);
}

void C_Battle_Manager::ShowClock() {
    const float t = Z_Database::Game_SurvivalTime;
    // These two fields split the time just as ClockText does; change both together, or the stored
    // minutes and seconds will disagree with the text.
    Time_Min = static_cast<int>(std::floor(t / 60.0f));
    Time_Sec = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (Text_Time) Text_Time->setText(ClockText(t));
}

// The clock is shown before the first wait so that a resumed run displays its time at once. The
// loop has no end of its own. With the increment at its default of 0.02, a minute adds 1.2 reward
// points.
engine::Routine C_Battle_Manager::Play_Time() {
    ShowClock();
    for (;;) {
        co_await engine::Wait(1.0f);
        Z_Database::Game_SurvivalTime += 1.0f;
        Time_RewardPoint += Time_RewardPointInc;
        ShowClock();
    }
}

void C_Battle_Manager::Update() {
    if (Transform_MainCamera && Transform_UnitAlly) {
        // The camera follows in x and y only; its z is held at 0. This runs before the back-key
        // test, which leaves the method on most frames.
        engine::Vec3 p = Transform_UnitAlly->position();
        Transform_MainCamera->setPosition({p.x, p.y, 0.0f});
    }
    if (!engine::Input::GetBackKeyDown()) return;
    // Each press handles one layer, and the order of the tests is the order of closing: exit
    // question, ability detail, ability panel, artifact panel, pause. Only with none of them open
    // does the key open the pause.
    if (IsActive(Obj_CanvasGameExit)) {
        Button_GameExit_OUT();
    } else if (IsActive(Obj_FieldAbilityShow) && CloseAbilityDetail()) {
        // The detail a card opened lies over the learned-ability panel: it closes first, or it would
        // stay over the pause, and over play once the pause closes.
    } else if (IsActive(Obj_FieldAbilityShow)) {
        // The panel's controller closes it when there is one. Without it, the scene name is set
        // back and the panel hidden here, so the key still works.
        if (Script_AbilityShow) {
            Script_AbilityShow->Button_AbilityShow_OUT();
        } else {
            Z_Database::Scene_Present = "Battle";
            Obj_FieldAbilityShow->SetActive(false);
        }
    } else if (IsActive(Obj_FieldArtifactShow)) {
        if (Script_ArtifactShow) {
            Script_ArtifactShow->Button_ArtifactShow_OUT();
        } else {
            Z_Database::Scene_Present = "Battle";
            Obj_FieldArtifactShow->SetActive(false);
        }
    } else if (IsActive(Obj_FieldStop)) {
        Button_StopExit();
    } else if (Battle_IsPlay && !IsStopGame && StartStopGame) {
        // Set before the panel opens, and tested above, so a stopped game is not paused a second
        // time.
        IsStopGame = true;
        OpenPausePanel();
    }
}

// The detail component sits on the unit's object. If the unit or the component is missing the
// answer is false, and Update goes on to close the panel itself. The call does the closing, so it
// must not be used as a mere query.
bool C_Battle_Manager::CloseAbilityDetail() {
    auto* detail = Script_AllyUnit ? Script_AllyUnit->gameObject()->GetComponent<V_AbilityDetail>() : nullptr;
    return detail && detail->CloseOpenDetail();
}

void C_Battle_Manager::OnApplicationPause(bool pause) {
    // Leaving the application acts like the pause button; coming back does nothing here.
    if (pause) Button_StopGamePlay();
}
