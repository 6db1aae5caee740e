#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

using BM = C_Battle_Manager;

struct PoolCount {
    const char* name;
    const BM::Pool* pool;
    std::size_t count;
};

}  // namespace

// Two battles in a row: whatever the first left in the static lists, the second starts with
// every pool at its count, both rosters at 602 entries and no live enemy.
TEST_F(BattleFixture, SecondBattleRefillsEveryPool) {
    EnterBattle();
    Seconds(3.0f);
    ASSERT_FALSE(BM::List_BattleUnitEnemy.empty()) << "the first battle should have spawned";
    EnterBattle();

    const PoolCount pools[] = {
        {"regular bodies", &BM::List_BattleUnitEnemy_Empty, 501}, {"special bodies", &BM::List_BattleUnitEnemySpecial_Empty, 101},
        {"void zones", &BM::List_BattleUnitEnemyVoid_Empty, 15},  {"hit sparks", &BM::List_BulletHit_Empty, 300},
        {"smoke", &BM::List_BulletSmoke_Empty, 1100},             {"enemy blasts", &BM::List_ExplosionEnemy_Empty, 100},
        {"ally explosions", &BM::List_ExplosionAlly_Empty, 300},  {"tornadoes", &BM::List_Tornado_Empty, 250},
        {"floating texts", &BM::List_TextEffect_Empty, 20},       {"gaebolg", &BM::List_Gaebolg_Empty, 5},
    };
    for (const PoolCount& p : pools) EXPECT_EQ(p.pool->size(), p.count) << p.name;
    EXPECT_EQ(BM::List_Item_Enemy.size(), 100u);
    EXPECT_EQ(BM::List_Item_MagicCircle.size(), 10u);
    EXPECT_EQ(BM::List_AbilitySheet_Empty.size(), 6u);
    EXPECT_EQ(BM::List_Transform_ObjEGUnit.size(), 602u);
    EXPECT_EQ(BM::List_TargetPriority_ObjEGUnit.size(), 602u);
    EXPECT_TRUE(BM::List_BattleUnitEnemy.empty());
}

// Children of the enemy container: the bodies in slot order, then the void zones; the terrain
// is a 3 x 3 grid with the centre group at index 4.
TEST_F(BattleFixture, BodiesAreNamedBySlotAndTerrainIsLaidOut) {
    EnterBattle();
    engine::Transform& field = bm->Obj_FieldEnemyUnit->transform();
    ASSERT_EQ(field.childCount(), 617);
    for (int s = 0; s <= 601; ++s) ASSERT_EQ(field.GetChild(s)->gameObject()->nameInt(), 10000 + s) << s;
    for (int k = 0; k < 15; ++k) EXPECT_EQ(field.GetChild(602 + k)->gameObject()->nameInt(), 9000 + k);

    ASSERT_EQ(BM::List_LandDecoGroup_Location.size(), 9u);
    const engine::Vec3 expect[3] = {{-20.0f, 20.0f, 92.0f}, {0.0f, 0.0f, 92.0f}, {20.0f, -20.0f, 92.0f}};
    EXPECT_EQ(BM::List_LandDecoGroup_Location[0]->transform().localPosition(), expect[0]);
    EXPECT_EQ(BM::List_LandDecoGroup_Location[4]->transform().localPosition(), expect[1]);
    EXPECT_EQ(BM::List_LandDecoGroup_Location[8]->transform().localPosition(), expect[2]);
    for (engine::GameObject* g : BM::List_LandDecoGroup_Location) {
        EXPECT_EQ(g->name(), "8000");
        EXPECT_EQ(g->transform().GetChild(0)->childCount(), 25);
        EXPECT_EQ(g->transform().childCount(), 17);  // the item container and 16 decorations
        for (int k = 1; k <= 16; ++k) EXPECT_NE(g->transform().GetChild(k)->gameObject()->name(), "8001") << "area 1";
    }
}

// Area constants and the roster scaling: a cap of 0 stays 0, an unreachable level stays out of
// reach, and area 1's cap of 20 for id 12 scales to 18..22 with half of it seeded into the draw pool.
TEST_F(BattleFixture, AreaTableAndRosterScaling) {
    struct Case {
        int area;
        int rate;  // the table's point rate plus 100, except area 3
        int battleLevel;
        float delay;
    };
    for (const Case c : {Case{1, 100, 0, 0.4f}, Case{3, 0, 5, 0.5f}, Case{4, 100, 10, 0.5f}, Case{6, 100, 15, 0.45f},
                         Case{8, 100, 20, 0.5f}}) {
        DB::ResetRunInformation();
        DB::Game_AreaID = c.area;
        DB::ApplyStartAbilityNum = 0.0f;
        EnterBattle();
        const int p = TableRowAt(DB::Dictionary_Explain, c.area).Int("구역 포인트 보상 배율");
        EXPECT_EQ(bm->BounsPointRate, p + c.rate) << c.area;
        EXPECT_EQ(DB::Game_BattleLevel, c.battleLevel) << c.area;
        EXPECT_EQ(bm->EnemyCreateDelay, c.delay) << c.area;
        EXPECT_EQ(DB::ApplyStartAbilityNum, c.area == 6 ? 10.0f : 0.0f) << c.area;
        if (c.area == 1) {
            EXPECT_GE(bm->UnitEnemy12MaxNum, 18);
            EXPECT_LE(bm->UnitEnemy12MaxNum, 22);
            const auto& pool = DB::List_UnitEnemyDistribution;
            EXPECT_EQ(std::count(pool.begin(), pool.end(), 11), 15);
            EXPECT_EQ(std::count(pool.begin(), pool.end(), 12), bm->UnitEnemy12MaxNum / 2);
            EXPECT_EQ(bm->UnitEnemy24MaxNum, 0);
            // Out of reach: scaled by at least 0.9 and kept within the no-limit bound.
            EXPECT_GE(bm->UnitEnemy24LevelNum, 8999999);
            EXPECT_LE(bm->UnitEnemy24LevelNum, 9999999);
            // Level 1 scaled by 0.9 to 1.1 rounds back to 1.
            EXPECT_EQ(bm->UnitEnemy12LevelNum, 1);
            EXPECT_GE(bm->LandType, 1);
            EXPECT_LE(bm->LandType, 7);
        } else {
            EXPECT_EQ(bm->LandType, 10 + c.area - 1);
        }
        if (c.area == 3) {
            // Factor in [0.7, 0.9]: cap 40 of id 12 lands in 28..36.
            EXPECT_GE(bm->UnitEnemy12MaxNum, 28);
            EXPECT_LE(bm->UnitEnemy12MaxNum, 36);
        }
        if (c.area == 8) {
            int traps = 0;
            for (engine::GameObject* g : BM::List_LandDecoGroup_Location)
                for (int k = 1; k <= 16; ++k) traps += g->transform().GetChild(k)->gameObject()->name() == "8001";
            EXPECT_GT(traps, 72);
            EXPECT_LT(traps, 144);
        }
    }
}

// The run values the set-up writes, among them the effect-sound counters a scene change may
// have left counting.
TEST_F(BattleFixture, SetUpResetsRunValuesAndSoundCounters) {
    BM::SoundEffectLimitNum_Explosion = 15;
    BM::IsRewardAdShow = 1;
    BM::IsStopGame = true;
    C_Battle_AllyUnit::Unit_IsArise = 1;
    EnterBattle();
    EXPECT_EQ(BM::SoundEffectLimitNum_Explosion, 0);
    EXPECT_EQ(BM::IsRewardAdShow, 0);
    EXPECT_FALSE(BM::IsStopGame);
    EXPECT_EQ(C_Battle_AllyUnit::Unit_IsArise, 0);
    EXPECT_TRUE(BM::Battle_IsPlay);
    EXPECT_EQ(DB::Scene_Present, "Battle");
    EXPECT_EQ(BM::ArtifactDropRan, 18);
    EXPECT_EQ(bm->Text_Money->text(), "0");
}
