/*
 * Plays the ending as four full sheets, each faded in and left until the player taps, and then
 * moves on to the result texts. EndingNum records which sheet is showing, and a tap advances it
 * and starts the matching fade. The sheet's interactable state is the lock between the two sides:
 * the tap handler clears it, and the fade routines set it again once a new sheet is fully visible.
 * The exit step pays the ending bonus before it writes the result texts.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager_Shared.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

#include <cmath>
#include <string>

using namespace battle_manager;

namespace {

// Step i of forty of a white image's fade, in (alpha i/40) or out (alpha (40 - i)/40).
void WhiteStep(engine::Image* img, bool in, int i) { SetAlpha(img, 1.0f, 1.0f, 1.0f, static_cast<float>(in ? i : 40 - i) / 40.0f); }

}  // namespace

// A macro, because co_await has to stand in the body of the coroutine that waits. One fade is 41
// steps of 0.02 seconds, about 0.82 seconds.
#define EF_FADE_WHITE(img, in)                  \
    for (int i = 0; i <= 40; ++i) {             \
        WhiteStep(img, in, i);                  \
        co_await engine::Wait(0.02f);           \
    }

engine::Routine C_Battle_Manager::Fade_EndingA() {
    using DB = Z_Database;
    // Raised before the first wait, so it counts even if the fade is cut short.
    DB::Game_JournalLevel += 1;
    SetActive(Obj_FadeEnding_Back_White, true);
    EF_FADE_WHITE(Img_FadeEnding_Back_White, true)
    SetActive(Obj_ArmageddonGround_Destroy, true);
    if (Img_EndingSheet) Img_EndingSheet->setSprite(DB::Sprite_EndingA);
    SetActive(Obj_FadeEnding_Back_Black, true);
    // No wait lies between this and the fade's first step, which sets alpha 0, so the sheet does
    // not flash up at its old alpha.
    SetActive(Obj_EndingSheet, true);
    EF_FADE_WHITE(Img_EndingSheet, true)
    SetInteractable(Obj_EndingSheet, true);
}

engine::Routine C_Battle_Manager::Fade_EndingSheet(int sheet) {
    using DB = Z_Database;
    if (sheet == 3) {
        if (Script_SoundManager && Script_SoundManager->Audio_BGM) Script_SoundManager->Audio_BGM->setVolume(0.0f);
        if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 3);
    }
    EF_FADE_WHITE(Img_EndingSheet, false)
    const engine::Sprite* look = sheet == 1 ? DB::Sprite_EndingB : sheet == 2 ? DB::Sprite_EndingC : DB::Sprite_EndingD;
    // The sprite is changed while alpha is 0, between the fade-out and the fade-in, so the swap
    // itself is not seen.
    if (Img_EndingSheet) Img_EndingSheet->setSprite(look);
    EF_FADE_WHITE(Img_EndingSheet, true)
    SetInteractable(Obj_EndingSheet, true);
}

void C_Battle_Manager::Button_EndingExit() {
    // A tap while a sheet fades finds the sheet switched off for taps.
    if (!IsInteractable(Obj_EndingSheet)) return;
    // Locking before the fade starts makes one tap advance EndingNum by exactly one. After the
    // last sheet nothing here unlocks it again, so the exit and its bonus run once.
    SetInteractable(Obj_EndingSheet, false);
    switch (EndingNum) {
        case 0: EndingNum = 1, StartRoutine("Fade_EndingB", Fade_EndingSheet(1)); break;
        case 1: EndingNum = 2, StartRoutine("Fade_EndingC", Fade_EndingSheet(2)); break;
        case 2: EndingNum = 3, StartRoutine("Fade_EndingD", Fade_EndingSheet(3)); break;
        case 3: EndingNum = 4, StartRoutine("Fade_EndingExit", Fade_EndingExit()); break;
        default: break;
    }
}

engine::Routine C_Battle_Manager::Fade_EndingExit() {
    using DB = Z_Database;
    SetActive(Obj_FadeEnding_Back_White, false);
    EF_FADE_WHITE(Img_EndingSheet, false)
    SetActive(Obj_EndingSheet, false);
    RewardPoint = AddPoints(RewardPoint, 200);
    DB::Game_Point = AddPoints(DB::Game_Point, 200);
    // Taken after the bonus is added, so the bonus counts towards it. A RewardPoint of 1210 gives
    // 90.75, which is stored as 90.
    RewardPoint_Practice = static_cast<int>(std::floor(static_cast<float>(RewardPoint) * 0.075f));
    if (Text_ResultTitle) Text_ResultTitle->setText("");
    if (Text_ResultExplain) Text_ResultExplain->setText("");
    if (Text_ResultPoint) Text_ResultPoint->setText(Label(8) + " +" + std::to_string(RewardPoint));
    if (Text_ResultCellPoint) Text_ResultCellPoint->setText(Label(9) + " " + std::to_string(Reward_ItemCellPoint));
    if (Text_AreaBestScore) Text_AreaBestScore->setText("");
    if (Text_ResultCharacterLevel) Text_ResultCharacterLevel->setText("");
    SetActive(Obj_EndingPortrait, true);
    StartRoutine("Fade_OUT", Fade_OUT());
}
