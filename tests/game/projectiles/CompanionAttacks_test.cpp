#include "engine/physics/BoxCollider.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_BulletSmoke.h"
#include "game/skills/C_Battle_AllyElectricZone.h"
#include "game/skills/C_Battle_AllyHydraZone.h"

#include <vector>

namespace {

class CompanionAttacksTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        DB::ResetAllyUnitVars();
        unit->StartInformation_A();
        unit->StopRoutine("Play_Regen");
    }
    void TearDown() override {
        C_Battle_AllyElectricZone::ElectricZone_ADelay = 0.2f;
        AU::UnitApply_ElectricZoneDamagePlusRatioNum = 0.0f;
        AttackFixture::TearDown();
    }
    C_Battle_AllyElectricZone* Zone() { return unit->Obj_ElectricZone->GetComponent<C_Battle_AllyElectricZone>(); }
    void LearnZone(std::vector<int> extra = {}) {
        DB::List_AllyAbilityLearn = {41, 1, 8};
        for (int id : extra) DB::List_AllyAbilityLearn.push_back(id);
        DB::AllyUnitVar_ElectricZone_P = 1.0f;
        unit->StartInformation_A();
        AU::UnitApply_ElectricZoneDamage = 1.0f;
        AU::UnitApply_ElectricZone_CriRan = 0;
    }
    // Starts the zone's routines again, so the next window reads the values a test set.
    void Restart(bool fireRing = false) {
        Zone()->StopAllRoutines();
        if (fireRing) Zone()->Start_FireRing(); else Zone()->Start_ElectricZone();
    }
};

// The hydra zone: one short window a second; each hit multiplies the enemy's HP by the factor
// before its point of damage (-100 hundredths of a percent: x 0.99).
TEST_F(CompanionAttacksTest, HydraZoneScalesHpOncePerSecond) {
    DB::AllyUnitVar_HydraHpRatio = -100.0f;
    unit->StartInformation_A();
    ASSERT_EQ(AU::ApplyHydraHpRatio, 0.99f);
    ASSERT_TRUE(unit->Obj_HydraZone->activeSelf());
    C_Battle_EnemyUnit* e = Dummy(0.5f, 0.0f);
    e->Unit_Hp = 1000.0f;
    // Windows open at 0, about 1.03 and 2.07 s (waits end on frames).
    Seconds(3.0f);
    float hp = 1000.0f;
    for (int w = 0; w < 3; ++w) hp = engine::Clamp(hp * 0.99f, 1.0f, 1e11f) - 1.0f;
    EXPECT_EQ(e->Unit_Hp, hp);
    EXPECT_EQ(Booked(56), 3.0f);
    DB::AllyUnitVar_HydraHpRatio = 0.0f;
    unit->StartInformation_A();
    EXPECT_FALSE(unit->Obj_HydraZone->activeSelf());
}

// The zone breathes: 0.25, 0.30, ..., 0.50, 0.50, 0.45, ..., 0.25, 0.25, 0.30 ...
TEST_F(CompanionAttacksTest, HydraZoneBreathes) {
    DB::AllyUnitVar_HydraHpRatio = -100.0f;
    unit->StartInformation_A();
    auto* r = unit->Obj_HydraZone->GetComponent<engine::SpriteRenderer>();
    std::vector<float> seen;
    for (int step = 0; step < 14; ++step) {
        seen.push_back(r->color().a);
        Seconds(0.11f);
    }
    const std::vector<float> want = {0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.5f,
                                     0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.25f, 0.3f};
    EXPECT_EQ(seen, want);
}

// Each earlier zone hit on an enemy raises the next by the growth share, up to ten.
TEST_F(CompanionAttacksTest, ElectricZoneStacksPerEnemy) {
    LearnZone();
    C_Battle_AllyElectricZone::ElectricZone_ADelay = 0.2f;
    AU::UnitApply_ElectricZoneDamagePlusRatioNum = 0.2f;
    AU::UnitApply_ElectricZoneDamage = 10.0f;
    Restart();
    C_Battle_EnemyUnit* e = Dummy(0.3f, 0.0f);
    std::vector<float> dealt;
    float before = 0.0f;
    for (int w = 0; w < 13 && dealt.size() < 12; ++w) {
        Seconds(0.01f);
        for (int f = 0; f < 30 && Booked(8) == before; ++f) Frames(1);
        dealt.push_back(Booked(8) - before);
        before = Booked(8);
    }
    // Factors 1, 1.2, ..., 3.0 (the eleventh) and 3.0 after.
    EXPECT_EQ(dealt, (std::vector<float>{10.0f, 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f, 24.0f, 26.0f, 28.0f, 30.0f, 30.0f}));
    EXPECT_EQ(e->ElectricZoneDamagePlus_Count, 10);
}

// Six enemies inside at the start of a window: six hits, four hit sounds.
TEST_F(CompanionAttacksTest, ElectricZoneWindowHitsEveryoneInside) {
    LearnZone();
    Restart();
    for (int k = 0; k < 6; ++k) Dummy(-0.5f + 0.2f * static_cast<float>(k), 0.1f);
    Seconds(0.1f);
    EXPECT_EQ(Booked(8), 6.0f);
    EXPECT_EQ(Zone()->ElectricZone_HitSoundNum, 4);
}

// The fire ring: steps 3 and 4 hit for 1.5 x the base, steps 9 to 11 for 6 x; the last three
// steps have no box.
TEST_F(CompanionAttacksTest, FireRingDamageGrowsWithTheRing) {
    LearnZone({427});
    ASSERT_TRUE(unit->IsFireRing_P);
    EXPECT_EQ(AU::ApplyID_ElectricZone, 2);
    AU::UnitApply_ElectricZoneDamage = 10.0f;
    // One ring: each 0.052 s step takes 4 frames, so 60 frames reach the last step.
    auto* box = Zone()->BoxCollider_ObjElectricZone;
    std::vector<float> damage, size;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (damage.empty() || Zone()->ElectricZone_ApplyDamage != damage.back()) damage.push_back(Zone()->ElectricZone_ApplyDamage);
        if (size.empty() || box->size.x != size.back()) size.push_back(box->size.x);
    }
    // The first value is step 0's, set before the base was changed.
    EXPECT_EQ(std::vector<float>(damage.begin() + 1, damage.end()), (std::vector<float>{15.0f, 30.0f, 45.0f, 60.0f}));
    EXPECT_EQ(size, (std::vector<float>{1.1f, 1.5f, 1.9f, 2.6f, 3.8f, 3.9f, 4.0f, 4.2f, 4.3f, 4.35f, 4.38f, 4.4f, 0.0f}));
}

// Spirit bullet 19 lives fifteen steps (0.375 s) whatever it hits; 43 leaves ten smoke puffs,
// the k-th tinted (1, 1 - 0.08 k, 1 - 0.22 k).
TEST_F(CompanionAttacksTest, SpiritBulletLifetimesAndSmoke) {
    engine::GameObject* o = Front(BM::List_SpiritBullet_Empty);
    unit->Bullet_Create(unit->Transform_ObjUnit, 19, 5.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_FALSE(AttackFixture::InPool(BM::List_SpiritBullet_Empty, o));
    // Fifteen waits of 0.025 s, two frames each.
    Frames(29);
    EXPECT_FALSE(AttackFixture::InPool(BM::List_SpiritBullet_Empty, o));
    Frames(1);
    EXPECT_TRUE(AttackFixture::InPool(BM::List_SpiritBullet_Empty, o));

    std::vector<engine::GameObject*> puffs(BM::List_BulletSmoke_Empty.begin(), BM::List_BulletSmoke_Empty.begin() + 12);
    unit->Bullet_Create(unit->Transform_ObjUnit, 43, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    // Ten waits of 0.06 s, four frames each; the tenth puff just before the end.
    Frames(41);
    int made = 0;
    for (std::size_t k = 0; k < puffs.size(); ++k) {
        auto* s = puffs[k]->GetComponent<C_Battle_BulletSmoke>();
        if (!s || s->Apply_BulletSmokeID != 43) continue;
        ++made;
        const float i = static_cast<float>(made);
        EXPECT_EQ(s->SpriteRenderer_BulletSmoke->color().g, 1.0f - 0.08f * i) << made;
        EXPECT_EQ(s->SpriteRenderer_BulletSmoke->color().b, 1.0f - 0.22f * i) << made;
    }
    EXPECT_EQ(made, 10);
}

// The spear hits an enemy in its sweep once, though it stands in the box for seven steps, and
// is gone ten frame times after the throw.
TEST_F(CompanionAttacksTest, SpearHitsOnceAndEnds) {
    C_Battle_EnemyUnit* e = Dummy(0.0f, 1.5f);
    engine::GameObject* o = Front(BM::List_Gaebolg_Empty);
    unit->Bullet_Create(unit->Transform_ObjUnit, 69, 0.0f, 1.0f, 10.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
    ASSERT_TRUE(b->Obj_EffectGround_Gaebolg->activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(Booked(57), unit->ApplyGaebolg_Damage);
    (void)e;
    // Ten frame times of 0.067 s, five frames each.
    Seconds(0.35f);
    EXPECT_TRUE(AttackFixture::InPool(BM::List_Gaebolg_Empty, o));
    EXPECT_FALSE(b->Obj_EffectGround_Gaebolg->activeSelf());
    EXPECT_EQ(Booked(57), unit->ApplyGaebolg_Damage);
}


// An enemy inside the zone but clear of the unit's body is hit by the zone and never reaches the
// unit: the zone's touches stay the zone's.
TEST_F(CompanionAttacksTest, ZoneTouchesNeverHurtTheUnit) {
    LearnZone();
    Restart();
    const float hp = AU::Unit_Hp;
    Dummy(0.55f, 0.0f);
    Seconds(1.0f);
    EXPECT_GT(Booked(8), 0.0f);
    EXPECT_EQ(AU::Unit_Hp, hp);
}

}  // namespace
