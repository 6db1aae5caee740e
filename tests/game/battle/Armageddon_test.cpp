#include "tests/game/battle/BattleFixture.h"

#include "engine/ui/Image.h"

namespace {
using AU = C_Battle_AllyUnit;
}

// The wipe's loop on a battle whose own routines are stopped; the unit is alive with HP to heal.
class ArmageddonTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle();
        bm->StopAllRoutines();
        BM::Battle_IsPlay = true;
        AU::IsRapture_P = false;
        AU::UnitApply_ArmageddonPSpeed = 100.0f;
        AU::UnitApply_ArmageddonDelay = 1.0f;
        AU::UnitApply_ArmageddonEnemyHpRatioMax = 0.5f;
        AU::UnitApply_ArmageddonEnemyHpRatioSec = 0.025f;
        DB::AllyUnitVar_ArmageddonHpRatioNum = 0.0f;
        AU::UnitApply_HpMax = 1000.0f;
        AU::Unit_Hp = 400.0f;
        AU::Unit_IsLive = true;
        // The spawners a wipe restarts place nothing, so the unit lives and no crowd slows the test.
        bm->List_ApplyUnitEnemyDistribution.clear();
        bm->List_ApplyUnitEnemySpecialDistribution.clear();
    }
    void TearDown() override {
        AU::IsRapture_P = false;
        AU::UnitApply_ArmageddonPSpeed = AU::UnitApply_ArmageddonDelay = 0.0f;
        AU::UnitApply_ArmageddonEnemyHpRatioMax = AU::UnitApply_ArmageddonEnemyHpRatioSec = 0.0f;
        AU::UnitApply_HpMax = AU::Unit_Hp = 0.0f;
        DB::AllyUnitVar_ArmageddonHpRatioNum = 0.0f;
        BM::Apply_ArmageddonEnemyHpRatio = 1.0f;
        BattleFixture::TearDown();
    }
    // Runs until the next wipe begins and returns the seconds it took.
    float UntilWipe(float limit) {
        const double start = engine::Time::GameTimeExact();
        while (!bm->IsArmageddonContinue && engine::Time::GameTimeExact() - start < limit) Frames(1);
        return static_cast<float>(engine::Time::GameTimeExact() - start);
    }
};

// A period of 100 s: the first wipe after 100 s, the next ones every 103 s; a period of 99.5 s
// behaves alike.
TEST_F(ArmageddonTest, CooldownPeriods) {
    for (float period : {100.0f, 99.5f}) {
        AU::UnitApply_ArmageddonPSpeed = period;
        bm->ArmageddonAttack();
        EXPECT_NEAR(UntilWipe(200.0f), 100.0f, 0.05f) << period;
        Seconds(3.5f);
        EXPECT_FALSE(bm->IsArmageddonContinue);
        const float next = UntilWipe(200.0f) + 3.5f;
        EXPECT_NEAR(next, 103.0f, 0.05f) << period;
        bm->ArmageddonAttack_Stop();
        Seconds(10.0f);
    }
}

// After a wipe new enemies start at the maximum HP factor for 4 s, which then drifts for 20
// ticks and is back to 1 from 25 s on; pushes of the delay are ignored while the wipe plays.
TEST_F(ArmageddonTest, EnemyHpRatioDriftsBackAfterAWipe) {
    AU::UnitApply_ArmageddonPSpeed = 100.0f;
    bm->ArmageddonAttack();
    Seconds(50.0f);
    EXPECT_EQ(BM::Apply_ArmageddonEnemyHpRatio, 1.0f) << "no drift before the first wipe";
    UntilWipe(60.0f);
    EXPECT_EQ(BM::Apply_ArmageddonEnemyHpRatio, 0.5f);
    const float delay = bm->Apply_ArmageddonDelayNum;
    bm->ArmageddonDelay_Apply(-2.0f);
    EXPECT_EQ(bm->Apply_ArmageddonDelayNum, delay) << "ignored during the wipe";
    Seconds(4.5f);
    EXPECT_EQ(BM::Apply_ArmageddonEnemyHpRatio, 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(BM::Apply_ArmageddonEnemyHpRatio, 0.525f);
    Seconds(20.0f);
    EXPECT_EQ(BM::Apply_ArmageddonEnemyHpRatio, 1.0f);
    bm->ArmageddonDelay_Apply(-10.0f);
    EXPECT_EQ(bm->Apply_ArmageddonDelayNum, delay - 22.0f - 10.0f) << "pushed between wipes";
}

// A wipe removes the enemies on the field, heals, pauses the spawners and starts them again.
TEST_F(ArmageddonTest, AWipeClearsTheFieldHealsAndRestartsTheSpawners) {
    DB::AllyUnitVar_ArmageddonHpRatioNum = 10.0f;
    for (int k = 0; k < 5; ++k) Spawn(11, 1.0f + static_cast<float>(k), 1.0f);
    const std::size_t idle = BM::List_BattleUnitEnemy_Empty.size();
    AU::UnitApply_ArmageddonPSpeed = 100.0f;
    bm->StartRoutine("Create_UnitEnemy");
    bm->ArmageddonAttack();
    UntilWipe(110.0f);
    // The glow and strike run about 3.3 s (waits of 0.02 s take two frames), then the clearing.
    Seconds(3.6f);
    EXPECT_FALSE(bm->IsRoutineRunning("Create_UnitEnemy")) << "paused around the clearing";
    Seconds(1.0f);
    EXPECT_EQ(AU::Unit_Hp, 500.0f);
    Seconds(2.5f);
    EXPECT_TRUE(bm->IsRoutineRunning("Create_UnitEnemy"));
    EXPECT_EQ(BM::List_BattleUnitEnemy_Empty.size(), idle + 5) << "the five were removed";
}

// The end of the run stops the loop: no wipe comes after it to bring the spawners back.
TEST_F(ArmageddonTest, TheRunEndStopsTheLoop) {
    AU::UnitApply_ArmageddonPSpeed = 2.0f;
    bm->ArmageddonAttack();
    bm->End_Battle();
    EXPECT_FALSE(bm->IsRoutineRunning("Play_ArmageddonAttack"));
    Seconds(6.0f);
    EXPECT_FALSE(bm->IsRoutineRunning("Create_UnitEnemy"));
}

// A run that ends while a wipe plays (before the clearing pauses the spawners, around it, or while
// the ground fades) keeps the spawners stopped under the result: the wipe plays out and starts
// none of them.
TEST_F(ArmageddonTest, ARunEndingDuringAWipeLeavesTheSpawnersStopped) {
    bool first = true;
    for (float into : {0.5f, 3.6f, 4.5f, 5.5f}) {
        SCOPED_TRACE(into);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        AU::UnitApply_ArmageddonPSpeed = 10.0f;
        bm->StartRoutine("Create_UnitEnemy");
        bm->StartRoutine("Create_UnitEnemySpecial");
        bm->ArmageddonAttack();
        UntilWipe(20.0f);
        ASSERT_TRUE(bm->IsArmageddonContinue);
        Seconds(into);
        ASSERT_TRUE(bm->IsRoutineRunning("Play_ArmageddonEffect")) << "the wipe still plays";
        bm->End_Battle();
        Seconds(10.0f);
        EXPECT_FALSE(bm->IsRoutineRunning("Play_ArmageddonEffect"));
        EXPECT_FALSE(bm->IsRoutineRunning("Create_UnitEnemy"));
        EXPECT_FALSE(bm->IsRoutineRunning("Create_UnitEnemySpecial"));
        EXPECT_FALSE(bm->IsRoutineRunning("Create_UnitEnemyVoid"));
    }
}

// With the rapture trait every fourth wipe heals an extra 100 % of max HP, capped at the max.
TEST_F(ArmageddonTest, RaptureHealsFullyOnTheFourthWipe) {
    AU::IsRapture_P = true;
    AU::UnitApply_ArmageddonPSpeed = 10.0f;
    bm->ArmageddonAttack();
    for (int wipe = 1; wipe <= 4; ++wipe) {
        AU::Unit_Hp = 100.0f;
        UntilWipe(20.0f);
        EXPECT_EQ(bm->Apply_ArmageddonRatureHpRecovery, wipe == 4 ? 100.0f : 0.0f) << wipe;
        Seconds(5.0f);
        EXPECT_EQ(AU::Unit_Hp, wipe == 4 ? 1000.0f : 100.0f) << wipe;
    }
}
