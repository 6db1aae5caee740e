#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_Database.h"
#include "support/MenuTaps.h"

namespace {

using DB = Z_Database;

// A new player's first session, played only through taps and the back key on the real scenes:
// intro, menu, a battle in area 1 with the first class, its end and the way back, a language
// change, and the options after a restart.
class MenuRoadTest : public MenuTapFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        DB::Game_IsIntro = false;
        DB::Game_Point = 0;
        DB::Game_AreaID = 0;
        DB::Game_BattleClassID = 0;
        DB::Game_IsStartBattle = false;
        DB::Array_JournalProgress.fill(0);
        DB::Array_AreaBestScoreNum.fill(0);
        DB::Array_AbilityClassPractice.fill(0);
        DB::Array_RestoreValue.fill(0);
        DB::List_AbilityClassObtain = {41};
    }

    // The application starting anew: the start-up runs from the loading scene.
    void StartApplication() {
        DB::Game_IsStart = false;
        DB::Game_IsPassword.clear();
        DB::Game_SystemLanguage = 0;
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 600));
    }

    A_MainMenuInformation* Menu() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
    }

};

TEST_F(MenuRoadTest, ANewPlayerGoesThroughTheIntroABattleAndBackThenSwitchesLanguage) {
    StartApplication();
    A_MainMenuInformation* m = Menu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Obj_ButtonIntro->activeSelf());
    EXPECT_NE(DB::Scene_Present, "MainMenu");

    // Three slides, each tapped once it has faded in; the menu comes up under the last one.
    for (int slide = 0; slide < 3; ++slide) ASSERT_TRUE(TapWhenReady("Obj_ButtonIntro"));
    EXPECT_TRUE(DB::Game_IsIntro);
    Frames(130);
    EXPECT_FALSE(m->Obj_ButtonIntro->activeSelf());
    EXPECT_EQ(DB::Scene_Present, "MainMenu");
    EXPECT_EQ(m->Array_TextLanguage_MainMenu[1]->text(), "Battle");
    EXPECT_EQ(m->Text_Point->text(), "P 0");

    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldClass_IN"));
    ASSERT_TRUE(TapWhenReady("41"));
    EXPECT_EQ(m->SelectClassID, 41);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldArea_IN"));
    EXPECT_EQ(DB::Game_AreaID, 1);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonAreaStart"));
    ASSERT_TRUE(RunUntilScene("C_BattleField", 120));
    EXPECT_EQ(DB::List_AllyAbilityLearn.front(), 41);

    // The new player stands still until the horde wins, taking the first card of every offer;
    // the unit is revived once and falls again, and the run ends.
    for (int f = 0; f < 60 * 900 && !C_Battle_Manager::Battle_IsEndFade; ++f) {
        if (DB::Scene_PresentAdd == "Ability") {
            engine::GameObject* cam = Find("Main Camera");
            auto* offer = cam ? cam->GetComponent<V_Ability_Manager>() : nullptr;
            if (offer && !offer->List_ObjAbility.empty() && TapObject(offer->List_ObjAbility.front())) continue;
        }
        Frames(1);
    }
    ASSERT_TRUE(C_Battle_Manager::Battle_IsEndFade);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonEnd", 600));
    for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
        engine::GameObject* reward = Find("Obj_Button_RewardClass");
        if (reward && reward->activeInHierarchy()) TapWhenReady("Obj_Button_RewardClass");
        Frames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");

    // Back in the menu with the run's points, on the class and area panels.
    m = Menu();
    ASSERT_NE(m, nullptr);
    Frames(60);
    EXPECT_GT(DB::Game_Point, 0);
    EXPECT_EQ(m->Text_Point->text(), "P " + std::to_string(DB::Game_Point));
    EXPECT_TRUE(m->Obj_FieldArea->activeSelf());
    EXPECT_TRUE(m->Obj_FieldClass->activeSelf());
    EXPECT_EQ(m->SelectClassID, 41);

    BackKey();
    BackKey();
    EXPECT_FALSE(m->Obj_FieldClass->activeSelf());
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldOption_IN"));
    ASSERT_TRUE(TapWhenReady("Button_Language_Korea"));
    ASSERT_TRUE(RunUntilScene("A_Loading", 5));
    ASSERT_TRUE(RunUntilScene("A_MainMenu", 600));
    m = Menu();
    Frames(60);
    EXPECT_EQ(DB::Game_SystemLanguage, 1);
    EXPECT_EQ(m->Array_TextLanguage_MainMenu[1]->text(), "전투");
    EXPECT_FALSE(m->Obj_ButtonIntro->activeSelf());
}

TEST_F(MenuRoadTest, OptionsSurviveARestart) {
    DB::Game_IsIntro = true;
    StartApplication();
    Frames(60);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldOption_IN"));
    ASSERT_TRUE(TapWhenReady("Button_SoundOFF"));
    ASSERT_TRUE(TapWhenReady("Button_JoyStickSizeA"));
    ASSERT_TRUE(TapWhenReady("Button_JoyStickFixON"));
    ASSERT_TRUE(TapWhenReady("Button_JoyStickLocationC"));

    // The process ends without closing the panel; the next start reads the files.
    DB::Game_IsSound = true;
    DB::Game_JoyStickSize = 3;
    DB::Game_JoyStickFix = 0;
    DB::Game_JoyStickLocation = 2;
    StartApplication();
    EXPECT_FALSE(DB::Game_IsSound);
    EXPECT_FLOAT_EQ(DB::Game_SoundVolume, 0.0f);
    EXPECT_EQ(DB::Game_JoyStickSize, 1);
    EXPECT_EQ(DB::Game_JoyStickFix, 1);
    EXPECT_EQ(DB::Game_JoyStickLocation, 3);
    A_MainMenuInformation* m = Menu();
    EXPECT_FALSE(m->Obj_JoyStickFixLimitGround->activeSelf());
}

}  // namespace
