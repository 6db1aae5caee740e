/*
 * Runs the pause panel and its two confirmation dialogs, for giving up and for quitting. Pausing
 * fills the panel from the current battle values and sets the time scale to zero; leaving it
 * restores the play speed after a short fade, unless an ability or artifact choice is still open
 * underneath. IsStopGame guards the whole span, from the press of the pause button to the end of
 * that fade.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_Item.h"
#include "game/progression/V_AbilityShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/state/PressFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

void C_Battle_Manager::StartButtonClickEffect(engine::Transform* Transform_Button) {
    if (Transform_Button) StartRoutine("ButtonClickEffect", ButtonClickEffect(Transform_Button));
}

// Not a coroutine itself: it passes on the routine that PressFeedback builds, and
// StartButtonClickEffect runs it.
engine::Routine C_Battle_Manager::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}

void C_Battle_Manager::Button_StopGamePlay() {
    // Ignored outside play, while already paused, or while StartStopGame is false.
    if (!Battle_IsPlay || IsStopGame || !StartStopGame) return;
    IsStopGame = true;
    if (Obj_ButtonStop) StartButtonClickEffect(&Obj_ButtonStop->transform());
    OpenPausePanel();
}

void C_Battle_Manager::OpenPausePanel() {
    if (Script_AllyUnit) Script_AllyUnit->Display_BattleStatus();
    if (Text_Stop_CharacterLevel)
        Text_Stop_CharacterLevel->setText(Label(1) + " : " + std::to_string(Z_Database::AllyUnitGlobal_Level));
    if (Text_Stop_Time) Text_Stop_Time->setText(Label(2) + " " + (Text_Time ? Text_Time->text() : std::string{}));
    if (Text_Stop_KillCount) Text_Stop_KillCount->setText(Label(3) + " " + std::to_string(Z_Database::Game_KillMonsterNum));
    if (Obj_FieldStop) {
        // The cover is shown only when the pause lies over an ability or artifact choice. It is
        // set on every opening, so the state of an earlier pause does not linger.
        const bool overChoice = Z_Database::Scene_PresentAdd == "Ability" || Z_Database::Scene_PresentAdd == "Artifact";
        if (engine::Transform* cover = Obj_FieldStop->transform().Find("Img_FieldStopCover")) cover->gameObject()->SetActive(overChoice);
    }
    SetActive(Obj_FieldStop, true);
    engine::Time::setTimeScale(0.0f);
}

void C_Battle_Manager::Button_StopExit() {
    if (Obj_ButtonStopExit) StartButtonClickEffect(&Obj_ButtonStopExit->transform());
    SetActive(Obj_FieldStop, false);
    // With a choice still open, only the flag is cleared and the time scale is left alone, so the
    // game does not start running behind the choice.
    if (Z_Database::Scene_PresentAdd != "Ability" && Z_Database::Scene_PresentAdd != "Artifact")
        StartRoutine("Fade_StopExit", Fade_StopExit());
    else
        IsStopGame = false;
}

void C_Battle_Manager::ApplyTimeScaleOfPlay() {
    // The bonus is a percentage: a ratio of 20 gives a time scale of 1.2, and 0 gives normal
    // speed.
    engine::Time::setTimeScale(1.0f + Z_Database::AllyUnitVar_TimeSpeedRatio * 0.01f);
}

engine::Routine C_Battle_Manager::Fade_StopExit() {
    SetActive(Obj_FadeStop, true);
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_FadeStop, 1.0f, 1.0f, 1.0f, 0.25f - 0.0125f * static_cast<float>(i));
        // The time scale is still zero here, so the fade has to count real time. The 21 steps take
        // about 1.2 seconds while the alpha falls from 0.25 to 0.
        co_await engine::WaitRealtime(0.055f);
    }
    SetActive(Obj_FadeStop, false);
    ApplyTimeScaleOfPlay();
    // Cleared last, so the pause button stays without effect during the fade.
    IsStopGame = false;
}

// Closes the pause without a fade. The time scale is not touched, so the caller has to set it.
void C_Battle_Manager::Instant_StopExit() {
    SetActive(Obj_FieldStop, false);
    SetActive(Obj_FadeStop, false);
    IsStopGame = false;
}

void C_Battle_Manager::Button_GameGiveUp_IN() {
    if (Obj_ButtonGameGiveUp_IN) StartButtonClickEffect(&Obj_ButtonGameGiveUp_IN->transform());
    SetActive(Obj_CanvasGameGiveUp, true);
}

void C_Battle_Manager::Button_GameGiveUp_OUT() {
    if (Obj_ButtonGameGiveUp_OUT) StartButtonClickEffect(&Obj_ButtonGameGiveUp_OUT->transform());
    SetActive(Obj_CanvasGameGiveUp, false);
}

// Ends the run by way of the unit's death instead of calling End_Battle here. Play speed is
// restored first, since the pause had frozen time. AllyUnitVar_AriseRatio is zeroed before the
// health, and the stat bar is updated last so that it reads the new value. A unit that is already
// dead is left alone.
void C_Battle_Manager::Button_GameGiveUp_ON() {
    if (Obj_ButtonGameGiveUp_ON) StartButtonClickEffect(&Obj_ButtonGameGiveUp_ON->transform());
    SetActive(Obj_FieldStop, false);
    SetActive(Obj_CanvasGameGiveUp, false);
    ApplyTimeScaleOfPlay();
    if (C_Battle_AllyUnit::Unit_IsLive) {
        IsRewardAdShow = 1;
        Z_Database::AllyUnitVar_AriseRatio = 0.0f;
        C_Battle_AllyUnit::Unit_Hp = 0.0f;
        if (Script_AllyUnit) Script_AllyUnit->Unit_StatBar();
    }
}

void C_Battle_Manager::Button_GameExit_IN() {
    if (Obj_ButtonGameExit_IN) StartButtonClickEffect(&Obj_ButtonGameExit_IN->transform());
    SetActive(Obj_CanvasGameExit, true);
}

void C_Battle_Manager::Button_GameExit_OUT() {
    if (Obj_ButtonGameExit_OUT) StartButtonClickEffect(&Obj_ButtonGameExit_OUT->transform());
    SetActive(Obj_CanvasGameExit, false);
}

void C_Battle_Manager::Button_GameExit_ON() {
    if (Obj_ButtonGameExit_ON) StartButtonClickEffect(&Obj_ButtonGameExit_ON->transform());
    engine::Engine::Quit();
}

