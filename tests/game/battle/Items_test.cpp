#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/V_SoundManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using AU = C_Battle_AllyUnit;
using BM = C_Battle_Manager;
using Item = C_Battle_Item;

// The terrain roll's kinds over its whole range, counted per kind; 0 counts the empty slots.
std::map<int, int> TerrainOdds(int artifactDropRan) {
    std::map<int, int> n;
    for (int r = 1; r <= 254; ++r) n[r >= 236 ? 0 : Item::TerrainKind(r, r == 1 ? 500 : 50, artifactDropRan)] += 1;
    return n;
}

class ItemsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle();
        Seconds(0.1f);
        unit = bm->Script_AllyUnit;
        ASSERT_NE(unit, nullptr);
        pickup = unit->BoxCollider_ObjItemObtainArea;
        ASSERT_NE(pickup, nullptr);
        ASSERT_TRUE(AU::Unit_IsLive);
        for (float* v : {&DB::AllyUnitVar_ManaObtainRatioU, &DB::AllyUnitVar_ManaObtainRatioD, &DB::AllyUnitVar_ManaBallObtainRatio,
                         &DB::AllyUnitVar_ManaBallHpNum, &DB::AllyUnitVar_HpRecoveryRatioU, &DB::AllyUnitVar_HpRecoveryRatioD,
                         &DB::AllyUnitVar_HpballUpHpMaxON, &DB::AllyUnitVar_HpBallBombValue,
                         &DB::AllyUnitVar_MpBallDestroyFieldValue, &DB::AllyUnitVar_PointBonusRatio})
            *v = 0.0f;
        AU::SpecialValue_GhostManaRatioNum = 0.0f;
        AU::UnitApply_ArmageddonManaBallPSpeedNum = 0.0f;
        AU::ApplyHpBallDivineTime = 0.0f;
        DB::AllyUnitGlobal_Level = 0;
        DB::AllyUnitGlobal_ManaCost = 200.0f;
        DB::AllyUnitGlobal_ManaStock = 0.0f;
    }

    // An item of that kind lying far from the unit, so that only the test touches it; kinds that
    // enemies never drop are given to a dropped ball.
    Item* Drop(int kind) {
        const bool dropped = kind == 1 || kind == 2 || kind == 3 || (kind >= 5 && kind <= 7);
        bm->CreateItem_Enemy(dropped ? kind : 1, 1, 50.0f, 50.0f);
        Item* it = BM::List_Item_Enemy.back()->GetComponent<Item>();
        if (!dropped) it->SetKind(kind);
        return it;
    }
    static bool Parked(const Item* it) {
        return it->transform()->localPosition().z == 999.0f && !it->BoxCollider_ObjItem->enabled();
    }

    AU* unit = nullptr;
    engine::BoxCollider* pickup = nullptr;
};

}  // namespace

// The terrain odds out of 254: at battle start eight artifact boxes, from the first escalation
// five; the rest as the table lays it out.
TEST(ItemRolls, TerrainOddsPerKind) {
    const std::map<int, int> late = TerrainOdds(15);
    const std::map<int, int> expectLate = {{0, 19}, {1, 203}, {2, 14}, {3, 4}, {4, 6}, {8, 2}, {5, 5}, {9, 1}};
    EXPECT_EQ(late, expectLate);
    const std::map<int, int> start = TerrainOdds(18);
    EXPECT_EQ(start.at(5), 8);
    EXPECT_EQ(start.at(1), 200);

    struct Case {
        int r, sub, kind;
    };
    const Case cases[] = {{1, 1, 11},    {1, 2, 10},    {1, 30, 10},   {1, 31, 9},    {1, 1000, 9},  {2, 0, 8},
                          {3, 0, 8},     {4, 0, 4},     {9, 0, 4},     {10, 100, 5},  {10, 101, 6},  {14, 109, 6},
                          {14, 110, 7},  {15, 0, 1},    {217, 0, 1},   {218, 0, 2},   {231, 0, 2},   {232, 0, 3},
                          {235, 0, 3}};
    for (const Case& c : cases) EXPECT_EQ(Item::TerrainKind(c.r, c.sub, 15), c.kind) << "r " << c.r << " sub " << c.sub;
}

TEST(ItemRolls, EnemyAndRingDropKinds) {
    struct Case {
        int type, roll, kind;
    };
    const Case cases[] = {{-2, 1, 6},   {-2, 125, 6}, {-2, 126, 7}, {-2, 150, 7}, {-1, 1, 2},   {-1, 104, 2},
                          {-1, 105, 3}, {-1, 109, 3}, {-1, 110, 5}, {-1, 145, 5}, {-1, 146, 6}, {-1, 149, 6},
                          {-1, 150, 7}, {1, 0, 1},    {2, 0, 2},    {3, 0, 3},    {5, 0, 5},    {6, 0, 6},
                          {7, 0, 7},    {0, 0, 0},    {4, 0, 0},    {8, 0, 0},    {-3, 77, 0}};
    for (const Case& c : cases) EXPECT_EQ(BM::EnemyDropKind(c.type, c.roll), c.kind) << c.type << " " << c.roll;

    for (int ran : {0, 3}) {
        for (int d = 1; d <= 200; ++d) EXPECT_NE(BM::RingDropKind(d, ran), 4) << "no HP ball with bound " << ran;
    }
    const std::pair<int, int> ring[] = {{1, 8}, {2, 8}, {3, 4}, {29, 4}, {30, 1}, {190, 1}, {191, 2}, {199, 2}, {200, 3}};
    for (auto [d, kind] : ring) EXPECT_EQ(BM::RingDropKind(d, 30), kind) << d;
}

// A point cell at the base rate (BounsPointRate 100, m = 4.5): small 225 to 315, medium 2,250 to
// 3,150 in tens, large 13,500 to 18,000 in hundreds; both ends are reached.
TEST(ItemRolls, CellValues) {
    engine::Random::Seed(7);
    struct Case {
        int cell, lo, hi, step;
    };
    for (const Case c : {Case{1, 225, 315, 1}, Case{2, 2250, 3150, 10}, Case{3, 13500, 18000, 100}}) {
        std::set<int> seen;
        for (int k = 0; k < 20000; ++k) {
            const int v = BM::ItemCellValue(c.cell, 0.0f, 100);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            ASSERT_EQ(v % c.step, 0) << v;
            seen.insert(v);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.cell;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.cell;
    }
}

// Rolled through the real slot: an empty roll parks the item with its box off; a kind names the
// object, sets the box by kind and lays the item within the group's 20 x 20.
TEST_F(ItemsTest, TerrainSlotRolls) {
    Item* slot = BM::List_LandDecoGroup_Location[4]->transform().GetChild(0)->GetChild(0)->gameObject()->GetComponent<Item>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ApplyItemType, 0) << "the centre group is not rolled at set-up";
    BM::ArtifactDropRan = 15;
    std::map<int, int> kinds;
    const int rolls = 25400;
    for (int k = 0; k < rolls; ++k) {
        slot->CreateItem();
        kinds[slot->ApplyItemType] += 1;
        if (slot->ApplyItemType == 0) {
            ASSERT_TRUE(Parked(slot));
            ASSERT_FALSE(slot->IsItemActiveON);
            continue;
        }
        ASSERT_EQ(slot->gameObject()->nameInt(), slot->ApplyItemType);
        ASSERT_TRUE(slot->BoxCollider_ObjItem->enabled());
        const engine::Vec3 box = slot->BoxCollider_ObjItem->size;
        const bool isBox = slot->ApplyItemType >= 5 && slot->ApplyItemType <= 7;
        ASSERT_EQ(box, isBox ? engine::Vec3(0.55f, 0.5f, 2.0f) : engine::Vec3(0.24f, 0.24f, 2.0f));
        const engine::Vec3 p = slot->transform()->localPosition();
        ASSERT_TRUE(p.x >= -10.0f && p.x <= 10.0f && p.y >= -10.0f && p.y <= 10.0f && p.z == 0.0f);
    }
    // 100 rolls per 1/254: the empty share and the boxes within a few standard deviations.
    EXPECT_NEAR(kinds[0], 1900, 150);
    EXPECT_NEAR(kinds[5] + kinds[6] + kinds[7], 500, 80);
    EXPECT_NEAR(kinds[1], 20300, 250);
}

// Drops at an enemy cycle through the 100 objects; type -2 always gives a box, 0 and 4 nothing
// (the object still takes its turn).
TEST_F(ItemsTest, EnemyDropsTakeTurns) {
    engine::GameObject* first = BM::List_Item_Enemy.front();
    bm->CreateItem_Enemy(-2, 1, 3.0f, 4.0f);
    EXPECT_EQ(BM::List_Item_Enemy.back(), first);
    const int kind = first->nameInt();
    EXPECT_TRUE(kind == 6 || kind == 7) << kind;
    EXPECT_EQ(first->transform().localPosition(), engine::Vec3(3.0f, 4.0f, 20.0f));
    EXPECT_EQ(first->GetComponent<Item>()->BoxCollider_ObjItem->size, engine::Vec3(0.55f, 0.5f, 2.0f));
    EXPECT_TRUE(first->activeSelf());

    for (int type : {0, 4}) {
        engine::GameObject* next = BM::List_Item_Enemy.front();
        bm->CreateItem_Enemy(type, 1, 3.0f, 4.0f);
        EXPECT_EQ(BM::List_Item_Enemy.back(), next);
        EXPECT_EQ(next->transform().localPosition().z, 999.0f) << "type " << type << " places nothing";
        EXPECT_EQ(next->GetComponent<Item>()->BoxCollider_ObjItem->size, engine::Vec3(0.24f, 0.24f, 2.0f));
    }
    bm->CreateItem_Enemy(1, 97, 0.0f, 0.0f);
    EXPECT_EQ(BM::List_Item_Enemy.size(), 100u);
    EXPECT_EQ(BM::List_Item_Enemy.front(), first) << "the 101st drop reuses the oldest object";
}

TEST_F(ItemsTest, RingDropsAroundThePlayer) {
    AU::ApplyHpBallCreateRan = 3;
    bm->Transform_UnitAlly->setLocalPosition({5.0f, -3.0f, 10.0f});
    for (int round = 0; round < 50; ++round) {
        bm->CreateItem_Character(10);
        for (engine::GameObject* o : BM::List_Item_MagicCircle) {
            const engine::Vec3 p = o->transform().localPosition();
            ASSERT_EQ(p.z, 20.0f);
            ASSERT_LE(std::abs(p.x - 5.0f), 2.5f);
            ASSERT_LE(std::abs(p.y + 3.0f), 2.5f);
            ASSERT_GT(std::hypot(p.x - 5.0f, p.y + 3.0f), 0.0f);
            const int kind = o->nameInt();
            ASSERT_TRUE(kind == 1 || kind == 2 || kind == 3 || kind == 8) << kind;
            ASSERT_TRUE(o->GetComponent<Item>()->BoxCollider_ObjItem->enabled());
        }
    }
}

// Mana balls at level 0 with a mana cost of 200: 16.6, 44 and 160 mana; the destroy-field blast
// from value 2 for the medium ball, from 1 for the large one, never for the small one.
TEST_F(ItemsTest, ManaBallsGiveManaAndTheBlast) {
    struct Case {
        int kind;
        float blastValue;
        float mana;
        bool blast;
    };
    const Case cases[] = {{1, 5.0f, 16.6f, false}, {2, 1.0f, 44.0f, false}, {2, 2.0f, 44.0f, true},
                          {3, 0.0f, 160.0f, false}, {3, 1.0f, 160.0f, true}};
    for (const Case& c : cases) {
        DB::AllyUnitVar_MpBallDestroyFieldValue = c.blastValue;
        DB::AllyUnitGlobal_ManaStock = 0.0f;
        const std::size_t fields = BM::List_DestroyField_Empty.size();
        Item* it = Drop(c.kind);
        it->OnContactEnter(*pickup);
        EXPECT_NEAR(DB::AllyUnitGlobal_ManaStock, c.mana, 1e-3f) << "kind " << c.kind;
        EXPECT_EQ(BM::List_DestroyField_Empty.size(), c.blast ? fields - 1 : fields) << "kind " << c.kind << " value " << c.blastValue;
        EXPECT_TRUE(Parked(it));
    }
    // The player's level lowers the gain, down to 1 %.
    DB::AllyUnitGlobal_Level = 50;
    DB::AllyUnitGlobal_ManaStock = 0.0f;
    Drop(3)->OnContactEnter(*pickup);
    EXPECT_NEAR(DB::AllyUnitGlobal_ManaStock, 160.0f * 0.675f, 1e-3f);
}

// Only the pickup collider collects; the unit's own body does not.
TEST_F(ItemsTest, OnlyThePickupColliderCollects) {
    Item* it = Drop(1);
    it->OnContactEnter(*bm->BoxCollider_ObjUnit);
    EXPECT_FALSE(Parked(it));
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 0.0f);
}

// While the artifact choice is open, mana balls and boxes stay on the field; HP balls, charms and
// cells are still collected.
TEST_F(ItemsTest, ArtifactChoiceHoldsManaAndBoxes) {
    engine::GameObject* panel = engine::CreateObject("Obj_CanvasArtifact", nullptr);
    for (int kind : {1, 2, 3, 5, 6, 7, 4, 8, 9}) {
        Item* it = Drop(kind);
        it->Obj_CanvasArtifact = panel;
        it->OnContactEnter(*pickup);
        const bool held = kind <= 3 || (kind >= 5 && kind <= 7);
        EXPECT_EQ(Parked(it), !held) << "kind " << kind;
    }
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 0.0f);

    panel->SetActive(false);
    Item* box = Drop(6);
    box->Obj_CanvasArtifact = panel;
    DB::ArtifactType = 0;
    box->OnContactEnter(*pickup);
    EXPECT_TRUE(Parked(box));
    // The draw took the request and opened the battle's own choice.
    EXPECT_EQ(DB::ArtifactType, 0);
    EXPECT_TRUE(bm->Script_ArtifactManager->Obj_CanvasArtifact->activeSelf());
}

// An HP ball at full HP heals nothing; 15 % of the maximum above it becomes extra HP at the
// excess share, floored; below full it heals 15 %, capped at the maximum.
TEST_F(ItemsTest, HpBallHealsAndOverflowsIntoExtraHp) {
    AU::UnitApply_HpMax = 1000.0f;
    AU::Unit_Hp = 1000.0f;
    AU::Unit_HpPlus = 0.0f;
    AU::ApplyHpballExcessRatio = 0.33f;
    Item* it = Drop(4);
    it->OnContactEnter(*pickup);
    EXPECT_EQ(it->ItemGainA, 150);
    EXPECT_EQ(it->ItemGainB, 49);
    EXPECT_EQ(AU::Unit_Hp, 1000.0f);
    EXPECT_EQ(AU::Unit_HpPlus, 49.0f);
    EXPECT_TRUE(Parked(it));

    AU::Unit_Hp = 900.0f;
    AU::Unit_HpPlus = 0.0f;
    Item* again = Drop(4);
    again->OnContactEnter(*pickup);
    EXPECT_EQ(AU::Unit_Hp, 1000.0f);
    EXPECT_EQ(again->ItemGainB, 16);
    EXPECT_EQ(AU::Unit_HpPlus, 16.0f);
}

// The HP ball's extras reach the unit: 5 more HP with the maximum raised, the ball's invulnerable
// time, the HP-ball bomb; a mana ball moves the field wipe's charge on.
TEST_F(ItemsTest, BallExtrasReachTheUnitAndTheWipe) {
    AU::Unit_Hp = 100.0f;
    Drop(4)->OnContactEnter(*pickup);
    const float plain = AU::Unit_Hp - 100.0f;

    DB::AllyUnitVar_HpballUpHpMaxON = 1.0f;
    AU::ApplyHpballUpHpMaxNum = 0;
    AU::ApplyHpBallDivineTime = 1.0f;
    DB::AllyUnitVar_HpBallBombValue = 1.0f;
    unit->DivineTime = 0.0f;
    const std::size_t bombs = BM::List_ExplosionAlly_HpBallBomb_Empty.size();
    ASSERT_GT(bombs, 0u);
    AU::Unit_Hp = 100.0f;
    Drop(4)->OnContactEnter(*pickup);
    EXPECT_EQ(AU::ApplyHpballUpHpMaxNum, 1);
    EXPECT_FLOAT_EQ(AU::Unit_Hp - 100.0f, plain + 5.0f);
    EXPECT_GT(unit->DivineTime, 0.0f);
    EXPECT_EQ(BM::List_ExplosionAlly_HpBallBomb_Empty.size(), bombs - 1);

    AU::UnitApply_ArmageddonManaBallPSpeedNum = 0.25f;
    bm->IsArmageddonContinue = false;
    const float charge = bm->Apply_ArmageddonDelayNum;
    Drop(1)->OnContactEnter(*pickup);
    EXPECT_FLOAT_EQ(bm->Apply_ArmageddonDelayNum, charge + 0.25f);
}

TEST_F(ItemsTest, CharmAndCells) {
    AU::IsDivine = false;
    Item* charm = Drop(8);
    charm->OnContactEnter(*pickup);
    EXPECT_TRUE(AU::IsDivine);
    EXPECT_TRUE(Parked(charm));

    bm->Reward_ItemCellPoint = 0;
    const std::size_t texts = BM::List_TextEffect_Empty.size();
    Item* cell = Drop(9);
    cell->OnContactEnter(*pickup);
    EXPECT_GE(bm->Reward_ItemCellPoint, 225);
    EXPECT_LE(bm->Reward_ItemCellPoint, 315);
    EXPECT_TRUE(Parked(cell));
    ASSERT_EQ(BM::List_TextEffect_Empty.size(), texts - 1);

    // With no idle floating text the cell is still booked.
    const BM::Pool saved = BM::List_TextEffect_Empty;
    BM::List_TextEffect_Empty.clear();
    const int before = bm->Reward_ItemCellPoint;
    bm->ItemCellObtain(3);
    EXPECT_GE(bm->Reward_ItemCellPoint - before, 13500);
    BM::List_TextEffect_Empty = saved;
}

// The whole road: a mana ball dropped at the unit is collected by the physics step.
TEST_F(ItemsTest, DroppedAtTheUnitIsCollected) {
    const engine::Vec3 at = bm->Transform_UnitAlly->position();
    bm->CreateItem_Enemy(3, 1, at.x + 0.5f, at.y);
    Item* it = BM::List_Item_Enemy.back()->GetComponent<Item>();
    Frames(2);
    EXPECT_TRUE(Parked(it));
    EXPECT_GT(DB::AllyUnitGlobal_ManaStock, 150.0f);
}

// Each pickup plays its own "Etc" clip: 6 for mana, 5 for HP, 11 for boxes, 12 for the charm,
// 18 for cells.
TEST_F(ItemsTest, PickupSounds) {
    V_SoundManager* sound = bm->Script_SoundManager;
    ASSERT_NE(sound, nullptr);
    const std::pair<int, int> cases[] = {{1, 6}, {2, 6}, {3, 6}, {4, 5}, {5, 11}, {7, 11}, {8, 12}, {9, 18}, {11, 18}};
    for (auto [kind, clip] : cases) {
        sound->ApplySoundNum = 0;
        Drop(kind)->OnContactEnter(*pickup);
        EXPECT_EQ(sound->ApplySoundNum, clip) << "kind " << kind;
        // A box opened the choice, which holds the next box on the field: leave it.
        if (bm->Script_ArtifactManager->Obj_CanvasArtifact->activeSelf()) bm->Script_ArtifactManager->Button_Artifact_Discard();
    }
}
