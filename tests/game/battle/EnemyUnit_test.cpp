#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/EnemyKinds.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_BulletHit.h"
#include "support/SeededRoll.h"

#include <algorithm>
#include <cmath>

namespace {
using E = C_Battle_EnemyUnit;
using AU = C_Battle_AllyUnit;

// A plain hit: magic id, damage, critical chance 0, multiplier 1, no tags, no stun or freeze.
void Hit(E* e, float damage, int magic = 1, float tag1 = 0.0f, float v2 = 0.0f, float v3 = 0.0f, float tag4 = 0.0f,
         float stun = 0.0f, float freeze = 0.0f, int cri = 0, float mult = 1.0f) {
    e->Unit_Damage(magic, damage, cri, mult, tag1, v2, v3, tag4, stun, freeze);
}
}  // namespace

class EnemyUnitTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle();
        // The opening is over at once in these tests, nothing spawns on its own, and the unit,
        // switched off, casts nothing at the enemies under test.
        bm->StopAllRoutines();
        bm->Obj_UnitAlly->SetActive(false);
        for (auto* v : {&DB::EnemyUnitVar_HpMaxRatioU, &DB::EnemyUnitVar_AttackRatioU, &DB::EnemyUnitVar_MoveSpeedRatioU,
                        &DB::EnemyUnitVar_HitDamageRatioD, &DB::AllyUnitVar_EnemyWeakeningRan})
            *v = 0.0f;
        AU::ApplyEnemyHpRatio = AU::ApplyEnemyMoveSpeedRatio = 1.0f;
        AU::ApplyHpAlmostDamageUpRatio = 1.0f;
        AU::ApplyDeathdoorEnemyKillHpRatio = 0.0f;
        AU::ApplyCriTriggerHitNum = 0;
        AU::UnitApply_DetonateDeadRan = 0;
        AU::SpecialValue_GhostVampireRatioNum = 0.0f;
        DB::Array_MagicDPS.fill(0.0f);
    }
    // A column of an enemy kind's row, as the shipped table has it.
    static float Row(int kind, const char* column) {
        return static_cast<float>(TableRowAt(DB::Dictionary_UnitStat, kind).Int(column));
    }
};

// The table row scaled by the size ratio and the escalation's stat variables.
TEST_F(EnemyUnitTest, StatsFollowTheTableTheSizeRatioAndTheEscalation) {
    DB::EnemyUnitVar_HpMaxRatioU = 50.0f;
    DB::EnemyUnitVar_AttackRatioU = 20.0f;
    E* e = Spawn(12);
    const float r = e->ApplyUnitSizeRatio;
    ASSERT_GE(r, 0.95f);
    ASSERT_LE(r, 1.05f);
    EXPECT_EQ(e->UnitApply_HpMax, std::nearbyint(Row(12, "최대 체력") * r * 150.0f * 0.01f));
    EXPECT_EQ(e->Unit_Hp, e->UnitApply_HpMax);
    EXPECT_EQ(e->UnitApply_Attack, std::nearbyint(Row(12, "공격력") * r * 120.0f * 0.01f));
    EXPECT_EQ(e->ManaGainNum, Row(12, "마나량"));
    EXPECT_FLOAT_EQ(e->HpAlmostDamageUp_HpNum, e->UnitApply_HpMax * 0.9f);
    EXPECT_TRUE(e->Unit_IsLive);
    EXPECT_TRUE(e->BoxCollider_ObjUnit->enabled());
    EXPECT_EQ(e->List_Coroutine[0], 1) << "homing movement";
    EXPECT_EQ(e->DeathMotionID >= 1 && e->DeathMotionID <= 4, true);
}

// A larger body is slower; 0 speed points still step 0.018 every 0.09595 s; the weakening hits
// every 33rd slot at 3 and nobody at 4.
TEST_F(EnemyUnitTest, SpeedLawAndWeakening) {
    E* e = Spawn(12);
    const float r = e->ApplyUnitSizeRatio;
    const float points = std::nearbyint(Row(12, "이동속도") * engine::Clamp(1.0f + (1.0f - r) * 0.5f, 0.1f, 9999999.0f));
    EXPECT_FLOAT_EQ(e->BUnitApply_MoveSpeed, 0.018f + points * 0.00145f);

    E* still = Spawn(19);  // 이동속도 0: walks in place, no movement routine
    EXPECT_EQ(still->List_Coroutine[0] + still->List_Coroutine[1], 0);
    EXPECT_FLOAT_EQ(still->UnitApply_MoveSpeed, 0.018f);
    EXPECT_FLOAT_EQ(still->UnitApply_MoveDelay, 0.09595f);

    for (float ran : {3.0f, 4.0f}) {
        DB::AllyUnitVar_EnemyWeakeningRan = ran;
        BM::List_BattleUnitEnemy_Empty.push_front(bm->Obj_FieldEnemyUnit->transform().GetChild(33)->gameObject());
        E* slot33 = Spawn(14);
        ASSERT_EQ(slot33->Unit_Cal_NameInt, 33);
        const float full = std::nearbyint(Row(14, "최대 체력") * slot33->ApplyUnitSizeRatio);
        EXPECT_FLOAT_EQ(slot33->UnitApply_HpMax, ran == 3.0f ? full * 0.6f : full) << ran;
    }
}

// Homing: every step re-aims at the player and moves by the step length.
TEST_F(EnemyUnitTest, HomingStepsTowardThePlayer) {
    bm->Transform_UnitAlly->setLocalPosition({0.0f, 0.0f, 10.0f});
    E* e = Spawn(12, 4.0f, 0.0f);
    const float afterFirst = e->Transform_ObjUnit->localPosition().x;  // the first step runs in the set-up call
    EXPECT_FLOAT_EQ(afterFirst, 4.0f - e->UnitApply_MoveSpeed);
    Seconds(1.0f);
    EXPECT_LT(e->Transform_ObjUnit->localPosition().x, afterFirst - 0.1f);
    EXPECT_FLOAT_EQ(e->Transform_ObjUnit->localPosition().y, 0.0f);
}

// Target priorities per kind, read by the skills' target distance.
TEST_F(EnemyUnitTest, TargetPriorityByKind) {
    for (auto [id, priority] : {std::pair{11, 1.0f}, {21, 0.9f}, {25, 0.6f}}) {
        E* e = Spawn(id);
        EXPECT_EQ(BM::List_TargetPriority_ObjEGUnit[static_cast<std::size_t>(e->Unit_Cal_NameInt)], priority) << id;
    }
}

// Each kind of the tuning table takes its row at spawn; a kind without a row leaves its slot's
// target priority as it was.
TEST_F(EnemyUnitTest, EachKindTakesItsTuningRow) {
    auto& priorities = BM::List_TargetPriority_ObjEGUnit;
    for (const enemy_kinds::Row& kind : enemy_kinds::kRows) {
        SCOPED_TRACE(kind.id);
        std::fill(priorities.begin(), priorities.end(), -1.0f);
        E* e = Spawn(kind.id);
        EXPECT_EQ(priorities[static_cast<std::size_t>(e->Unit_Cal_NameInt)], kind.priority);
        EXPECT_EQ(e->BoxCollider_ObjUnit->size, kind.box);
        EXPECT_EQ(e->BoxCollider_ObjUnit->center, kind.boxCentre.value_or(engine::Vec3{}));
        const enemy_kinds::Rgb flash = kind.flash.value_or(enemy_kinds::Rgb{1.0f, 1.0f, 1.0f});
        EXPECT_EQ(e->UnitHitEffectValue_R, flash.r);
        EXPECT_EQ(e->UnitHitEffectValue_G, flash.g);
        EXPECT_EQ(e->UnitHitEffectValue_B, flash.b);
        const enemy_kinds::Rgb hydra = kind.hydraFlash.value_or(enemy_kinds::Rgb{0.0f, 0.15f, 0.0f});
        EXPECT_EQ(e->UnitHitEffectValue_R_Hydra, hydra.r);
        EXPECT_EQ(e->UnitHitEffectValue_G_Hydra, hydra.g);
        EXPECT_EQ(e->UnitHitEffectValue_B_Hydra, hydra.b);
        EXPECT_EQ(e->Unit_HpMaxRatio_Bonus, kind.hpMaxRatioBonus.value_or(1.0f));
        const enemy_kinds::SizeRange size = kind.size.value_or(enemy_kinds::SizeRange{0.95f, 1.05f});
        EXPECT_EQ(e->ApplyUnitSizeRatio_Min, size.min);
        EXPECT_GE(e->ApplyUnitSizeRatio_Max, size.max);
        EXPECT_GE(e->ApplyUnitSizeRatio, e->ApplyUnitSizeRatio_Min);
        EXPECT_LE(e->ApplyUnitSizeRatio, e->ApplyUnitSizeRatio_Max);
        if (kind.deathVariantMax > 0) EXPECT_LE(e->DeathMotionID, kind.deathVariantMax);
    }
    ASSERT_EQ(enemy_kinds::Find(19), nullptr);
    std::fill(priorities.begin(), priorities.end(), -1.0f);
    E* untuned = Spawn(19);
    EXPECT_EQ(priorities[static_cast<std::size_t>(untuned->Unit_Cal_NameInt)], -1.0f);
}

TEST_F(EnemyUnitTest, CriticalChanceDamageStatisticsAndDeathDoor) {
    E* e = Spawn(16);
    ASSERT_GT(e->Unit_Hp, 120.0f);
    e->Unit_Hp = 120.0f;
    Hit(e, 500.0f, 7);
    EXPECT_EQ(DB::Array_MagicDPS[7], 120.0f) << "counts at most the HP the enemy had";
    EXPECT_FALSE(e->Unit_IsLive);

    E* cri = Spawn(16);
    const float hp = cri->Unit_Hp;
    Hit(cri, 10.0f, 1, 0, 0, 0, 0, 0, 0, 777, 3.0f);
    EXPECT_EQ(cri->Unit_Hp, hp - 30.0f) << "777 always crits";
    Hit(cri, 10.0f, 1, 0, 0, 0, 0, 0, 0, 0, 3.0f);
    EXPECT_EQ(cri->Unit_Hp, hp - 40.0f) << "0 never crits";

    AU::ApplyDeathdoorEnemyKillHpRatio = 0.5f;
    E* door = Spawn(16);
    Hit(door, door->UnitApply_HpMax * 0.4f);
    EXPECT_TRUE(door->Unit_IsLive);
    Hit(door, door->UnitApply_HpMax * 0.2f);
    EXPECT_EQ(door->Unit_Hp, 0.0f);
    EXPECT_FALSE(door->Unit_IsLive);

    AU::ApplyCriTriggerHitNum = 3;
    E* trig = Spawn(16);
    const float t0 = trig->Unit_Hp;
    for (int k = 0; k < 3; ++k) Hit(trig, 10.0f, 1, 0, 0, 0, 0, 0, 0, 0, 2.0f);
    EXPECT_EQ(trig->Unit_Hp, t0 - 40.0f) << "the third hit is a sure critical";
}

// A hit tints the enemy at once, and each hit ends its own tint in the first frame 0.12 s of
// game time after it: a second hit's tint is cut short by the first one's end. A frozen enemy
// keeps its frost colour.
TEST_F(EnemyUnitTest, EachHitFlashesAndEndsItsOwnFlash) {
    E* e = Spawn(12);
    const engine::Color normal{e->Unit_ColorR, e->Unit_ColorG, e->Unit_ColorB, 1.0f};
    const engine::Color white{e->UnitHitEffectValue_R, e->UnitHitEffectValue_G, e->UnitHitEffectValue_B, 1.0f};
    const engine::Color red{e->UnitHitEffectValue_R, 0.0f, 0.0f, 1.0f};
    const double first = engine::Time::GameTimeExact();
    Hit(e, 0.0f);
    EXPECT_EQ(e->Motion_Unit->color(), white);
    EXPECT_EQ(e->Motion_Unit->shader(), e->ShaderGUItext);
    Seconds(0.05f);
    Hit(e, 0.0f, 1, 0, 0, 0, 0, 0, 0, 777);
    EXPECT_EQ(e->Motion_Unit->color(), red) << "a critical hit";
    for (;;) {
        Frames(1);
        if (engine::Time::GameTimeExact() - first >= 0.12 - 1e-6) break;
        ASSERT_EQ(e->Motion_Unit->color(), red);
    }
    EXPECT_EQ(e->Motion_Unit->color(), normal) << "the first hit's end";
    EXPECT_EQ(e->Motion_Unit->shader(), e->ShaderSpritesDefault);
    Seconds(0.1f);
    EXPECT_EQ(e->Motion_Unit->color(), normal);

    E* frozen = Spawn(12);
    Hit(frozen, 0.0f, 1, 0, 0, 0, 0, 0, 2.0f);
    ASSERT_TRUE(frozen->IsFreeze);
    const engine::Color frost = frozen->Motion_Unit->color();
    Hit(frozen, 0.0f);
    EXPECT_EQ(frozen->Motion_Unit->color(), frost);
    Seconds(0.2f);
    EXPECT_EQ(frozen->Motion_Unit->color(), frost);
}

// Melt stacks six times, EMP stuns on every fifth hit, knock-back pushes away from the point,
// Hydra never lowers the HP below 1 by itself.
TEST_F(EnemyUnitTest, SkillTags) {
    E* melt = Spawn(16);
    for (int k = 0; k < 7; ++k) Hit(melt, 0.0f, 1, 62.0f, 0.1f);
    EXPECT_EQ(melt->Melt_DebuffCount, 6);
    EXPECT_FLOAT_EQ(melt->UnitApply_HitDamageRatio, 1.6f * melt->BUnitApply_HitDamageRatio);

    AU::ApplyStunTime = 2.0f;
    E* emp = Spawn(16);  // its resistance scales the stun factor
    for (int k = 0; k < 4; ++k) Hit(emp, 0.0f, 8, 426.0f);
    EXPECT_FALSE(emp->IsStun);
    Hit(emp, 0.0f, 8, 426.0f);
    EXPECT_TRUE(emp->IsStun);
    EXPECT_EQ(emp->EMP_StunCount, 0);
    EXPECT_FLOAT_EQ(emp->UnitApply_StunResistance, (1.0f - Row(16, "상태이상 저항력") * 0.01f) * 0.67f);

    E* push = Spawn(12, 3.0f, 2.0f);
    engine::Vec3 w = push->Transform_ObjUnit->position();
    Hit(push, 0.0f, 53, 100182.0f, w.x, w.y + 0.55f);
    engine::Vec3 after = push->Transform_ObjUnit->position();
    EXPECT_FLOAT_EQ(after.x, w.x - 1.2f) << "level on x: the full push toward negative x";
    EXPECT_FLOAT_EQ(after.y, w.y - 1.0f);
    E* heavy = Spawn(21);  // code 10: never moved
    w = heavy->Transform_ObjUnit->position();
    Hit(heavy, 0.0f, 53, 100182.0f, w.x + 0.5f, w.y);
    EXPECT_EQ(heavy->Transform_ObjUnit->position(), w);

    AU::ApplyHydraHpRatio = 0.0f;
    E* hydra = Spawn(16);
    Hit(hydra, 0.0f, 56, 100191.0f);
    EXPECT_EQ(hydra->Unit_Hp, 1.0f);
}

// The freeze factor shrinks by 0.67 per granted freeze; a shorter freeze during a longer one
// changes nothing; the frozen enemy stands still and takes the freeze damage factor.
TEST_F(EnemyUnitTest, FreezeTimersAndFactors) {
    DB::AllyUnitVar_FreezeDamageRatio = 50.0f;
    E* e = Spawn(12);  // no resistance: full freeze time
    const float expected[3] = {2.0f, 1.34f, 0.8978f};
    for (float t : expected) {
        Hit(e, 0.0f, 1, 0, 0, 0, 0, 0, 2.0f);
        EXPECT_TRUE(e->IsFreeze);
        EXPECT_NEAR(e->Time_FreezeSlow, t, 1e-5f);  // the length granted
        EXPECT_FLOAT_EQ(e->UnitApply_HitDamageRatio, 1.5f * e->BUnitApply_HitDamageRatio);
        const engine::Vec3 p = e->Transform_ObjUnit->localPosition();
        Seconds(t - 0.1f);
        EXPECT_EQ(e->Transform_ObjUnit->localPosition(), p) << "frozen in place";
        Seconds(0.15f);
        EXPECT_FALSE(e->IsFreeze);
        EXPECT_EQ(e->UnitApply_HitDamageRatio, e->BUnitApply_HitDamageRatio);
    }
    E* f = Spawn(12);
    Hit(f, 0.0f, 1, 0, 0, 0, 0, 0, 2.0f);
    Seconds(0.5f);
    const float left = f->Time_Freeze;
    Hit(f, 0.0f, 1, 0, 0, 0, 0, 0, 1.0f);  // 0.67 s: shorter than what is left
    EXPECT_FLOAT_EQ(f->Time_Freeze, left);
}

// Slows: cold-season stacks and the after-freeze slow make the step factor.
TEST_F(EnemyUnitTest, SlowFactors) {
    AU::UnitApply_BlizzardSlowRatioNum = 0.2f;
    AU::UnitApply_IceNovaFreezeSlowRatioNum = 0.5f;
    E* e = Spawn(12);
    e->ColdSeasonSlow_Start();
    e->ColdSeasonSlow_Start();
    EXPECT_FLOAT_EQ(e->UnitApply_MoveSpeed_Buff, 0.6f);
    Hit(e, 0.0f, 1, 0, 0, 0, 0, 0, 1.0f);
    Seconds(1.05f);
    EXPECT_TRUE(e->IsAbsoluteZero_Slow);
    EXPECT_FLOAT_EQ(e->UnitApply_MoveSpeed_Buff, 0.3f);
    Seconds(1.0f);
    EXPECT_FALSE(e->IsAbsoluteZero_Slow);
    e->ColdSeasonSlow_End();
    EXPECT_EQ(e->UnitApply_MoveSpeed_Buff, 1.0f);
    AU::UnitApply_IceNovaFreezeSlowRatioNum = 0.0f;
}

// Bad numbers never reach the HP: a zero maximum, NaN or huge damage, an unknown magic id.
TEST_F(EnemyUnitTest, DamageIntakeStaysFinite) {
    E* wounded = Spawn(15);  // code 7: the wounded form divides by the HP
    wounded->UnitApply_HpMax = 0.0f;
    wounded->Unit_Hp = 0.0f;
    wounded->Unit_IsLive = true;
    Hit(wounded, 5.0f);
    EXPECT_TRUE(std::isfinite(wounded->UnitApply_MoveSpeed));
    EXPECT_TRUE(std::isfinite(wounded->UnitApply_Attack));

    E* e = Spawn(16);
    Hit(e, std::nanf(""), 2);
    EXPECT_TRUE(std::isfinite(e->Unit_Hp));
    EXPECT_TRUE(e->Unit_IsLive);
    Hit(e, 1e30f, 250);  // beyond the statistics array
    EXPECT_EQ(e->Unit_Hp, 0.0f);
    EXPECT_FALSE(e->Unit_IsLive);
}

// A paid kill: count, reward points, three death frames, then back into the pool at depth 999.
TEST_F(EnemyUnitTest, KillRewardsAndReturnToPool) {
    BM::Kill_RewardPointInc = 0.05f;
    BM::Kill_RewardPoint = 0.0f;
    DB::Game_KillMonsterNum = 0;
    E* e = Spawn(12);
    const std::size_t idle = BM::List_BattleUnitEnemy_Empty.size();
    Hit(e, 1e6f);
    EXPECT_EQ(DB::Game_KillMonsterNum, 1);
    EXPECT_FLOAT_EQ(BM::Kill_RewardPoint, 0.05f);
    EXPECT_EQ(std::count(BM::List_BattleUnitEnemy.begin(), BM::List_BattleUnitEnemy.end(), e->Unit_Cal_NameInt), 0);
    EXPECT_FALSE(e->BoxCollider_ObjUnit->enabled());
    Seconds(0.5f);
    EXPECT_EQ(BM::List_BattleUnitEnemy_Empty.size(), idle) << "still showing its death frames";
    Seconds(0.1f);
    EXPECT_EQ(BM::List_BattleUnitEnemy_Empty.size(), idle + 1);
    EXPECT_EQ(BM::List_BattleUnitEnemy_Empty.back(), e->Obj_Unit);
    EXPECT_EQ(e->Transform_ObjUnit->localPosition().z, 999.0f);
    Hit(e, 1e6f);
    EXPECT_EQ(DB::Game_KillMonsterNum, 1) << "a dead body pays nothing";

    // A fresh body of a kind that picks no death variant still has its frames.
    E* fresh = Spawn(15);
    EXPECT_EQ(fresh->DeathMotionID, 1);
}

TEST_F(EnemyUnitTest, KillMana) {
    DB::AllyUnitVar_ManaObtainRatioU = 50.0f;
    DB::AllyUnitVar_ManaObtainRatioD = 0.0f;
    DB::AllyUnitVar_EnemyManaObtainRatio = 0.0f;
    AU::SpecialValue_GhostManaRatioNum = 0.0f;
    BM::Time_EnemyManaObtainRatio = 20.0f;
    DB::AllyUnitGlobal_ManaObtainLimit = 1000.0f;
    EXPECT_FLOAT_EQ(E::KillMana(10.0f), 18.0f);
    DB::AllyUnitGlobal_ManaObtainLimit = 5.0f;
    EXPECT_FLOAT_EQ(E::KillMana(10.0f), 5.0f);
    DB::AllyUnitVar_ManaObtainRatioU = 0.0f;
    BM::Time_EnemyManaObtainRatio = 0.0f;
}

// Contacts: a bomber blows up once and vanishes unpaid, also with its blast pool empty; an
// ordinary enemy on the shield dies unpaid; an id-16 enemy on the shield stays; the gate holds
// a striker to one hit per 0.15 s.
TEST_F(EnemyUnitTest, ContactAttacks) {
    DB::Game_KillMonsterNum = 0;
    E* bomber = Spawn(18);  // code 1
    const std::size_t blasts = BM::List_ExplosionEnemy_Empty.size();
    bomber->Unit_Attack();
    EXPECT_FALSE(bomber->Unit_IsLive);
    EXPECT_EQ(BM::List_ExplosionEnemy_Empty.size(), blasts - 1) << "the blast plays for ten frames";
    Seconds(1.0f);
    EXPECT_EQ(BM::List_ExplosionEnemy_Empty.size(), blasts) << "the blast went back to its pool";
    E* unknown = Spawn(18);
    unknown->UnitBase_ExplosionID = 999;  // no such blast: it still goes back to its pool
    unknown->Unit_Attack();
    EXPECT_EQ(BM::List_ExplosionEnemy_Empty.size(), blasts);
    BM::Pool saved;
    saved.swap(BM::List_ExplosionEnemy_Empty);
    E* bomber2 = Spawn(18);
    bomber2->Unit_Attack();
    EXPECT_FALSE(bomber2->Unit_IsLive) << "an empty blast pool skips only the blast";
    saved.swap(BM::List_ExplosionEnemy_Empty);
    EXPECT_EQ(DB::Game_KillMonsterNum, 0);

    E* plain = Spawn(12);
    plain->Unit_AttackShield();
    EXPECT_FALSE(plain->Unit_IsLive);
    E* splitter = Spawn(16);
    splitter->Unit_AttackShield();
    EXPECT_TRUE(splitter->Unit_IsLive);
    EXPECT_EQ(splitter->AttackNum, 1);
    Seconds(0.1f);
    EXPECT_EQ(splitter->AttackNum, 1);
    Seconds(0.1f);
    EXPECT_EQ(splitter->AttackNum, 0);
    EXPECT_EQ(DB::Game_KillMonsterNum, 0);
}

// Deaths with an empty effect pool still book the kill and return the body.
TEST_F(EnemyUnitTest, EmptyEffectPoolsNeverStopADeath) {
    AU::UnitApply_DetonateDeadRan = 100;
    BM::Pool explosions, sparks;
    explosions.swap(BM::List_ExplosionAlly_Empty);
    sparks.swap(BM::List_BulletHit_Empty);
    DB::Game_KillMonsterNum = 0;
    const std::size_t idle = BM::List_BattleUnitEnemy_Empty.size();
    E* a = Spawn(12);
    Hit(a, 1e6f);
    E* b = Spawn(12);
    b->Unit_InstantDeath();
    EXPECT_EQ(DB::Game_KillMonsterNum, 2);
    Seconds(0.6f);
    EXPECT_EQ(BM::List_BattleUnitEnemy_Empty.size(), idle);  // a back (corpse explosion skipped), b back
    explosions.swap(BM::List_ExplosionAlly_Empty);
    sparks.swap(BM::List_BulletHit_Empty);
}

// A death starts its pooled effects: an instant death its spark (hit 11), a detonating corpse
// the ally explosion 24 with magic 52 at its share of the corpse's maximum HP.
TEST_F(EnemyUnitTest, DeathsStartTheirPooledEffects) {
    ASSERT_FALSE(BM::List_BulletHit_Empty.empty());
    auto* spark = BM::List_BulletHit_Empty.front()->GetComponent<C_Battle_BulletHit>();
    ASSERT_NE(spark, nullptr);
    spark->Apply_BulletHitID = 0;
    Spawn(12)->Unit_InstantDeath();
    EXPECT_EQ(spark->Apply_BulletHitID, 11);

    AU::UnitApply_DetonateDeadRan = 100;
    AU::UnitApply_DetonateDeadDamageRatioNum = 0.5f;
    ASSERT_FALSE(BM::List_ExplosionAlly_Empty.empty());
    engine::GameObject* boom = BM::List_ExplosionAlly_Empty.front();
    ASSERT_GT(boom->transform().childCount(), 0u);
    auto* ex = boom->transform().GetChild(0)->gameObject()->GetComponent<C_Battle_AllyExplosion>();
    ASSERT_NE(ex, nullptr);
    E* corpse = Spawn(12);
    const float hpMax = corpse->UnitApply_HpMax;
    Hit(corpse, 1e6f);
    Frames(1);
    EXPECT_EQ(ex->Apply_ExplosionID, 24);
    EXPECT_EQ(ex->Apply_MagicID, 52);
    EXPECT_FLOAT_EQ(ex->UnitApply_Damage, hpMax * 0.5f);
}

// An id-16 enemy splits into id-14 minions at its point, untouchable for 0.315 s.
TEST_F(EnemyUnitTest, SplitMinions) {
    E* e = Spawn(16, 2.0f, 1.0f);
    e->Unit_SpecialVarA = 3.0f;
    const std::size_t live = BM::List_BattleUnitEnemy.size();
    const engine::Vec3 at = e->Transform_ObjUnit->localPosition();
    Hit(e, 1e6f);
    ASSERT_EQ(BM::List_BattleUnitEnemy.size(), live - 1 + 3);
    E* minion = BM::EnemyAtSlot(BM::List_BattleUnitEnemy.back());
    EXPECT_EQ(minion->UnitID, 14);
    EXPECT_EQ(minion->Unit_SpecialVarB, 999.0f);
    EXPECT_NEAR(minion->Transform_ObjUnit->localPosition().x, at.x, 0.2f);
    EXPECT_FALSE(minion->BoxCollider_ObjUnit->enabled());
    Seconds(0.34f);
    EXPECT_TRUE(minion->BoxCollider_ObjUnit->enabled());
}

// Chances at their border: a chance P succeeds when P is at least the roll.
TEST_F(EnemyUnitTest, RollsAtTheirBorder) {
    // The death-time field takes an enemy on a roll of 44 or less.
    for (auto [roll, dies] : {std::pair{44, true}, {45, false}}) {
        E* e = Spawn(12);
        SeedNextRoll(1, 100, roll);
        e->Unit_Destroy_DeathTime();
        EXPECT_EQ(!e->Unit_IsLive, dies) << "death-time roll " << roll;
    }
    // A critical chance equal to the roll is a critical hit; one below is not.
    for (auto [chance, crits] : {std::pair{30, true}, {29, false}}) {
        E* e = Spawn(16);
        const float hp = e->Unit_Hp;
        SeedNextRoll(1, 100, 30);
        Hit(e, 10.0f, 1, 0, 0, 0, 0, 0, 0, chance, 3.0f);
        EXPECT_EQ(e->Unit_Hp, hp - (crits ? 30.0f : 10.0f)) << "critical chance " << chance << " against 30";
    }
}

// Damage rounds half to even, and the damage-taken factor never goes below 0.08.
TEST_F(EnemyUnitTest, DamageRoundingAndTheDamageTakenFloor) {
    struct Case {
        float damage, ratio, lost;
    };
    for (const Case& c : {Case{12.5f, 1.0f, 12.0f}, Case{13.5f, 1.0f, 14.0f}, Case{5.0f, 0.5f, 2.0f}, Case{7.0f, 0.5f, 4.0f}}) {
        E* e = Spawn(16);
        e->UnitApply_HitDamageRatio = c.ratio;
        const float hp = e->Unit_Hp;
        Hit(e, c.damage);
        EXPECT_EQ(hp - e->Unit_Hp, c.lost) << c.damage << " x " << c.ratio;
    }
    DB::EnemyUnitVar_HitDamageRatioD = 99.0f;
    E* e = Spawn(16);
    EXPECT_FLOAT_EQ(e->UnitApply_HitDamageRatio, 0.08f);
    const float hp = e->Unit_Hp;
    Hit(e, 100.0f);
    EXPECT_EQ(hp - e->Unit_Hp, 8.0f);
}

// The player's enemy-HP and enemy-speed factors and the wipe's HP factor scale a new enemy; the
// high-HP damage factor scales hits on an enemy above its mark. Powers of two keep each product
// exact whatever the order the rules multiply in.
TEST_F(EnemyUnitTest, ThePlayersAndTheWipesFactorsScaleEveryNewEnemy) {
    struct Case {
        float enemyHp, wipeHp, enemySpeed, highHpDamage;
    };
    for (Case c : {Case{1.0f, 1.0f, 1.0f, 1.0f}, Case{2.0f, 1.0f, 0.5f, 2.0f}, Case{1.0f, 0.5f, 2.0f, 4.0f},
                   Case{4.0f, 0.5f, 1.0f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.enemyHp << " " << c.wipeHp << " " << c.enemySpeed << " " << c.highHpDamage);
        AU::ApplyEnemyHpRatio = c.enemyHp;
        BM::Apply_ArmageddonEnemyHpRatio = c.wipeHp;
        AU::ApplyEnemyMoveSpeedRatio = c.enemySpeed;
        AU::ApplyHpAlmostDamageUpRatio = c.highHpDamage;
        E* e = Spawn(12);
        EXPECT_EQ(e->UnitApply_HpMax, engine::RoundHalfEven(e->UnitBase_HpMax * c.enemyHp * c.wipeHp));
        EXPECT_FLOAT_EQ(e->UnitApply_MoveSpeed, 0.018f + engine::RoundHalfEven(e->UnitBase_MoveSpeed * c.enemySpeed) * 0.00145f);
        e->UnitApply_HitDamageRatio = 1.0f;
        e->Unit_Hp = e->UnitApply_HpMax = 1000.0f;
        e->HpAlmostDamageUp_HpNum = 900.0f;
        Hit(e, 10.0f);
        EXPECT_EQ(1000.0f - e->Unit_Hp, 10.0f * c.highHpDamage) << "at full HP";
        e->Unit_Hp = 900.0f;
        Hit(e, 10.0f);
        EXPECT_EQ(900.0f - e->Unit_Hp, 10.0f * c.highHpDamage) << "at the mark";
        e->Unit_Hp = 899.0f;
        Hit(e, 10.0f);
        EXPECT_EQ(899.0f - e->Unit_Hp, 10.0f) << "below the mark";
    }
    AU::ApplyEnemyHpRatio = AU::ApplyEnemyMoveSpeedRatio = AU::ApplyHpAlmostDamageUpRatio = 1.0f;
    BM::Apply_ArmageddonEnemyHpRatio = 1.0f;
}

// A wipe's kill pays the kill mana of the enemy's gain times the wipe's mana factor, capped alike.
TEST_F(EnemyUnitTest, AWipesKillPaysKillManaOfItsFactor) {
    struct Case {
        float factor, up, down;
        bool capped;  // the per-kill cap at half of what the kill would pay
    };
    AU::Unit_IsLive = true;
    DB::AllyUnitGlobal_ManaCost = 1.0e9f;
    DB::AllyUnitVar_EnemyManaObtainRatio = 10.0f;
    AU::SpecialValue_GhostManaRatioNum = 0.0f;
    BM::Time_EnemyManaObtainRatio = 20.0f;
    for (Case c : {Case{1.0f, 50.0f, 25.0f, false}, Case{2.0f, 50.0f, 25.0f, false}, Case{0.5f, 0.0f, 40.0f, false},
                   Case{3.0f, 100.0f, 0.0f, true}}) {
        SCOPED_TRACE(c.factor);
        AU::UnitApply_ArmageddonManaObtain = c.factor;
        DB::AllyUnitVar_ManaObtainRatioU = c.up;
        DB::AllyUnitVar_ManaObtainRatioD = c.down;
        E* e = Spawn(11);
        const float gain = e->ManaGainNum;
        ASSERT_GT(gain, 0.0f);
        DB::AllyUnitGlobal_ManaObtainLimit = 1.0e9f;
        if (c.capped) DB::AllyUnitGlobal_ManaObtainLimit = 0.5f * E::KillMana(gain * c.factor);
        const float want = E::KillMana(gain * c.factor);
        const float before = DB::AllyUnitGlobal_ManaStock;
        e->Unit_Destroy_Armageddon();
        // The wipe multiplies in its own order and the stock's sum rounds: equal to a few ulps.
        EXPECT_NEAR(DB::AllyUnitGlobal_ManaStock - before, want, 1e-5f * want);
    }
    AU::UnitApply_ArmageddonManaObtain = 0.0f;
    DB::AllyUnitVar_ManaObtainRatioU = DB::AllyUnitVar_ManaObtainRatioD = DB::AllyUnitVar_EnemyManaObtainRatio = 0.0f;
    BM::Time_EnemyManaObtainRatio = 0.0f;
}

// The mana-down stat scales kill mana by (100 - down) / 100, before the per-kill cap.
TEST_F(EnemyUnitTest, KillManaWithTheManaDownStat) {
    DB::AllyUnitVar_ManaObtainRatioU = 0.0f;
    DB::AllyUnitVar_EnemyManaObtainRatio = 0.0f;
    AU::SpecialValue_GhostManaRatioNum = 0.0f;
    BM::Time_EnemyManaObtainRatio = 0.0f;
    DB::AllyUnitGlobal_ManaObtainLimit = 1000.0f;
    DB::AllyUnitVar_ManaObtainRatioD = 25.0f;
    EXPECT_EQ(E::KillMana(10.0f), 7.5f);
    DB::AllyUnitVar_ManaObtainRatioU = 100.0f;
    EXPECT_EQ(E::KillMana(10.0f), 15.0f);
    DB::AllyUnitGlobal_ManaObtainLimit = 12.0f;
    EXPECT_EQ(E::KillMana(10.0f), 12.0f) << "the cap comes after the down factor";
    DB::AllyUnitVar_ManaObtainRatioD = 100.0f;
    EXPECT_EQ(E::KillMana(10.0f), 0.0f);
    DB::AllyUnitVar_ManaObtainRatioD = 0.0f;
    DB::AllyUnitVar_ManaObtainRatioU = 0.0f;
}
