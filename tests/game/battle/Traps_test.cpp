#include "tests/game/battle/BattleFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyExplosion.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Traps.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"

#include <functional>
#include <set>

namespace {
using AU = C_Battle_AllyUnit;
}

// The unit stands at the origin with plenty of HP, no evasion and no shield, so every strike
// that reaches it shows as a drop of HP.
class TrapTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        DB::Game_AreaID = Area();
        EnterBattle();
        bm->StopAllRoutines();
        DB::EnemyUnitVar_AttackRatioU = DB::EnemyUnitVar_AttackRatioD = 0.0f;
        unit = bm->Script_AllyUnit;
        unit->StopAllRoutines();
        AU::Unit_IsLive = true;
        AU::IsDivine = false;
        AU::IsGhostProgress = false;
        C_Battle_AllyUnit_Shield::IsShieldActive = false;
        AU::ApplyTrapDamageRatio = 1.0f;
        AU::UnitApply_HpMax = AU::Unit_Hp = 1.0e6f;
        AU::Unit_HpPlus = 0.0f;
        unit->UnitApply_EvasionChance = unit->BUnitApply_EvasionChance = 0;
        unit->ApplyDamageDivineTime = 0.0f;
        unit->ApplyOneHitDamageRatio = 1.0e6f;
        bm->Transform_UnitAlly->setLocalPosition({0.0f, 0.0f, 10.0f});
    }

    void TearDown() override {
        DB::ResetEnemyUnitVars();
        AU::ApplyTrapDamageRatio = 0.0f;
        AU::UnitApply_HpMax = AU::Unit_Hp = 0.0f;
        AU::IsGhostProgress = false;
        BattleFixture::TearDown();
    }

    virtual int Area() const { return 1; }

    // Steps frames for `seconds` and counts the frames in which the unit lost HP.
    int StrikesOver(float seconds) {
        int strikes = 0;
        const double end = engine::Time::GameTimeExact() + seconds;
        while (engine::Time::GameTimeExact() + 1e-9 < end) {
            const float before = AU::Unit_Hp;
            Frames(1);
            if (AU::Unit_Hp < before) ++strikes;
        }
        return strikes;
    }

    // The HP lost in each frame that cost HP, over `seconds`; `beforeFrame` runs ahead of each.
    std::vector<float> LossesOver(float seconds, const std::function<void()>& beforeFrame = {}) {
        std::vector<float> losses;
        const double end = engine::Time::GameTimeExact() + seconds;
        while (engine::Time::GameTimeExact() + 1e-9 < end) {
            if (beforeFrame) beforeFrame();
            const float before = AU::Unit_Hp;
            Frames(1);
            if (AU::Unit_Hp < before) losses.push_back(before - AU::Unit_Hp);
        }
        return losses;
    }

    // A hit reaches the HP as it is: no reduction, no quiet-seconds growth.
    void PlainHits() {
        unit->UnitApply_HitDamageRatio = 1.0f;
        unit->ApplySecSumHitDamageRatio_Cal = 1.0f;
        unit->ApplySecSumHitDamageRatio = 0.0f;
    }

    // Trap factors: 0 is the immunity; the others scale a trap hit (kept clear of the least hit).
    static constexpr float kTrapFactors[] = {0.0f, 0.5f, 2.0f, 3.0f};

    // Each loss is the trap's damage times the factor; immune, there is none.
    static void ExpectTrapLosses(const std::vector<float>& losses, float damage, float factor) {
        if (factor == 0.0f) {
            EXPECT_TRUE(losses.empty()) << losses.size() << " hits through the immunity";
            return;
        }
        ASSERT_FALSE(losses.empty());
        for (float loss : losses) EXPECT_EQ(loss, damage * factor);
    }

    C_Battle_AllyUnit* unit = nullptr;
};

TEST(TrapDamage, EscalationAttackVariablesOnABaseOfTwenty) {
    struct Case {
        float up, down, damage;
    };
    for (Case c : {Case{0.0f, 0.0f, 20.0f}, Case{50.0f, 0.0f, 30.0f}, Case{0.0f, 150.0f, 0.0f}, Case{20.0f, 0.0f, 24.0f},
                   Case{2.5f, 0.0f, 20.0f}}) {
        Z_Database::EnemyUnitVar_AttackRatioU = c.up;
        Z_Database::EnemyUnitVar_AttackRatioD = c.down;
        EXPECT_EQ(battle_traps::TrapDamage(), c.damage) << c.up << " / " << c.down;
    }
    Z_Database::EnemyUnitVar_AttackRatioU = Z_Database::EnemyUnitVar_AttackRatioD = 0.0f;
}

TEST(EnemyExplosion, HitBoxByExplosionId) {
    struct Case {
        int id;
        float side;
    };
    for (Case c : {Case{20, 1.075f}, Case{21, 0.75f}, Case{22, 0.95f}, Case{23, 1.35f}, Case{25, 0.85f}, Case{55, 1.55f},
                   Case{24, 0.0f}, Case{0, 0.0f}})
        EXPECT_EQ(C_Battle_EnemyExplosion::HitBoxSide(c.id), c.side) << c.id;
}

// A blast at the unit hurts it once, in its first frame only; it is back in its pool after its
// ten frames, and its box and picture grow with its area.
TEST_F(TrapTest, ABlastHurtsTheUnitOnceInItsFirstFrame) {
    engine::GameObject* boom = BM::TakeFromPool(BM::List_ExplosionEnemy_Empty);
    ASSERT_NE(boom, nullptr);
    boom->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    boom->SetActive(true);
    auto* ex = boom->GetComponent<C_Battle_EnemyExplosion>();
    ex->ExplosionAttack(23, 100.0f, 50.0f, 0.0f, false, false);
    EXPECT_EQ(ex->BoxCollider_ObjExplosionSprite->size.x, 1.35f);
    EXPECT_EQ(boom->transform().localScale().x, 1.5f);
    EXPECT_EQ(StrikesOver(1.0f), 1);
    EXPECT_FALSE(boom->activeSelf());
    EXPECT_EQ(BM::List_ExplosionEnemy_Empty.back(), boom);

    // Walking into a blast after its first frame does no harm.
    boom = BM::TakeFromPool(BM::List_ExplosionEnemy_Empty);
    boom->transform().setLocalPosition({30.0f, 0.0f, 10.0f});
    boom->SetActive(true);
    boom->GetComponent<C_Battle_EnemyExplosion>()->ExplosionAttack(22, 100.0f, 0.0f, 0.0f, false, false);
    Seconds(0.1f);
    boom->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(StrikesOver(1.0f), 0);
}

// A bomber that touches the unit blows up into it: the unit is hurt through the blast.
TEST_F(TrapTest, ABomberBlastsTheUnit) {
    C_Battle_EnemyUnit* bomber = Spawn(18, 0.0f, 0.0f);
    EXPECT_GE(StrikesOver(1.0f), 1);
    EXPECT_FALSE(bomber->Unit_IsLive);
}

// A void zone strikes about every 0.75 s, and only during its first 40 s; then it fades and is
// back in its pool at 40.6 s. A removal parks it at once.
TEST_F(TrapTest, AVoidZoneStrikesForFortySecondsThenGoesBackToItsPool) {
    engine::GameObject* zone = BM::TakeFromPool(BM::List_BattleUnitEnemyVoid_Empty);
    ASSERT_NE(zone, nullptr);
    zone->transform().setLocalPosition({0.0f, 0.0f, 12.2f});
    auto* v = zone->GetComponent<C_Battle_EnemyUnitVoid>();
    v->Start_Unit();
    EXPECT_EQ(v->VoidDamage, 20.0f);
    const float s = zone->transform().localScale().x;
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 2.0f);
    const int strikes = StrikesOver(3.0f);
    EXPECT_GE(strikes, 3);
    EXPECT_LE(strikes, 4);

    bm->Transform_UnitAlly->setLocalPosition({50.0f, 0.0f, 10.0f});
    Seconds(36.9f);
    EXPECT_TRUE(v->BoxCollider_ObjUnit->enabled()) << "still armed just before 40 s";
    Seconds(0.2f);
    EXPECT_FALSE(v->BoxCollider_ObjUnit->enabled()) << "disarmed for its fade";
    bm->Transform_UnitAlly->setLocalPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(StrikesOver(0.3f), 0);
    const std::size_t idle = BM::List_BattleUnitEnemyVoid_Empty.size();
    // The fade's thirty waits of 0.02 s take two frames each.
    Seconds(0.8f);
    EXPECT_EQ(BM::List_BattleUnitEnemyVoid_Empty.size(), idle + 1);
    EXPECT_EQ(zone->transform().localPosition().z, 999.0f);
    v->Unit_Destroy_Simple();
    EXPECT_EQ(BM::List_BattleUnitEnemyVoid_Empty.size(), idle + 1) << "a parked zone is not given back twice";

    engine::GameObject* again = BM::TakeFromPool(BM::List_BattleUnitEnemyVoid_Empty);
    auto* w = again->GetComponent<C_Battle_EnemyUnitVoid>();
    w->Start_Unit();
    w->Unit_Destroy_Simple();
    EXPECT_EQ(BM::List_BattleUnitEnemyVoid_Empty.back(), again);
    EXPECT_FALSE(w->IsRoutineRunning("Unit_Life"));
}

// Boss 23 cannot be touched while it fades in; 1.68 s after its spawn it raises three or four
// distinct parts, which fade in harmless for another 1.68 s and then strike about every 0.5 s.
TEST_F(TrapTest, BossTwentyThreeRaisesItsTrapParts) {
    engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemySpecial_Empty);
    body->transform().setLocalPosition({40.0f, 0.0f, 10.0f});
    C_Battle_EnemyUnit* boss = BM::EnemyOfName(*body);
    boss->Start_Unit(23, 0.0f, 0.0f);
    auto raised = [&] {
        int n = 0;
        for (engine::GameObject* part : boss->Array_ObjUnitSpecialDummy) n += part->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_FALSE(boss->BoxCollider_ObjUnit->enabled());
    EXPECT_EQ(raised(), 0);
    Seconds(1.6f);
    EXPECT_FALSE(boss->BoxCollider_ObjUnit->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(boss->BoxCollider_ObjUnit->enabled());
    EXPECT_GE(raised(), 3);
    EXPECT_LE(raised(), 4);
    C_Battle_EnemyUnitDummy* part = nullptr;
    for (engine::GameObject* p : boss->Array_ObjUnitSpecialDummy)
        if (p->activeSelf()) {
            EXPECT_EQ(p->name(), "7001");
            part = p->GetComponent<C_Battle_EnemyUnitDummy>();
        }
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->BoxCollider_ObjUnit->enabled()) << "harmless while it fades in";
    EXPECT_EQ(part->DummyDamage, 20.0f);
    DB::EnemyUnitVar_AttackRatioU = 50.0f;
    EXPECT_EQ(part->DummyDamage, 20.0f) << "fixed when raised";

    // Stand the unit on the part once it is armed.
    Seconds(1.8f);
    EXPECT_TRUE(part->BoxCollider_ObjUnit->enabled());
    const engine::Vec3 at = part->gameObject()->transform().position();
    bm->Transform_UnitAlly->setPosition({at.x, at.y, 10.0f});
    const int strikes = StrikesOver(2.0f);
    EXPECT_GE(strikes, 3);
    EXPECT_LE(strikes, 4);

    // The ghost form leaves trap parts alone.
    AU::IsGhostProgress = true;
    EXPECT_EQ(StrikesOver(1.0f), 0);
    AU::IsGhostProgress = false;

    // Its next life starts with every part reset: no trap name, box or scale of this one.
    boss->Unit_Destroy_Simple();
    Seconds(1.0f);
    boss->Start_Unit(23, 0.0f, 0.0f);
    for (engine::GameObject* p : boss->Array_ObjUnitSpecialDummy) {
        EXPECT_FALSE(p->activeSelf());
        EXPECT_NE(p->name(), "7001");
        EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_EQ(p->transform().localScale().x, 1.0f);
    }
}

// A void zone and a boss's trap part hurt by the trap factor, and not at all through the
// immunity (a factor of 0); an enemy's blast is no trap and hurts whatever the factor.
TEST_F(TrapTest, ZonesAndTrapPartsHurtByTheTrapFactorAndBlastsDoNot) {
    PlainHits();
    for (float factor : kTrapFactors) {
        SCOPED_TRACE(factor);
        AU::ApplyTrapDamageRatio = factor;
        bm->Transform_UnitAlly->setLocalPosition({0.0f, 0.0f, 10.0f});

        engine::GameObject* zone = BM::TakeFromPool(BM::List_BattleUnitEnemyVoid_Empty);
        ASSERT_NE(zone, nullptr);
        zone->transform().setLocalPosition({0.0f, 0.0f, 12.2f});
        auto* v = zone->GetComponent<C_Battle_EnemyUnitVoid>();
        v->Start_Unit();
        ExpectTrapLosses(LossesOver(2.0f), v->VoidDamage, factor);
        v->Unit_Destroy_Simple();

        engine::GameObject* boom = BM::TakeFromPool(BM::List_ExplosionEnemy_Empty);
        ASSERT_NE(boom, nullptr);
        boom->transform().setLocalPosition({0.0f, 0.0f, 10.0f});
        boom->SetActive(true);
        const float blast = 100.0f;
        boom->GetComponent<C_Battle_EnemyExplosion>()->ExplosionAttack(23, blast, 50.0f, 0.0f, false, false);
        EXPECT_EQ(LossesOver(0.5f), (std::vector<float>{blast})) << "a blast";

        engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemySpecial_Empty);
        body->transform().setLocalPosition({40.0f, 0.0f, 10.0f});
        C_Battle_EnemyUnit* boss = BM::EnemyOfName(*body);
        boss->Start_Unit(23, 0.0f, 0.0f);
        bm->Transform_UnitAlly->setLocalPosition({-40.0f, 0.0f, 10.0f});
        Seconds(3.6f);
        C_Battle_EnemyUnitDummy* part = nullptr;
        for (engine::GameObject* p : boss->Array_ObjUnitSpecialDummy)
            if (p->activeSelf()) part = p->GetComponent<C_Battle_EnemyUnitDummy>();
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->BoxCollider_ObjUnit->enabled());
        const engine::Vec3 at = part->gameObject()->transform().position();
        bm->Transform_UnitAlly->setPosition({at.x, at.y, 10.0f});
        ExpectTrapLosses(LossesOver(1.5f), part->DummyDamage, factor);
        boss->Unit_Destroy_Simple();
        Seconds(1.0f);
    }
}

// When the boss dies its parts fade out over 0.44 s and are switched off.
TEST_F(TrapTest, TrapPartsFadeOutWhenTheBossDies) {
    engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemySpecial_Empty);
    body->transform().setLocalPosition({40.0f, 0.0f, 10.0f});
    C_Battle_EnemyUnit* boss = BM::EnemyOfName(*body);
    boss->Start_Unit(23, 0.0f, 0.0f);
    Seconds(2.0f);
    std::set<engine::GameObject*> up;
    for (engine::GameObject* p : boss->Array_ObjUnitSpecialDummy)
        if (p->activeSelf()) up.insert(p);
    ASSERT_GE(up.size(), 3u);
    (*up.begin())->GetComponent<C_Battle_EnemyUnitDummy>()->Unit01_Destroy();
    Seconds(0.3f);
    EXPECT_TRUE((*up.begin())->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE((*up.begin())->activeSelf());
}

// Area 8's decorations of looks A, B and D are incubation traps that strike with the trap damage
// of the moment; look C stays plain.
class IncubationTest : public TrapTest {
protected:
    int Area() const override { return 8; }
};

TEST_F(IncubationTest, AreaEightDecorationsStrikeWithTheCurrentTrapDamage) {
    C_Battle_EnemyUnitIncubation* trap = nullptr;
    int traps = 0;
    for (engine::GameObject* group : BM::List_LandDecoGroup_Location)
        for (int c = 1; c <= 16; ++c) {
            engine::GameObject* deco = group->transform().GetChild(c)->gameObject();
            if (deco->name() != "8001") continue;
            ++traps;
            EXPECT_TRUE(deco->GetComponent<engine::BoxCollider>()->enabled());
            if (!trap) trap = deco->GetComponent<C_Battle_EnemyUnitIncubation>();
        }
    EXPECT_GT(traps, 0);
    ASSERT_NE(trap, nullptr);
    DB::EnemyUnitVar_AttackRatioU = 50.0f;
    trap->Unit_Attack();
    EXPECT_EQ(trap->IncubationDamage, 30.0f);
    EXPECT_FALSE(trap->BoxCollider_ObjUnit->enabled());
    Seconds(0.55f);
    EXPECT_TRUE(trap->BoxCollider_ObjUnit->enabled());
}

// The decorations strike by the trap factor too, and not through the immunity.
TEST_F(IncubationTest, DecorationsHurtByTheTrapFactor) {
    PlainHits();
    C_Battle_EnemyUnitIncubation* trap = nullptr;
    for (engine::GameObject* group : BM::List_LandDecoGroup_Location)
        for (int c = 1; c <= 16 && !trap; ++c) {
            engine::GameObject* deco = group->transform().GetChild(c)->gameObject();
            if (deco->name() == "8001") trap = deco->GetComponent<C_Battle_EnemyUnitIncubation>();
        }
    ASSERT_NE(trap, nullptr);
    for (float factor : kTrapFactors) {
        SCOPED_TRACE(factor);
        AU::ApplyTrapDamageRatio = factor;
        // Stepping onto the terrain may move its groups: the unit follows the decoration.
        auto onTrap = [&] {
            const engine::Vec3 at = trap->gameObject()->transform().position();
            const engine::Vec3 centre = trap->BoxCollider_ObjUnit->center;
            bm->Transform_UnitAlly->setPosition({at.x + centre.x, at.y + centre.y, 10.0f});
        };
        ExpectTrapLosses(LossesOver(1.2f, onTrap), battle_traps::TrapDamage(), factor);
    }
}
