#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/runtime/SceneManager.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/services/LeaderboardOverlay.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "support/MenuTaps.h"

namespace {

using DB = Z_Database;

// The online services as a player uses them, through taps on the real scenes, against the local
// game-services backend that the start-up brings up.
class OnlineServicesTest : public MenuTapFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameServices::Activate(nullptr);
        engine::Device::SetInternetReachable(true);
        DB::Game_IsIntro = true;
        DB::Game_Point = 0;
        DB::Game_AreaID = 0;
        DB::Game_BattleClassID = 0;
        DB::Game_IsStartBattle = false;
        DB::Game_IsSound = true;
        DB::Array_JournalProgress.fill(0);
        DB::Array_AreaBestScoreNum.fill(0);
        DB::Array_AbilityClassPractice.fill(0);
        DB::Array_RestoreValue.fill(0);
        DB::Array_Research_Level.fill(0);
        DB::Game_ResearchLevel = 0;
        DB::Game_ResearchPoint = 0;
        DB::List_AbilityClassObtain = {41};
        DB::List_Book_Artifact.clear();
        DB::List_Book_CoreAbility.clear();
        // A run ended by an earlier test leaves its end flag up; the battle loop below waits on it.
        C_Battle_Manager::Battle_IsEndFade = false;
    }
    void TearDown() override {
        LeaderboardOverlay::Close();
        engine::GameServices::Activate(nullptr);
        GameFixture::TearDown();
    }

    void StartApplication() {
        DB::Game_IsStart = false;
        DB::Game_IsPassword.clear();
        DB::Game_SystemLanguage = 0;
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 600));
        Frames(90);
    }

    A_MainMenuInformation* Menu() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
    }
    Z_GPGSManager* Online() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<Z_GPGSManager>() : nullptr;
    }

    // Waits for the cloud result panel and returns its id.
    int CloudResult() {
        for (int i = 0; i < 60 && !Online()->Obj_FieldCloudResult->activeSelf(); ++i) Frames(1);
        return Online()->Obj_FieldCloudResult->activeSelf() ? Online()->CloudID : 0;
    }
};

TEST_F(OnlineServicesTest, SaveToTheCloudChangeProgressAndLoadItBack) {
    StartApplication();
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLogin"));
    Frames(3);
    EXPECT_TRUE(Online()->CheckLogin());
    ASSERT_NE(LeaderboardOverlay::Shown(), nullptr);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLeaderboardClose"));
    EXPECT_EQ(LeaderboardOverlay::Shown(), nullptr);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_OUT"));

    // Points from the runs before, and the sound switched off (which saves).
    DB::Game_Point = 2500;
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldOption_IN"));
    ASSERT_TRUE(TapWhenReady("Button_SoundOFF"));
    const engine::Color chosen = Menu()->Text_SoundOFF->color();
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudSave_Option"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudSave_Apply"));
    ASSERT_EQ(CloudResult(), 1);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudResult"));

    // Progress moves on: points spent, the sound on again.
    DB::Game_Point = 10;
    ASSERT_TRUE(TapWhenReady("Button_SoundON"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudLoad_Option"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudLoad_Apply"));
    ASSERT_EQ(CloudResult(), 3);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudResult"));
    Frames(90);
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");

    // The menu came back over the files the load wrote: both hold the saved progress.
    EXPECT_EQ(DB::Game_Point, 2500);
    EXPECT_FALSE(DB::Game_IsSound);
    A_MainMenuInformation* m = Menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text_Point->text(), "P 2500");
    EXPECT_TRUE(m->Text_SoundOFF->color() == chosen);
    EXPECT_FALSE(m->Text_SoundON->color() == chosen);
    DB::Game_Point = 0;
    DB::Game_IsSound = true;
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::SingleValue);
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::GlobalValue);
    EXPECT_EQ(DB::Game_Point, 2500);
    EXPECT_FALSE(DB::Game_IsSound);
}

// Another device saves a copy played longer while this one's save is on its way: the cloud keeps
// that copy, and the player reads that the save failed and the cloud kept what it had, never
// "Saved".
TEST_F(OnlineServicesTest, ACloudSaveThatLosesItsConflictSaysTheCloudKeptTheOtherCopy) {
    StartApplication();
    auto* local = dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Active());
    ASSERT_NE(local, nullptr);
    DB::Game_Point = 2500;
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldOption_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudSave_Option"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudSave_Apply"));
    // The chain: sign-in, then the open; the commit goes out on the frame the open is answered.
    for (int i = 0; i < 60 && local->openHandleCount() == 0; ++i) Frames(1);
    ASSERT_EQ(local->openHandleCount(), 1u);

    // The other device, on the same account, between this one's open and its commit.
    engine::LocalGameServices other;
    other.Initialize({true});
    other.SetDebugLogEnabled(false);
    std::optional<engine::SavedGame> opened;
    other.Authenticate(false, [](engine::ServiceStatus) {});
    other.OpenSavedGame("CloudData_Base", engine::ConflictPolicy::LongestPlaytime,
                        [&](engine::ServiceStatus, const engine::SavedGame& g) { opened = g; });
    other.Pump();
    ASSERT_TRUE(opened && opened->isOpen);
    const std::string theirs = "the other device's progress";
    std::optional<engine::ServiceStatus> committed;
    other.CommitSavedGame(*opened, std::vector<std::uint8_t>(theirs.begin(), theirs.end()), {1.0e7, "other"},
                          [&](engine::ServiceStatus s) { committed = s; });
    other.Pump();
    ASSERT_EQ(committed, engine::ServiceStatus::Success);

    ASSERT_EQ(CloudResult(), 2);
    const auto cell = [](int row) { return TableRowAt(DB::Dictionary_Name, row).Text("구글 클라우드"); };
    EXPECT_EQ(Online()->Text_CloudResultName->text(), "<color=#FF0000>" + cell(14) + "</color>");
    EXPECT_EQ(Online()->Text_CloudResultExplain->text(), "<color=#FF3232>" + cell(15) + "</color>");
    auto current = local->CurrentVersion("CloudData_Base");
    ASSERT_TRUE(current);
    EXPECT_EQ(std::string(current->data.begin(), current->data.end()), theirs);
    EXPECT_EQ(local->VersionCount("CloudData_Base"), 1);
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudResult"));
    EXPECT_FALSE(Online()->Obj_FieldCloudResult->activeSelf());
    // The progress itself is saved on the device.
    DB::Game_Point = 0;
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::SingleValue);
    EXPECT_EQ(DB::Game_Point, 2500);
}

// A failed sign-in is said on the rank panel, in the language the player plays in: here the
// services' database cannot be opened (its folder is taken by a file).
TEST_F(OnlineServicesTest, AFailedSignInIsShownOnTheRankPanelInBothLanguages) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        const std::string folder = engine::Device::PersistentDataPath() + "/" + engine::LocalGameServices::kFolderName;
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "not a folder";
        DB::Game_IsStart = false;
        DB::Game_IsPassword.clear();
        DB::Game_SystemLanguage = language;
        // The language comes from the saved options at the start.
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::GlobalValue);
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 600));
        Frames(90);
        ASSERT_EQ(DB::Game_SystemLanguage, language);

        ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_IN"));
        ASSERT_TRUE(TapWhenReady("Obj_ButtonLogin"));
        Frames(3);
        EXPECT_FALSE(Online()->CheckLogin());
        EXPECT_EQ(LeaderboardOverlay::Shown(), nullptr);
        engine::GameObject* line = Find("Text_LoginResult");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->activeInHierarchy());
        EXPECT_EQ(line->GetComponent<engine::Text>()->text(),
                  "<color=#FF3232>" + TableRowAt(DB::Dictionary_Name, Z_GPGSManager::kLoginFailedRow).Text("메인 메뉴") + "</color>");
        BackKey();
        std::filesystem::remove(folder);
    }
}

TEST_F(OnlineServicesTest, TheLeaderboardShowsTheAreasBestTimeAfterARun) {
    StartApplication();
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldClass_IN"));
    ASSERT_TRUE(TapWhenReady("41"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldArea_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonAreaStart"));
    ASSERT_TRUE(RunUntilScene("C_BattleField", 120));

    // The unit stands still until the horde wins, taking the first card of every offer.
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
    Frames(90);
    const int best = DB::Array_AreaBestScoreNum[1];
    ASSERT_GT(best, 0);

    BackKey();
    BackKey();
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldRank_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonLogin"));
    Frames(3);
    ASSERT_NE(LeaderboardOverlay::Shown(), nullptr);
    engine::GameObject* row = Find("Text_LeaderboardBest1");
    ASSERT_NE(row, nullptr);
    const auto two = [](int v) { return std::string(v < 10 ? 1 : 0, '0') + std::to_string(v); };
    EXPECT_EQ(row->GetComponent<engine::Text>()->text(), two(best / 60) + " : " + two(best % 60));

    // The board holds the report, as the database keeps it.
    auto* local = dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Active());
    ASSERT_NE(local, nullptr);
    auto standings = local->Standings(Z_GPGSManager::LeaderboardIds[1]);
    ASSERT_EQ(standings.size(), 1u);
    EXPECT_EQ(standings[0].bestScores.front(), best);

    // The back key closes the screen and only the screen.
    BackKey();
    EXPECT_EQ(LeaderboardOverlay::Shown(), nullptr);
    EXPECT_TRUE(Menu()->Obj_FieldRank->activeSelf());
    EXPECT_FALSE(Menu()->Obj_CanvasGameExit->activeSelf());
}

}  // namespace
