#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Table.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"

namespace {

using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;

// A run that completes its area's final journal plays the ending: the player taps the journal
// away, taps through the four sheets where they show, and reaches the result, the tally and the
// menu; the ending's bonus, count and tally are on the disk afterwards.
class EndingE2E : public MenuTapFixture, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    void SetUp() override {
        MenuTapFixture::SetUp();
        engine::Device::SetSystemLanguage(GetParam());
    }

    BM* Battle() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<BM>() : nullptr;
    }

    // The first card of any offer, so nothing holds the clock.
    void TakeOffer() {
        if (DB::Scene_PresentAdd != "Ability") return;
        engine::GameObject* cam = Find("Main Camera");
        auto* offer = cam ? cam->GetComponent<V_Ability_Manager>() : nullptr;
        if (offer && !offer->List_ObjAbility.empty()) TapObject(offer->List_ObjAbility.front());
    }

    // The final journal of `area`: the group B row of that area.
    static int FinalJournalOf(int area) {
        const int nB = TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수");
        for (int r = 41; r <= 40 + nB; ++r)
            if (TableRowAt(DB::Dictionary_Explain, r).Int("일지 구역ID") == area) return r;
        return 0;
    }
};

TEST_P(EndingE2E, TheSheetsAreTappedThroughToTheResultTheTallyAndTheMenu) {
    ASSERT_NO_FATAL_FAILURE(StartFirstBattle(1));
    BM* bm = Battle();
    ASSERT_NE(bm, nullptr);
    const int journal = FinalJournalOf(1);
    ASSERT_GT(journal, 0);
    const TableRow& row = TableRowAt(DB::Dictionary_Explain, journal);
    ASSERT_EQ(row.Text("일지 조건 유형"), "생존횟수");
    const float needed = static_cast<float>(row.Int("일지 조건 값B") * 60);

    // Prepared progress: the area's first journal done, and a run a few seconds short of the
    // final journal's time. The player plays those seconds out and gives up.
    for (int f = 0; f < 600 && !BM::Battle_IsPlay; ++f) {
        TakeOffer();
        Frames(1);
    }
    ASSERT_TRUE(BM::Battle_IsPlay);
    for (int r = 1; r <= 8; ++r) DB::Array_JournalProgress[static_cast<std::size_t>(r)] = 1;
    DB::Game_SurvivalTime = needed - 4.0f;
    const int pointsBefore = DB::Game_Point;
    const int scienceBefore = DB::Game_SciencePoint;
    const std::size_t classesBefore = DB::List_AbilityClassObtain.size();
    for (int f = 0; f < 60 * 30 && DB::Game_SurvivalTime < needed; ++f) {
        AU::IsDivine = true;
        TakeOffer();
        Frames(1);
    }
    ASSERT_GE(DB::Game_SurvivalTime, needed);
    AU::IsDivine = false;
    ASSERT_TRUE(TapWhenReady("Obj_ButtonStop"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameGiveUp_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonGameGiveUp_ON"));

    ASSERT_TRUE(TapWhenReady("Obj_FieldJournal", 60 * 20));
    EXPECT_EQ(bm->Text_JournalName->text(), row.Text("일지 이름"));

    // Each tap lands on the sheet where it shows and moves to the next picture; the last one
    // leaves for the result.
    const std::vector<const engine::Sprite*> pictures = {DB::Sprite_EndingA, DB::Sprite_EndingB, DB::Sprite_EndingC,
                                                         DB::Sprite_EndingD};
    for (int tap = 0; tap < 4; ++tap) {
        SCOPED_TRACE("sheet " + std::to_string(tap));
        ASSERT_TRUE(TapWhenReady("Obj_EndingSheet", 60 * 20));
        EXPECT_EQ(bm->EndingNum, tap + 1);
        if (tap < 3) {
            for (int f = 0; f < 60 * 5 && bm->Img_EndingSheet->sprite() != pictures[static_cast<std::size_t>(tap + 1)]; ++f)
                Frames(1);
            EXPECT_EQ(bm->Img_EndingSheet->sprite(), pictures[static_cast<std::size_t>(tap + 1)]);
        }
    }
    EXPECT_EQ(DB::Game_JournalLevel, 1);

    const int beforeBonus = bm->RewardPoint;
    ASSERT_TRUE(TapWhenReady("Obj_ButtonEnd", 60 * 20));
    const int reward = bm->RewardPoint;
    EXPECT_EQ(reward, beforeBonus + 200) << "the ending's bonus";
    EXPECT_EQ(bm->Text_ResultPoint->text(), TableRowAt(DB::Dictionary_Name, 8).Text("전투 인터페이스") + " +" + std::to_string(reward));
    EXPECT_EQ(bm->Text_ResultTitle->text(), "");
    EXPECT_GE(reward, 200 + row.Int("일지 보상 포인트")) << "the ending's and the journal's points";

    for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
        engine::GameObject* next = Find("Obj_Button_RewardClass");
        if (next && next->activeInHierarchy()) TapWhenReady("Obj_Button_RewardClass");
        Frames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    Frames(30);

    // The disk holds the ending's count, the bonus in the points and the tally's science.
    SaveFiles::FinishDeferredWrites();
    DB::Game_Point = DB::Game_JournalLevel = DB::Game_SciencePoint = -1;
    DB::List_AbilityClassObtain.clear();
    DB::Array_JournalProgress.fill(0);
    for (SaveFiles::ProgressFile f : {SaveFiles::ProgressFile::SingleValue, SaveFiles::ProgressFile::AbilityClassObtain,
                                      SaveFiles::ProgressFile::JournalProgress})
        ASSERT_EQ(SaveFiles::ReadProgressFile(f), SaveFiles::ReadOutcome::Read);
    EXPECT_EQ(DB::Game_Point, pointsBefore + reward);
    EXPECT_EQ(DB::Game_JournalLevel, 1);
    EXPECT_EQ(DB::Array_JournalProgress[static_cast<std::size_t>(journal)], row.Int("일지 조건 값A"));
    const int science = scienceBefore + BM::ScienceTally(reward);
    const int cost = DB::Game_SciencePointCost;
    ASSERT_GT(cost, 0);
    EXPECT_EQ(DB::Game_SciencePoint, science % cost);
    EXPECT_EQ(DB::List_AbilityClassObtain.size(), classesBefore + static_cast<std::size_t>(science / cost));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EndingE2E, ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Korean),
                         [](const auto& info) { return info.param == engine::SystemLanguage::Korean ? "Korean" : "English"; });

}  // namespace
