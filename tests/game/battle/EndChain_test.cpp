#include "tests/game/battle/BattleFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "support/KilledAtWrite.h"

#include <climits>
#include <string>

// A run of area 1 at its end, with known reward parts and no journal progress yet.
class EndChainTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        DB::Game_Point = 1000;
        DB::Game_SciencePoint = 0;
        DB::Game_SciencePointCost = 200;
        DB::Game_BattleClassID = 41;
        DB::Game_JournalLevel = 0;
        DB::Array_AbilityClassPractice.fill(0);
        DB::Array_AreaBestScoreNum.fill(0);
        DB::Array_JournalProgress.fill(0);
        DB::AllyUnitVar_PointBonusRatio = 10.0f;
        EnterBattle();
        bm->StopAllRoutines();
        bm->BounsPointRate = 150;
        bm->Time_RewardPoint = 40.0f;
        BM::Kill_RewardPoint = 25.0f;
        bm->Reward_ItemCellPoint = 12;
        DB::Game_SurvivalTime = 65.0f;
        DB::Game_KillMonsterNum = 0;
    }
    bool Interactable(engine::GameObject* o) { return o->GetComponent<engine::Button>()->interactable(); }
    bool Shown(engine::GameObject* o) { return o->activeInHierarchy(); }
    int Reward(int journal) { return TableRowAt(DB::Dictionary_Explain, journal).Int("일지 보상 포인트"); }
};

TEST_F(EndChainTest, RewardLinesOfAJournal) {
    int area = 0, points = 0;
    const std::string first = BM::JournalRewardText(1, area, points);
    EXPECT_EQ(area, TableRowAt(DB::Dictionary_Explain, 1).Int("일지 보상 구역"));
    EXPECT_EQ(points, Reward(1));
    EXPECT_NE(first.find("<color=#96FF32>"), std::string::npos);
    EXPECT_NE(first.find(TableRowAt(DB::Dictionary_Explain, area + 1).Text("구역 이름")), std::string::npos);
    EXPECT_NE(first.find("+" + std::to_string(points) + "</color>"), std::string::npos);
    // Journal 8 opens no area: only its points line.
    const std::string last = BM::JournalRewardText(8, area, points);
    EXPECT_EQ(last.find("<color=#96FF32>"), std::string::npos);
    EXPECT_EQ(last.rfind("<color=#50C8C8>", 0), 0u);
}

// Two journals done in one run show in ascending order and pay once each, each on its pop-up;
// the result follows the second. A second tap while one closes does not skip the next.
TEST_F(EndChainTest, CompletedJournalsArePaidOnceBeforeTheResult) {
    DB::Game_SurvivalTime = 600.0f;
    DB::Game_KillMonsterNum = 3000;
    bm->End_Battle();
    const int booked = DB::Game_Point;
    EXPECT_EQ(booked, 1000 + bm->RewardPoint);
    EXPECT_EQ(DB::Array_JournalProgress[1], 1);
    EXPECT_EQ(DB::Array_JournalProgress[9], 3000);
    EXPECT_FALSE(Shown(bm->Obj_FieldResult));
    // Each fade step of 0.02 s takes two frames: the pop-up is in after about 2.4 s.
    Seconds(3.0f);
    ASSERT_TRUE(Shown(bm->Obj_FieldJournal));
    EXPECT_EQ(bm->Text_JournalName->text(), TableRowAt(DB::Dictionary_Explain, 1).Text("일지 이름"));
    EXPECT_EQ(DB::Game_Point, booked + Reward(1));
    EXPECT_TRUE(Interactable(bm->Obj_FieldJournal));
    bm->Button_JournalExit();
    bm->Button_JournalExit();
    Seconds(4.0f);
    ASSERT_TRUE(Shown(bm->Obj_FieldJournal));
    EXPECT_EQ(bm->Text_JournalName->text(), TableRowAt(DB::Dictionary_Explain, 9).Text("일지 이름"));
    EXPECT_EQ(DB::Game_Point, booked + Reward(1) + Reward(9));
    EXPECT_NE(bm->Text_ResultPoint->text().find("+" + std::to_string(bm->RewardPoint)), std::string::npos);
    EXPECT_FALSE(Shown(bm->Obj_FieldResult));
    bm->Button_JournalExit();
    Seconds(1.0f);
    EXPECT_TRUE(Shown(bm->Obj_FieldResult));
    EXPECT_FALSE(Shown(bm->Obj_FieldJournal));
    EXPECT_EQ(DB::Game_Point, booked + Reward(1) + Reward(9)) << "paid once";
    EXPECT_TRUE(bm->List_ApplyJournalID.empty());
}

// A journal completed once is skipped in later runs: no pop-up, nothing paid again.
TEST_F(EndChainTest, ACompletedJournalIsNotShownAgain) {
    DB::Array_JournalProgress[1] = 1;
    DB::Game_SurvivalTime = 600.0f;
    bm->End_Battle();
    Seconds(1.0f);
    EXPECT_FALSE(Shown(bm->Obj_FieldJournal));
    EXPECT_TRUE(Shown(bm->Obj_FieldResult));
    EXPECT_EQ(DB::Game_Point, 1000 + bm->RewardPoint);
}

// A kill at each write of a journal pop-up's save: the start after it holds the journal's reward
// exactly when it holds the journal complete, so no later run pays it again and none is lost.
TEST_F(EndChainTest, AKillAtAnyWriteOfAJournalsSaveNeitherRepeatsNorLosesItsReward) {
    DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};  // no migration due at the next start
    DB::Game_SurvivalTime = 600.0f;
    bm->End_Battle();
    SaveFiles::FinishDeferredWrites();
    const int booked = DB::Game_Point;
    const int target = TableRowAt(DB::Dictionary_Explain, 1).Int("일지 조건 값A");
    struct Start {
        int points;
        int progress;
    };
    const std::vector<Start> starts = KillAtEachWrite<Start>(
        8, [&] { Seconds(3.0f); },
        [&](Start& s) {
            bm->Script_GPGSManager->LoadLocalData();
            SaveFiles::FinishDeferredWrites();
            s = {DB::Game_Point, DB::Array_JournalProgress[1]};
        });
    ASSERT_GE(starts.size(), 2u) << "the pop-up's save writes the points and the journal";
    for (std::size_t n = 0; n < starts.size(); ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n + 1));
        const bool complete = starts[n].progress >= target;
        EXPECT_EQ(starts[n].points, complete ? booked + Reward(1) : booked);
    }
}

// A final journal plays the ending: four taps lead through the sheets to the result, with a
// bonus of 200 and the ending counted; a tap while a sheet fades is ignored.
TEST_F(EndChainTest, AFinalJournalPlaysTheEndingBeforeTheResult) {
    DB::Array_JournalProgress[1] = 1;
    DB::Game_SurvivalTime = 1800.0f;
    bm->End_Battle();
    Seconds(3.0f);
    ASSERT_TRUE(Shown(bm->Obj_FieldJournal));
    bm->Button_JournalExit();
    Seconds(1.0f);
    EXPECT_EQ(DB::Game_JournalLevel, 1);
    Seconds(3.0f);
    ASSERT_TRUE(Shown(bm->Obj_EndingSheet));
    EXPECT_FALSE(Shown(bm->Obj_FieldResult));
    const int before = bm->RewardPoint;
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(Interactable(bm->Obj_EndingSheet)) << tap;
        bm->Button_EndingExit();
        bm->Button_EndingExit();  // ignored: the sheet is fading
        EXPECT_EQ(bm->EndingNum, tap + 1);
        Seconds(6.0f);
    }
    EXPECT_TRUE(Shown(bm->Obj_FieldResult));
    EXPECT_EQ(bm->RewardPoint, before + 200);
    EXPECT_EQ(bm->RewardPoint_Practice, static_cast<int>(static_cast<float>(bm->RewardPoint) * 0.075f));
    EXPECT_EQ(bm->Text_ResultTitle->text(), "");
    EXPECT_EQ(bm->Text_AreaBestScore->text(), "");
    EXPECT_NE(bm->Text_ResultPoint->text().find("+" + std::to_string(bm->RewardPoint)), std::string::npos);
    EXPECT_EQ(DB::Game_JournalLevel, 1);
}

// The end button starts the tally once, however often it is tapped before the screen changes.
TEST_F(EndChainTest, TheEndButtonTalliesOnce) {
    bm->Time_RewardPoint = 0.0f;
    BM::Kill_RewardPoint = 1.0f;
    bm->Reward_ItemCellPoint = 0;
    bm->End_Battle();
    Seconds(1.2f);
    bm->Button_SceneMove();
    const int science = DB::Game_SciencePoint;
    const int practice = DB::Array_AbilityClassPractice[0];
    bm->Button_SceneMove();
    EXPECT_EQ(DB::Game_SciencePoint, science);
    EXPECT_EQ(DB::Array_AbilityClassPractice[0], practice);
}

// Points near the int limit saturate instead of wrapping.
TEST_F(EndChainTest, PointSumsSaturate) {
    DB::Game_Point = INT_MAX - 10;
    bm->End_Battle();
    EXPECT_EQ(DB::Game_Point, INT_MAX);
    struct Case {
        int points;
        long long add;
        int sum;
    };
    for (Case c : {Case{INT_MAX, 1, INT_MAX}, Case{INT_MIN, -1, INT_MIN}, Case{5, 7, 12}, Case{-5, INT_MAX, INT_MAX - 5}})
        EXPECT_EQ(BM::AddPoints(c.points, c.add), c.sum);
}
