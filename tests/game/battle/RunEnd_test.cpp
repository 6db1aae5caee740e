#include "tests/game/battle/BattleFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Table.h"
#include "support/KilledAtWrite.h"

#include <string>

class RunEndTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        DB::Game_Point = 1000;
        DB::Game_SciencePoint = 0;
        DB::Game_SciencePointCost = 200;
        DB::Game_BattleClassID = 41;
        DB::Array_AbilityClassPractice.fill(0);
        DB::Array_AreaBestScoreNum.fill(0);
        DB::AllyUnitVar_PointBonusRatio = 10.0f;
        EnterBattle();
        bm->StopAllRoutines();
        bm->BounsPointRate = 150;
        bm->Time_RewardPoint = 40.0f;
        BM::Kill_RewardPoint = 25.0f;
        bm->Reward_ItemCellPoint = 12;
        DB::Game_SurvivalTime = 65.0f;
    }
    bool Interactable(engine::GameObject* o) { return o->GetComponent<engine::Button>()->interactable(); }
};

TEST(RunReward, PointsAndScienceTally) {
    EXPECT_EQ(C_Battle_Manager::RunRewardPoint(10.0f, 150, 40.0f, 25.0f), 338);
    struct Case {
        int reward, science;
    };
    for (Case c : {Case{0, 0}, Case{2, 0}, Case{343, 150}, Case{344, 113}, Case{761, 250}, Case{762, 175}, Case{1300, 300},
                   Case{5000, 300}})
        EXPECT_EQ(C_Battle_Manager::ScienceTally(c.reward), c.science) << c.reward;
}

// The booking: points, practice share, best time and texts, once only however often it is called.
TEST_F(RunEndTest, EndBattleBooksOnce) {
    bm->End_Battle();
    EXPECT_EQ(bm->RewardPoint, 350);
    EXPECT_EQ(bm->RewardPoint_Practice, 8);
    EXPECT_EQ(DB::Game_Point, 1350);
    EXPECT_FALSE(BM::Battle_IsPlay);
    EXPECT_TRUE(BM::Battle_IsEndFade);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[1], 65);
    const std::string best = bm->Text_AreaBestScore->text();
    EXPECT_EQ(best.substr(best.size() - 8), "01 : 05-");
    EXPECT_NE(bm->Text_ResultPoint->text().find("+350"), std::string::npos);
    EXPECT_NE(bm->Text_ResultCellPoint->text().find("12"), std::string::npos);

    bm->End_Battle();
    EXPECT_EQ(DB::Game_Point, 1350) << "a second call books nothing";
    EXPECT_EQ(bm->RewardPoint, 350);
}

// The booking reaches the disk at once: a player who closes the game on the result screen finds
// the points and the best time at the next start.
TEST_F(RunEndTest, TheBookedRunIsOnDiskRightAway) {
    DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};  // the migrations are done
    bm->End_Battle();
    ASSERT_EQ(DB::Game_Point, 1350);
    DB::Game_Point = 0;
    DB::Array_AreaBestScoreNum.fill(0);
    engine::GameObject* reader = engine::CreateObject("Reader");
    reader->AddComponent<Z_GPGSManager>()->LoadLocalData();
    EXPECT_EQ(DB::Game_Point, 1350);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[1], 65);
}

TEST_F(RunEndTest, ShorterRunKeepsTheBestTimeAndShowsNoCellLine) {
    DB::Array_AreaBestScoreNum[1] = 300;
    bm->Reward_ItemCellPoint = 0;
    bm->End_Battle();
    EXPECT_EQ(DB::Array_AreaBestScoreNum[1], 300);
    EXPECT_EQ(bm->Text_ResultCellPoint->text(), "");
    EXPECT_EQ(bm->RewardPoint, 338);
}

// The result's title is red at every band; the two upper bands colour the explanation by their
// own rule once the screen has faded in.
TEST_F(RunEndTest, TheResultColoursTheTitleAndTheUpperBandsExplanation) {
    const struct {
        const char* band;
        engine::Color explain;
    } cases[] = {{"결과03", {150.0f / 255.0f, 200.0f / 255.0f, 0.0f, 1.0f}}, {"결과04", {0.0f, 1.0f, 1.0f, 1.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        EnterBattle();
        bm->StopAllRoutines();
        DB::Game_SurvivalTime = static_cast<float>(TableRowAt(DB::Dictionary_Explain, DB::Game_AreaID).Int(c.band));
        DB::Array_JournalProgress.fill(1 << 20);
        bm->End_Battle();
        Seconds(1.2f);
        const engine::Color title = bm->Text_ResultTitle->color();
        EXPECT_EQ((engine::Color{title.r, title.g, title.b, 1.0f}), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
        const engine::Color explain = bm->Text_ResultExplain->color();
        EXPECT_EQ((engine::Color{explain.r, explain.g, explain.b, 1.0f}), c.explain);
        EXPECT_FLOAT_EQ(explain.a, 1.0f);
    }
}

// Result screen, science tally, the practice screen and the way back to the menu, each after a tap.
TEST_F(RunEndTest, ResultScienceAndPracticeLeadBackToTheMenu) {
    bm->End_Battle();
    EXPECT_TRUE(bm->Obj_FieldResult->activeSelf());
    EXPECT_FALSE(Interactable(bm->Obj_ButtonEnd));
    Seconds(1.2f);
    EXPECT_TRUE(Interactable(bm->Obj_ButtonEnd));
    EXPECT_TRUE(bm->Obj_ArmageddonGround_Destroy->activeSelf());

    bm->Button_SceneMove();  // ScienceTally(350) = 115 science points, no class award at 115 of 200
    EXPECT_EQ(DB::Game_SciencePoint, 115);
    EXPECT_EQ(DB::Array_AbilityClassPractice[0], 8);
    Seconds(3.0f);
    EXPECT_TRUE(bm->Obj_FieldScienceClass->activeSelf());
    ASSERT_TRUE(bm->Obj_Button_RewardClass->activeSelf());

    bm->Button_RewardClass();
    Seconds(2.0f);
    EXPECT_TRUE(bm->Obj_FieldPracticeClass->activeSelf());
    EXPECT_EQ(bm->Text_PracticePoint->text(), "8%");
    ASSERT_TRUE(bm->Obj_Button_RewardClass->activeSelf());

    bm->Button_RewardClass();
    EXPECT_TRUE(RunUntilScene("A_MainMenu", 120));
    EXPECT_EQ(DB::Scene_Past, "Battle");
}

// A tally that completes a step of 200 awards an unowned class, shown before the practice.
TEST_F(RunEndTest, ScienceStepAwardsAClass) {
    DB::Game_SciencePoint = 150;
    DB::List_AbilityClassObtain = {41};
    bm->End_Battle();
    Seconds(1.2f);
    bm->Button_SceneMove();
    EXPECT_EQ(DB::Game_SciencePoint, 65);
    ASSERT_EQ(DB::List_AbilityClassObtain.size(), 2u);
    const int awarded = DB::List_AbilityClassObtain[1];
    EXPECT_GE(awarded, 42);
    EXPECT_LE(awarded, 64);
    Seconds(3.0f);
    bm->Button_RewardClass();
    Seconds(2.0f);
    EXPECT_TRUE(bm->Obj_FieldRewardClass->activeSelf());
    EXPECT_EQ(bm->Text_RewardClassName->text(), TableRowAt(DB::Dictionary_Ability, awarded).Text("이름"));
}

// A kill at each write of the tally's save: the start after it holds the science before the
// tally or the science and classes after it, never science spent on a class it lacks.
TEST_F(RunEndTest, AKillAtAnyWriteOfTheTallysSaveKeepsTheScienceAClassCost) {
    DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};  // no migration due at the next start
    DB::Game_SciencePoint = 150;
    DB::List_AbilityClassObtain = {41};
    bm->End_Battle();
    Seconds(1.2f);
    SaveFiles::FinishDeferredWrites();
    const int cost = DB::Game_SciencePointCost;
    auto worth = [cost] { return DB::Game_SciencePoint + cost * static_cast<int>(DB::List_AbilityClassObtain.size()); };
    const int before = worth();
    // A class costs its science: the tally's points are all the worth it adds.
    const int after = before + BM::ScienceTally(bm->RewardPoint);
    ASSERT_GE(DB::Game_SciencePoint + BM::ScienceTally(bm->RewardPoint), cost) << "the tally awards a class";
    struct Start {
        int worth;
        int classes;
    };
    const std::vector<Start> starts = KillAtEachWrite<Start>(
        16,
        [&] {
            bm->Button_SceneMove();
            SaveFiles::FinishDeferredWrites();
        },
        [&](Start& s) {
            bm->Script_GPGSManager->LoadLocalData();
            SaveFiles::FinishDeferredWrites();
            s = {worth(), static_cast<int>(DB::List_AbilityClassObtain.size())};
        });
    ASSERT_GE(starts.size(), 2u) << "the tally's save writes the science and the classes";
    for (std::size_t n = 0; n < starts.size(); ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n + 1));
        EXPECT_TRUE(starts[n].worth == before || starts[n].worth == after) << starts[n].worth << " with " << starts[n].classes
                                                                             << " classes; before " << before << ", after " << after;
    }
}

// Giving up ends the run with no arise and no revival left.
TEST_F(RunEndTest, GiveUpLeavesNoRevival) {
    C_Battle_AllyUnit::Unit_IsLive = true;
    C_Battle_AllyUnit::Unit_Hp = 50.0f;
    DB::AllyUnitVar_AriseRatio = 1.0f;
    bm->Button_GameGiveUp_ON();
    EXPECT_EQ(BM::IsRewardAdShow, 1);
    EXPECT_EQ(DB::AllyUnitVar_AriseRatio, 0.0f);
    EXPECT_EQ(C_Battle_AllyUnit::Unit_Hp, 0.0f);
}
