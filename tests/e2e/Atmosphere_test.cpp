#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "engine/io/Device.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

namespace {

using DB = Z_Database;
using BM = C_Battle_Manager;

// Battles started from the menu of a fresh installation with its pictures loaded, so what the
// player sees can be looked at.
class AtmosphereE2E : public GameFixture {
protected:
    BM* StartBattle(int area) {
        DB::Game_IsIntro = false;
        DB::Game_IsStartBattle = false;
        engine::SceneManager::LoadSceneNow("A_Loading");
        if (!RunUntilScene("A_MainMenu", 2000)) return nullptr;
        for (int n = 1; n < area; ++n) DB::Array_JournalProgress[static_cast<std::size_t>(n)] = 1;
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        auto* menu = cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
        if (!menu) return nullptr;
        DB::Game_IsIntro = true;
        menu->MainMenuInformation();
        DB::Game_AreaID = area;
        if (menu->SelectClassID != 41) menu->Select_Class(41);
        menu->Button_AreaStart();
        if (!RunUntilScene("C_BattleField", 120)) return nullptr;
        Frames(1);
        return engine::SceneManager::Active().Find("Main Camera")->GetComponent<BM>();
    }
};

// Area 4: rain falls around the unit and lightning flashes the view white at the start; a
// screenshot of the rain is written for a look.
TEST_F(AtmosphereE2E, AreaFourRainsAndFlashes) {
    BM* bm = StartBattle(4);
    ASSERT_NE(bm, nullptr);
    float brightest = 0.0f;
    std::size_t least = BM::List_WeatherObj_Empty.size();
    for (int f = 0; f < 180; ++f) {
        C_Battle_AllyUnit::IsDivine = true;
        Frames(1);
        const engine::Color c = bm->SpriteRenderer_Weather->color();
        if (c.r == 1.0f) brightest = std::max(brightest, c.a);
        least = std::min(least, BM::List_WeatherObj_Empty.size());
    }
    EXPECT_GE(brightest, 0.3f) << "the first flash comes at once";
    EXPECT_LT(least, 32u) << "drops are falling";
    EXPECT_GT(least, 0u);
    const std::string shot = (std::filesystem::current_path() / "AreaFourRain_screenshot.png").string();
    backend.RequestScreenshot(shot, engine::Time::frameCount() + 5);
    Frames(8);
    EXPECT_TRUE(backend.screenshotWritten());
    std::printf("screenshot: %s\n", shot.c_str());
}

// A run that survives ten minutes in area 1 completes its first journal: the pop-up shows the
// journal's name, lines and both reward lines over the field before the result, in either
// language; a screenshot of each is written for a look.
TEST_F(AtmosphereE2E, AJournalPopUpShowsItsRewards) {
    for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::Korean}) {
        // Each language on a fresh installation, whose first journal is still open.
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
        SetUp();
        engine::Device::SetSystemLanguage(language);
        DB::Array_JournalProgress.fill(0);
        BM* bm = StartBattle(1);
        ASSERT_NE(bm, nullptr);
        Frames(60);
        DB::Game_SurvivalTime = 600.0f;
        bm->End_Battle();
        Frames(200);
        ASSERT_TRUE(bm->Obj_FieldJournal->activeInHierarchy());
        EXPECT_EQ(bm->Text_JournalName->text(), TableRowAt(DB::Dictionary_Explain, 1).Text("일지 이름"));
        EXPECT_NE(bm->Text_JournalEffect->text().find("<color=#96FF32>"), std::string::npos);
        EXPECT_NE(bm->Text_JournalEffect->text().find("<color=#50C8C8>"), std::string::npos);
        const char* name = language == engine::SystemLanguage::English ? "JournalPopUp_en_screenshot.png"
                                                                        : "JournalPopUp_ko_screenshot.png";
        const std::string shot = (std::filesystem::current_path() / name).string();
        backend.RequestScreenshot(shot, engine::Time::frameCount() + 2);
        Frames(4);
        EXPECT_TRUE(backend.screenshotWritten());
        TearDown();
    }
}

}  // namespace
