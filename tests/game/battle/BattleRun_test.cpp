#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/unit/V_JoyStickController.h"

#include <algorithm>
#include <cmath>
#include <vector>

class BattleRunTest : public BattleFixture {};

// The cover takes the alphas 1, 0.95, ..., 0, one per 0.02-s wait; pausing works only after it;
// the clock and the escalation start 0.33 s later, and the first enemies come with them.
TEST_F(BattleRunTest, OpeningFadesThenStartsTheClockAndTheEscalation) {
    DB::ApplyStartAbilityNum = 0.0f;
    DB::ApplyStartArtifactLevel = 3.0f;  // no such starting artifact: nothing opens
    EnterBattle();
    std::vector<float> alphas{bm->Img_Fade->color().a};
    bm->Button_StopGamePlay();
    EXPECT_FALSE(BM::IsStopGame) << "no pause before the fade ends";
    while (bm->Obj_Fade->activeSelf()) {
        Frames(1);
        if (bm->Img_Fade->color().a != alphas.back()) alphas.push_back(bm->Img_Fade->color().a);
        ASSERT_LT(alphas.size(), 30u);
    }
    ASSERT_EQ(alphas.size(), 21u);
    for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], 1.0f - static_cast<float>(i) / 20.0f);
    EXPECT_TRUE(bm->StartStopGame);
    EXPECT_TRUE(BM::List_BattleUnitEnemy.empty());
    EXPECT_EQ(DB::ApplyStartArtifactLevel, 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(bm->EnemyLevelNum, 0);
    Seconds(0.05f);
    EXPECT_EQ(bm->EnemyLevelNum, 1) << "a fresh run is at level 1 from its first moment";
    EXPECT_EQ(BM::List_BattleUnitEnemy.size(), 2u) << "two regular tries at once";
    Seconds(1.0f);
    EXPECT_EQ(DB::Game_SurvivalTime, 1.0f);
    EXPECT_EQ(bm->Text_Time->text(), "00 : 01");
    EXPECT_FLOAT_EQ(bm->Time_RewardPoint, 0.02f);
}

// A battle straight from the menu holds the black cover for one second first.
TEST_F(BattleRunTest, FromTheMenuTheCoverStaysOneSecond) {
    DB::Game_IsStartBattle = false;
    EnterBattle();
    Seconds(0.9f);
    EXPECT_EQ(bm->Img_Fade->color().a, 1.0f);
    Seconds(0.15f);
    EXPECT_TRUE(DB::Game_IsStartBattle);
    EXPECT_LT(bm->Img_Fade->color().a, 1.0f);
}

// Escalation steps: the regular delay, its decrement and their floors; growth bands; the reward
// cuts at their exact levels; caps counted before they are raised.
TEST_F(BattleRunTest, EscalationSteps) {
    EnterBattle();
    bm->StopAllRoutines();
    DB::ResetEnemyUnitVars();
    bm->EnemyLevelNum = 0;
    bm->EnemyCreateDelay = 0.5f;
    bm->EnemyCreateDelay_Dec = 0.027f;
    bm->EnemyCreateDelay_DecNum = 0.0007f;
    bm->UnitEnemy13LevelNum = 1;
    bm->UnitEnemy13MaxNum = 3;
    bm->UnitEnemy13Num = 0;
    bm->UnitEnemy17LevelNum = 1;
    bm->UnitEnemy17MaxNum = 0;
    bm->UnitEnemy17Num = 0;
    bm->UnitEnemy20LevelNum = 9999999;
    BM::Kill_RewardPointInc = 0.05f;
    bm->Time_RewardPointInc = 0.02f;
    DB::List_UnitEnemyDistribution.clear();
    int autosave = 0;

    struct Cut {
        int level;
        float kill, time;
    };
    const Cut cuts[] = {{10, 0.045f, 0.018f}, {20, 0.038f, 0.016f}, {50, 0.024f, 0.012f}, {100, 0.012f, 0.008f},
                        {180, 0.006f, 0.004f}, {240, 0.003f, 0.0f}};
    std::size_t nextCut = 0;
    for (int L = 1; L <= 240; ++L) {
        bm->EnemyLevelUp_Step(autosave);
        if (L == 1) EXPECT_FLOAT_EQ(bm->EnemyCreateDelay, 0.473f);
        if (L == 10) EXPECT_FLOAT_EQ(DB::EnemyUnitVar_HpMaxRatioU, 30.0f) << "list 01 of area 1 adds 3 a step";
        if (L == 26) EXPECT_GT(bm->EnemyCreateDelay, 0.02f);
        if (L == 27) EXPECT_EQ(bm->EnemyCreateDelay, 0.02f);
        if (L == 35) EXPECT_GT(bm->EnemyCreateDelay_Dec, 0.002f);
        if (L == 36) EXPECT_EQ(bm->EnemyCreateDelay_Dec, 0.002f);
        if (nextCut < std::size(cuts) && L == cuts[nextCut].level) {
            EXPECT_NEAR(BM::Kill_RewardPointInc, cuts[nextCut].kill, 1e-6f) << L;
            EXPECT_NEAR(bm->Time_RewardPointInc, cuts[nextCut].time, 1e-6f) << L;
            ++nextCut;
        }
    }
    EXPECT_EQ(DB::EnemyUnitVar_MoveSpeedRatioU, 150.0f);
    EXPECT_EQ(DB::EnemyUnitVar_DefenseBreakRatio, 0.5f);
    EXPECT_FLOAT_EQ(BM::Time_EnemyManaObtainRatio, 2400.0f);
    const auto& pool = DB::List_UnitEnemyDistribution;
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 13), 4) << "a cap of 3 lets the id in 4 times";
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 17), 2) << "a cap of 0 still admits once (two copies)";
    EXPECT_EQ(bm->EnemyVoidON, 0);
}

// In the first two areas the escalation adds each kind at the step its scaled row names, the elite
// early enough to be met by the fourth minute, and the special spawner then places the atlas the
// step put into its draw list.
TEST_F(BattleRunTest, EarlyAreasAddEachKindAtItsRowsStepAndTheSpecialSpawnerPlacesIt) {
    for (int area : {1, 2}) {
        SCOPED_TRACE(area);
        DB::Game_AreaID = area;
        EnterBattle();
        bm->StopAllRoutines();
        bm->EnemyLevelNum = 0;
        DB::List_UnitEnemyDistribution.clear();
        DB::List_UnitEnemySpecialDistribution.assign(1, 0);
        struct Kind {
            int id, level;
            bool special;
        };
        const Kind kinds[] = {{14, bm->UnitEnemy14LevelNum, false}, {15, bm->UnitEnemy15LevelNum, false},
                              {16, bm->UnitEnemy16LevelNum, false}, {17, bm->UnitEnemy17LevelNum, false},
                              {18, bm->UnitEnemy18LevelNum, false}, {21, bm->UnitEnemy21LevelNum, false},
                              {25, bm->UnitEnemy25LevelNum, true}};
        // Step L comes 30 s after step L - 1, the first at once.
        EXPECT_LE((bm->UnitEnemy21LevelNum - 1) * 30, 240) << "the elite joins by the fourth minute";
        int autosave = 0;
        for (int L = 1; L <= bm->UnitEnemy25LevelNum; ++L) {
            bm->EnemyLevelUp_Step(autosave);
            for (const Kind& k : kinds) {
                const auto& pool = k.special ? DB::List_UnitEnemySpecialDistribution : DB::List_UnitEnemyDistribution;
                EXPECT_EQ(std::count(pool.begin(), pool.end(), k.id) > 0, L >= k.level) << "id " << k.id << " step " << L;
            }
        }
        ASSERT_EQ(bm->List_ApplyUnitEnemySpecialDistribution, DB::List_UnitEnemySpecialDistribution);
        bm->List_ApplyUnitEnemySpecialDistribution = {25};
        bm->EnemySpecialCreateDelay = 0.1f;
        BM::List_BattleUnitEnemy.clear();
        bm->StartRoutine("Create_UnitEnemySpecial");
        Seconds(0.15f);
        ASSERT_FALSE(BM::List_BattleUnitEnemy.empty());
        EXPECT_EQ(BM::EnemyAtSlot(BM::List_BattleUnitEnemy.front())->UnitID, 25);
        bm->StopAllRoutines();
    }
}

// The pre-growth of a fresh run by the area's battle level: 20 gives 20, 7 and 7.
TEST_F(BattleRunTest, PreGrowthByBattleLevel) {
    DB::Game_AreaID = 8;
    EnterBattle();
    Seconds(1.1f);
    EXPECT_EQ(bm->EnemyLevelNum, 1);
    EXPECT_FLOAT_EQ(DB::EnemyUnitVar_HpMaxRatioU, 20.0f + 3.5f);
    EXPECT_FLOAT_EQ(DB::EnemyUnitVar_AttackRatioU, 7.0f + 0.5f);
    EXPECT_FLOAT_EQ(DB::EnemyUnitVar_MoveSpeedRatioU, 7.0f + 1.0f);
}

// Regular spawns land just outside the view: 4.94 to 6.24 off to a side, or 7.79 to 9.84 off the
// top or bottom (each has already taken its first step of at most 0.18 toward the player);
// moving right sends most side spawns to the right.
TEST_F(BattleRunTest, SpawnPositionsJustOutsideTheView) {
    for (float stickX : {0.0f, 1.0f}) {
        EnterBattle();
        bm->StopAllRoutines();
        // The stick held to one side: its controller would write the real (released) stick.
        if (auto* stick = bm->Obj_UnitAlly->GetComponent<V_JoyStickController>()) stick->setEnabled(false);
        V_JoyStickController::_moveVector = {stickX, 0.0f, 0.0f};
        const engine::Vec3 player{10.0f, -4.0f, 10.0f};
        bm->Transform_UnitAlly->setLocalPosition(player);
        bm->EnemyCreateDelay = 0.02f;
        bm->StartRoutine("Create_UnitEnemy");
        int right = 0, left = 0, sides = 0, edges = 0;
        std::size_t seen = 0;
        constexpr float kStep = 0.19f;
        for (int f = 0; f < 90; ++f) {
            for (; seen < BM::List_BattleUnitEnemy.size(); ++seen) {
                const engine::Vec3 p = BM::List_Transform_ObjEGUnit[static_cast<std::size_t>(BM::List_BattleUnitEnemy[seen])]->localPosition();
                const float dx = p.x - player.x, dy = p.y - player.y;
                const bool side = std::fabs(dx) >= 5.2f * 0.95f - kStep && std::fabs(dx) <= 5.2f * 1.2f &&
                                  std::fabs(dy) <= 8.2f + kStep;
                const bool edge = std::fabs(dy) >= 8.2f * 0.95f - kStep && std::fabs(dy) <= 8.2f * 1.2f &&
                                  std::fabs(dx) <= 5.2f + kStep;
                EXPECT_TRUE(side || edge) << dx << ", " << dy;
                if (side && !edge) {
                    ++sides;
                    (dx > 0 ? right : left) += 1;
                } else if (edge && !side) {
                    ++edges;
                }
            }
            Frames(1);
        }
        ASSERT_GT(seen, 60u);
        if (stickX > 0.0f) {
            EXPECT_GT(right, 2 * left);
        } else {
            EXPECT_GT(sides, edges) << "60 % of the spawns on the side edges";
            EXPECT_GT(left, right / 2);
        }
    }
    V_JoyStickController::_moveVector = {};
}

// Three minions of a split stand on the dead body's point; with 20 free bodies none comes.
TEST_F(BattleRunTest, MinionSpawnNeedsMoreThanTwentyFreeBodies) {
    EnterBattle();
    bm->StopAllRoutines();
    bm->Create_UnitEnemy_Minion(14, 3, 2.0f, 3.0f, 0.0f);
    ASSERT_EQ(BM::List_BattleUnitEnemy.size(), 3u);
    for (int slot : BM::List_BattleUnitEnemy) {
        const engine::Vec3 p = BM::List_Transform_ObjEGUnit[static_cast<std::size_t>(slot)]->localPosition();
        EXPECT_NEAR(p.x, 2.0f, 0.19f);
        EXPECT_NEAR(p.y, 3.0f, 0.19f);
    }
    while (BM::List_BattleUnitEnemy_Empty.size() > 20) BM::List_BattleUnitEnemy_Empty.pop_back();
    bm->Create_UnitEnemy_Minion(14, 3, 2.0f, 3.0f, 0.0f);
    EXPECT_EQ(BM::List_BattleUnitEnemy.size(), 3u);
}

// Pause: the panel, the time scale, and the fade back over 21 steps of 0.055 s of real time.
TEST_F(BattleRunTest, PauseAndResume) {
    EnterBattle();
    Seconds(1.5f);
    DB::AllyUnitVar_TimeSpeedRatio = 0.0f;
    bm->Button_StopGamePlay();
    EXPECT_TRUE(BM::IsStopGame);
    EXPECT_TRUE(bm->Obj_FieldStop->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_NE(bm->Text_Stop_KillCount->text().find("0"), std::string::npos);
    const float t = DB::Game_SurvivalTime;
    Frames(120);
    EXPECT_EQ(DB::Game_SurvivalTime, t) << "the clock stands still";
    bm->Button_StopExit();
    EXPECT_FALSE(bm->Obj_FieldStop->activeSelf());
    EXPECT_TRUE(BM::IsStopGame) << "still fading";
    const float began = engine::Time::realtimeSinceStartup();
    while (BM::IsStopGame) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        Frames(1);
        ASSERT_LT(engine::Time::realtimeSinceStartup() - began, 3.0f);
    }
    EXPECT_GE(engine::Time::realtimeSinceStartup() - began, 21 * 0.055f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(BM::IsStopGame);
    EXPECT_FALSE(bm->Obj_FadeStop->activeSelf());

    // Under an open offer the close only clears the flag; the offer resumes the game itself.
    bm->Button_StopGamePlay();
    DB::Scene_PresentAdd = "Ability";
    bm->Button_StopExit();
    EXPECT_FALSE(BM::IsStopGame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    DB::Scene_PresentAdd = "";
}

// A floating text rises 26 times by 1.33, lasts 0.65 s of game time and goes back to its pool.
TEST_F(BattleRunTest, FloatingTextRisesFadesAndReturns) {
    EnterBattle();
    engine::GameObject* o = BM::TakeFromPool(BM::List_TextEffect_Empty);
    ASSERT_NE(o, nullptr);
    o->transform().setLocalPosition({0.0f, 55.0f, 0.0f});
    o->SetActive(true);
    o->GetComponent<C_Battle_TextEffect>()->Start_TextEffect("+12", 40, 1.0f, 0.5f, 0.0f);
    auto* text = o->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "+12");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(BM::List_TextEffect_Empty.size(), 19u);
    const float began = engine::Time::time();
    while (o->activeSelf()) {
        Frames(1);
        ASSERT_LT(engine::Time::time() - began, 2.0f);
    }
    EXPECT_GE(engine::Time::time() - began, 26 * 0.025f);
    EXPECT_EQ(BM::List_TextEffect_Empty.size(), 20u);
    EXPECT_NEAR(o->transform().localPosition().y, 55.0f + 34.58f, 1e-3f);
    EXPECT_NEAR(text->color().a, 0.0f, 1e-6f);
}

// The Terra: the first three draws after the start pass, then one is placed, and none while it lives.
TEST_F(BattleRunTest, OneTerraAtATime) {
    EnterBattle();
    bm->StopAllRoutines();
    bm->Obj_UnitAlly->SetActive(false);
    bm->EnemySpecialCreateDelay = 0.1f;
    bm->List_ApplyUnitEnemySpecialDistribution = {26};
    BM::UnitEnemy26LiveNum = 0;
    bm->StartRoutine("Create_UnitEnemySpecial");
    Seconds(0.35f);  // the first wait and three passed draws
    EXPECT_TRUE(BM::List_BattleUnitEnemy.empty());
    Seconds(0.4f);
    ASSERT_EQ(BM::List_BattleUnitEnemy.size(), 1u);
    EXPECT_EQ(BM::UnitEnemy26LiveNum, 1);
    C_Battle_EnemyUnit* terra = BM::EnemyAtSlot(BM::List_BattleUnitEnemy.front());
    EXPECT_EQ(terra->UnitID, 26);
    EXPECT_GE(terra->Unit_Cal_NameInt, 501) << "a special body";
    Seconds(2.0f);
    EXPECT_EQ(BM::List_BattleUnitEnemy.size(), 1u);

    // Killed, it fades for 2.1 s before the next may come.
    terra->Unit_Damage(1, 1e9f, 0, 1.0f, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(terra->Unit_IsLive);
    const float killed = engine::Time::time();
    while (BM::UnitEnemy26LiveNum == 1) {
        Frames(1);
        ASSERT_LT(engine::Time::time() - killed, 5.0f);
    }
    // 21 waits of 0.1 s, each ending on a frame.
    EXPECT_GE(engine::Time::time() - killed, 2.1f);
    EXPECT_LT(engine::Time::time() - killed, 2.1f + 21.0f / 60.0f + 0.01f);
}

// The back key closes the first open panel of its list, else pauses.
TEST_F(BattleRunTest, BackKeyClosesPanelsInOrder) {
    EnterBattle();
    Seconds(1.5f);
    auto back = [&] {
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        Frames(1);
    };
    back();
    EXPECT_TRUE(bm->Obj_FieldStop->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    bm->Obj_CanvasGameExit->SetActive(true);
    back();
    EXPECT_FALSE(bm->Obj_CanvasGameExit->activeSelf());
    EXPECT_TRUE(bm->Obj_FieldStop->activeSelf());
    back();
    EXPECT_FALSE(bm->Obj_FieldStop->activeSelf());
    EXPECT_TRUE(BM::IsStopGame) << "fading back in";
}

TEST(BattleClock, Text) {
    EXPECT_EQ(C_Battle_Manager::ClockText(187.0f), "03 : 07");
    EXPECT_EQ(C_Battle_Manager::ClockText(6000.0f), "100 : 00");
}
