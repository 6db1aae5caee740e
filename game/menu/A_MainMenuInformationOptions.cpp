// The option panel and the first-run intro.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"

using namespace menu_ui;
using DB = Z_Database;

namespace {

// Applies the player's options and plays a three-slide intro. An option button writes its value to
// the shared database and calls the matching Show method, which recolours the captions from that
// value and, except for language, saves. The intro is a chain driven by taps: IntroNum holds the
// slide on view, ButtonClick_Intro starts the next routine, and that routine makes the button
// usable again when its fade is done. The last routine marks the intro as seen, saves and builds
// the menu.
const engine::Color kChosen = Rgb255(255.0f, 255.0f, 125.0f);
// Light enough to read on the quiet buttons (4.5:1 and more); the chosen mark stays the warm one.
const engine::Color kNotChosen = Rgb255(168.0f, 168.0f, 168.0f);

// Marks the text of `value` among the three; a value outside 1..3 leaves all three as they are.
void MarkOneOfThree(int value, engine::Text* a, engine::Text* b, engine::Text* c) {
    if (value < 1 || value > 3) return;
    SetColor(a, value == 1 ? kChosen : kNotChosen);
    SetColor(b, value == 2 ? kChosen : kNotChosen);
    SetColor(c, value == 3 ? kChosen : kNotChosen);
}

// Tints with plain white so the sprite keeps its own colours and just its opacity changes.
void SetIntroAlpha(engine::Image* image, float alpha) { SetColor(image, {1.0f, 1.0f, 1.0f, alpha}); }

}  // namespace

void A_MainMenuInformation::Button_Option_IN() {
    Feedback(Obj_ButtonFieldOption_IN);
    SetActive(Obj_FieldOption, true);
}

void A_MainMenuInformation::Button_Option_OUT() {
    Feedback(Obj_ButtonFieldOption_OUT);
    SetActive(Obj_FieldOption, false);
    Save();
}

// Choosing the current language does nothing. Otherwise Obj_LimitGround goes up first, and nothing
// in this method takes it down again.
void A_MainMenuInformation::Change_Language(int language) {
    if (DB::Game_SystemLanguage == language) return;
    SetActive(Obj_LimitGround, true);
    DB::Game_SystemLanguage = language;
    Show_LanguageOption();
    // The language is stored through this component, not through Save. If the camera or the
    // component is missing, the new value is set and shown but not written here.
    if (Obj_MainCamera) {
        if (auto* saves = Obj_MainCamera->GetComponent<Z_GPGSManager>()) saves->SaveLocalData(3);
    }
}

// The flag has to be set before the Show call, which derives volume and captions from it. The
// other option buttons follow the same order.
void A_MainMenuInformation::Button_SoundON() {
    DB::Game_IsSound = true;
    Show_SoundOption();
}

void A_MainMenuInformation::Button_SoundOFF() {
    DB::Game_IsSound = false;
    Show_SoundOption();
}

// The sizes 1, 2 and 3 are the values MarkOneOfThree matches to the captions A, B and C.
void A_MainMenuInformation::Button_JoyStickSizeA() {
    DB::Game_JoyStickSize = 1;
    Show_JoyStickSizeOption();
}

void A_MainMenuInformation::Button_JoyStickSizeB() {
    DB::Game_JoyStickSize = 2;
    Show_JoyStickSizeOption();
}

void A_MainMenuInformation::Button_JoyStickSizeC() {
    DB::Game_JoyStickSize = 3;
    Show_JoyStickSizeOption();
}

void A_MainMenuInformation::Button_JoyStickFixON() {
    DB::Game_JoyStickFix = 1;
    Show_JoyStickFixOption();
}

void A_MainMenuInformation::Button_JoyStickFixOFF() {
    DB::Game_JoyStickFix = 0;
    Show_JoyStickFixOption();
}

void A_MainMenuInformation::Button_JoyStickLocationA() {
    DB::Game_JoyStickLocation = 1;
    Show_JoyStickLocationOption();
}

void A_MainMenuInformation::Button_JoyStickLocationB() {
    DB::Game_JoyStickLocation = 2;
    Show_JoyStickLocationOption();
}

void A_MainMenuInformation::Button_JoyStickLocationC() {
    DB::Game_JoyStickLocation = 3;
    Show_JoyStickLocationOption();
}

// Handles 1 and 2; another value leaves both captions as they are. Unlike the other Show methods
// it does not save.
void A_MainMenuInformation::Show_LanguageOption() {
    if (DB::Game_SystemLanguage == 1) {
        SetColor(Text_Language_Korea, kChosen);
        SetColor(Text_Language_English, kNotChosen);
    } else if (DB::Game_SystemLanguage == 2) {
        SetColor(Text_Language_Korea, kNotChosen);
        SetColor(Text_Language_English, kChosen);
    }
}

// Derives the volume from the flag each time, replacing the stored one. Sound on gives 0.1 for
// effects and 0.125 for music; sound off gives 0 for both.
void A_MainMenuInformation::Show_SoundOption() {
    DB::Game_SoundVolume = DB::Game_IsSound ? 0.1f : 0.0f;
    SetColor(Text_SoundON, DB::Game_IsSound ? kChosen : kNotChosen);
    SetColor(Text_SoundOFF, DB::Game_IsSound ? kNotChosen : kChosen);
    if (Audio_BGM) Audio_BGM->setVolume(DB::Game_SoundVolume * 1.25f);
    if (Audio_Effect) Audio_Effect->setVolume(DB::Game_SoundVolume);
    if (Audio_EffectLoop) Audio_EffectLoop->setVolume(DB::Game_SoundVolume);
    // The save is part of showing, so calling this just to refresh the captions also writes.
    Save();
}

// Obj_JoyStickFixLimitGround is active exactly when the fix is off. A value other than 0 or 1
// changes neither captions nor ground, but is still saved.
void A_MainMenuInformation::Show_JoyStickFixOption() {
    if (DB::Game_JoyStickFix == 1) {
        SetColor(Text_JoyStickFixON, kChosen);
        SetColor(Text_JoyStickFixOFF, kNotChosen);
        SetActive(Obj_JoyStickFixLimitGround, false);
    } else if (DB::Game_JoyStickFix == 0) {
        SetColor(Text_JoyStickFixOFF, kChosen);
        SetColor(Text_JoyStickFixON, kNotChosen);
        SetActive(Obj_JoyStickFixLimitGround, true);
    }
    Save();
}

void A_MainMenuInformation::Show_JoyStickLocationOption() {
    MarkOneOfThree(DB::Game_JoyStickLocation, Text_JoyStickLocationA, Text_JoyStickLocationB, Text_JoyStickLocationC);
    Save();
}

void A_MainMenuInformation::Show_JoyStickSizeOption() {
    MarkOneOfThree(DB::Game_JoyStickSize, Text_JoyStickSizeA, Text_JoyStickSizeB, Text_JoyStickSizeC);
    Save();
}

// The first tap continues from IntroNum, which has to be 0 for the second slide to come next.
void A_MainMenuInformation::Start_Intro() {
    SetActive(Obj_ButtonIntro, true);
    StartRoutine("Play_IntroA", Play_IntroA());
}

void A_MainMenuInformation::ButtonClick_Intro() {
    // A slide still fading takes no tap, whatever the button's state says.
    for (const char* slide : {"Play_IntroA", "Play_IntroB", "Play_IntroC", "Play_IntroEnd"}) {
        if (IsRoutineRunning(slide)) return;
    }
    // Switched off before the next routine starts. Slides B and C switch it on again at their end,
    // while the closing routine hides the button instead.
    SetInteractable(Obj_ButtonIntro, false);
    switch (IntroNum) {
        // IntroNum goes from 0 to 1 to 2 and then stays at 2, so a tap on the third slide leads to
        // the end.
        case 0:
            IntroNum = 1;
            StartRoutine("Play_IntroB", Play_IntroB());
            break;
        case 1:
            IntroNum = 2;
            StartRoutine("Play_IntroC", Play_IntroC());
            break;
        case 2: StartRoutine("Play_IntroEnd", Play_IntroEnd()); break;
        default: break;
    }
}

// Fades in over 41 steps, alpha 0, 0.025 and so on up to 1, with 0.02 seconds after each: about
// 0.8 seconds in all.
engine::Routine A_MainMenuInformation::Play_IntroA() {
    if (Img_Intro) Img_Intro->setSprite(DB::Sprite_Intro01);
    for (int i = 0; i <= 40; ++i) {
        SetIntroAlpha(Img_Intro, static_cast<float>(i) / 40.0f);
        co_await engine::Wait(0.02f);
    }
    // Turned on once the first slide is fully opaque, and left on through the later slides until
    // Play_IntroEnd.
    SetActive(Obj_FadeIntro_Back, true);
    SetInteractable(Obj_ButtonIntro, true);
}

engine::Routine A_MainMenuInformation::Play_IntroB() {
    for (int i = 0; i <= 40; ++i) {
        SetIntroAlpha(Img_Intro, 1.0f - static_cast<float>(i) / 40.0f);
        co_await engine::Wait(0.02f);
    }
    // The sprite is swapped while alpha is 0, so the change of picture is not seen. Fade out and
    // fade in together take about 1.6 seconds.
    if (Img_Intro) Img_Intro->setSprite(DB::Sprite_Intro02);
    for (int i = 0; i <= 40; ++i) {
        SetIntroAlpha(Img_Intro, static_cast<float>(i) / 40.0f);
        co_await engine::Wait(0.02f);
    }
    SetInteractable(Obj_ButtonIntro, true);
}

engine::Routine A_MainMenuInformation::Play_IntroC() {
    for (int i = 0; i <= 40; ++i) {
        SetIntroAlpha(Img_Intro, 1.0f - static_cast<float>(i) / 40.0f);
        co_await engine::Wait(0.02f);
    }
    // As in Play_IntroB, the swap waits for the slide to be fully transparent.
    if (Img_Intro) Img_Intro->setSprite(DB::Sprite_Intro03);
    for (int i = 0; i <= 40; ++i) {
        SetIntroAlpha(Img_Intro, static_cast<float>(i) / 40.0f);
        co_await engine::Wait(0.02f);
    }
    SetInteractable(Obj_ButtonIntro, true);
}

engine::Routine A_MainMenuInformation::Play_IntroEnd() {
    // Set before Save so that the first save already records the intro as seen.
    DB::Game_IsIntro = true;
    {
        // The first save of a new player writes every file afresh, and the menu build saves
        // again: those disk waits go to the file worker instead of the tap's frame. The bytes are
        // those of this moment, and the menu takes taps only once they have landed.
        SaveFiles::DeferredWrites deferred;
        Save();
        MainMenuInformation();
    }
    // Turned off before the fade, so from here on just the slide image covers the menu built
    // above.
    SetActive(Obj_FadeIntro_Back, false);
    for (int i = 0; i <= 60; ++i) {
        SetIntroAlpha(Img_Intro, 1.0f - static_cast<float>(i) / 60.0f);
        co_await engine::Wait(0.02f);
    }
    // Placed after the 61 fade steps, which gives the file worker about 1.2 seconds before this
    // call. The intro button is hidden only afterwards.
    SaveFiles::FinishDeferredWrites();
    SetActive(Obj_ButtonIntro, false);
}
