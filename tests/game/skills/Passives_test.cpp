#include "game/projectiles/AttackFixture.h"
#include "game/unit/V_JoyStickController.h"

#include <cmath>
#include <cstdint>
#include <vector>
#include <string>

namespace {

class PassivesTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        // Stat presets of earlier tests must not leak in, nor these out.
        DB::ResetAllyUnitVars();
        unit->StartInformation_A();
        unit->StopRoutine("Play_Regen");
        V_JoyStickController::_moveVector = {};
        V_JoyStickController::_moveVectorLast = {};
        V_JoyStickController::StopHpRegenRateNum = 0.0f;
        AU::ApplyShieldHpRegenPlus = 0.0f;
    }
    void TearDown() override {
        DB::ResetAllyUnitVars();
        V_JoyStickController::_moveVector = {};
        V_JoyStickController::_moveVectorLast = {};
        AttackFixture::TearDown();
    }

    // A stat preset: the variables set, then the recompute, as a stat rebuild would leave them.
    void Preset(float& variable, float value) {
        variable = value;
        unit->StartInformation_A();
    }

    // A special enemy (slot above 500) of kind 23 at (x, y) that survives anything but death.
    C_Battle_EnemyUnit* SpecialDummy(float x, float y) {
        engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemySpecial_Empty);
        BM::List_BattleUnitEnemy.push_back(body->nameInt() - 10000);
        body->transform().setLocalPosition({x, y, 10.0f});
        C_Battle_EnemyUnit* e = BM::EnemyOfName(*body);
        e->Start_Unit(23, 0.0f, 0.0f);
        e->Unit_Hp = 1e9f;
        e->UnitApply_MoveSpeed = 0.0f;
        e->UnitApply_MoveSpeed_Buff = 0.0f;
        return e;
    }
};

// The potion's share of the maximum is taken in single precision, as the rules write it; at
// 760, 1400, 1560 and 2680 the double-precision product lands on an exact half and rounds the
// other way.
TEST_F(PassivesTest, PotionRegenerationIsSinglePrecision) {
    struct Case {
        float hpMaxUp;  // percent points on the base maximum of 200
        float hpMax;
        float potion;
    };
    for (Case c : {Case{0.0f, 200.0f, 8.0f}, Case{200.0f, 600.0f, 22.0f}, Case{280.0f, 760.0f, 29.0f},
                   Case{600.0f, 1400.0f, 53.0f}, Case{680.0f, 1560.0f, 59.0f}, Case{1240.0f, 2680.0f, 101.0f},
                   Case{-40.0f, 120.0f, 4.0f}}) {
        SCOPED_TRACE(c.hpMax);
        Preset(DB::AllyUnitVar_HpMaxRatioU, c.hpMaxUp);
        ASSERT_EQ(AU::UnitApply_HpMax, c.hpMax);
        EXPECT_EQ(unit->ApplyHpPotionRegenNum, c.potion);
        // The HP-maximum raise takes the same path.
        unit->Unit_HpMaxUp(2, 0.0f);
        EXPECT_EQ(unit->ApplyHpPotionRegenNum, c.potion);
    }
}

// Each regeneration tick adds the regen, the shield's and the potion's bonus (and the standing
// bonus, 0 without its stat), capped at the maximum.
TEST_F(PassivesTest, RegenerationTicksEverySecond) {
    unit->StartRoutine("Play_Regen");
    unit->ApplyHpRegenNum = 3;
    AU::ApplyShieldHpRegenPlus = 2.0f;
    unit->ApplyHpPotionRegenPlus = 4.0f;
    AU::Unit_Hp = 100.0f;
    Seconds(0.95f);
    EXPECT_EQ(AU::Unit_Hp, 100.0f) << "the first tick comes after a second";
    Seconds(0.05f);
    EXPECT_EQ(AU::Unit_Hp, 109.0f);
    Seconds(1.0f);
    EXPECT_EQ(AU::Unit_Hp, 118.0f);
    AU::Unit_Hp = AU::UnitApply_HpMax - 1.0f;
    Seconds(1.0f);
    EXPECT_EQ(AU::Unit_Hp, AU::UnitApply_HpMax);
}

// The potion: at 25 % it pays 3.75 % of the maximum for ten or eleven ticks, then cools down and
// clears its own flag, so the next low moment drinks again.
TEST_F(PassivesTest, PotionHealsForTenSecondsThenCoolsDown) {
    unit->StartRoutine("Play_Regen");
    Preset(DB::AllyUnitVar_HpPotionCooldown, 500.0f);
    unit->ApplyHpRegenNum = 0;
    AU::Unit_Hp = 0.25f * AU::UnitApply_HpMax + 1.0f;
    unit->Unit_StatBar();
    EXPECT_FALSE(unit->IsHpPotionCooldowun) << "just above a quarter";
    AU::Unit_Hp = 0.25f * AU::UnitApply_HpMax;
    unit->Unit_StatBar();
    ASSERT_TRUE(unit->IsHpPotionCooldowun) << "at a quarter";
    EXPECT_EQ(unit->ApplyHpPotionRegenPlus, unit->ApplyHpPotionRegenNum);
    EXPECT_TRUE(unit->Obj_EffectGround_HpPotion->activeSelf());
    const float start = AU::Unit_Hp;
    Seconds(10.6f);
    const float healed = AU::Unit_Hp - start;
    EXPECT_TRUE(healed == 10.0f * unit->ApplyHpPotionRegenNum || healed == 11.0f * unit->ApplyHpPotionRegenNum) << healed;
    EXPECT_EQ(unit->ApplyHpPotionRegenPlus, 0.0f);
    EXPECT_FALSE(unit->Obj_EffectGround_HpPotion->activeSelf());
    EXPECT_TRUE(unit->IsHpPotionCooldowun);
    Seconds(5.0f);
    EXPECT_FALSE(unit->IsHpPotionCooldowun);
}

// Stopped halfway (the final death stops every routine), the potion gives back its bonus and its flag.
TEST_F(PassivesTest, AStoppedPotionClearsItsBonusAndFlag) {
    Preset(DB::AllyUnitVar_HpPotionCooldown, 500.0f);
    AU::Unit_Hp = 1.0f;
    unit->Unit_StatBar();
    ASSERT_GT(unit->ApplyHpPotionRegenPlus, 0.0f);
    Seconds(1.0f);
    unit->StopRoutine("Play_HpPotion");
    EXPECT_EQ(unit->ApplyHpPotionRegenPlus, 0.0f);
    EXPECT_FALSE(unit->IsHpPotionCooldowun);
}

// Damage-taken factor after quiet seconds: 1 + count x ratio, the count stopping at 15.
TEST_F(PassivesTest, QuietSecondsGrowTheNextHit) {
    struct Case {
        float ratio;  // the stat variable, hundredths
        float seconds;
        float factor;
    };
    for (Case c : {Case{10.0f, 20.0f, 2.5f}, Case{10.0f, 3.0f, 1.3f}, Case{-10.0f, 10.0f, 0.0f}, Case{-5.0f, 4.0f, 0.8f}}) {
        SCOPED_TRACE(c.ratio * 100.0f + c.seconds);
        Preset(DB::AllyUnitVar_SecSumHitDamageRatio, c.ratio);
        ASSERT_TRUE(unit->IsRoutineRunning("Play_SecSumHitDamageCount"));
        Seconds(c.seconds + 0.01f);
        float count = 0.0f;
        for (int k = 0; k < static_cast<int>(c.seconds) && count < 15.0f; ++k) count += 1.0f;
        EXPECT_EQ(unit->ApplySecSumHitDamageRatio_Cal, engine::Clamp(1.0f + count * unit->ApplySecSumHitDamageRatio, 0.0f, 9999999.0f));
        EXPECT_NEAR(unit->ApplySecSumHitDamageRatio_Cal, c.factor, 1e-6f);
        Preset(DB::AllyUnitVar_SecSumHitDamageRatio, 0.0f);
    }
}

// Evolution with 3 steps a minute: 3, 6, ..., 18, 21; then no more raises, and the recompute that
// the last raise runs stops the routine from inside it.
TEST_F(PassivesTest, EvolutionStopsItselfAfterTwentySteps) {
    Preset(DB::AllyUnitVar_EvolutionValueNum, 3.0f);
    const float hpMax0 = AU::UnitApply_HpMax;
    for (int step = 1; step <= 7; ++step) {
        Seconds(60.0f);
        EXPECT_EQ(AU::ApplyEvolutionTime, 3 * step);
    }
    EXPECT_GT(AU::UnitApply_HpMax, hpMax0);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_EvolutionStat"));
    const float hpMax = AU::UnitApply_HpMax;
    Seconds(61.0f);
    EXPECT_EQ(AU::ApplyEvolutionTime, 21);
    EXPECT_EQ(AU::UnitApply_HpMax, hpMax);
    unit->StartInformation_A();
    EXPECT_FALSE(unit->IsRoutineRunning("Play_EvolutionStat")) << "not started again";
}

// The spring fires on whole seconds: a cool-down of 7.5 s springs at 8, 16, ...; its area stuns
// every enemy inside for 3 s and goes after 0.88 s.
TEST_F(PassivesTest, SpringCountsWholeSecondsAndStuns) {
    C_Battle_EnemyUnit* e = Dummy(1.5f, 0.5f);
    Preset(DB::AllyUnitVar_SpringCooldown, 750.0f);
    ASSERT_TRUE(unit->Obj_CooltimeBar_Spring->activeSelf());
    Seconds(7.95f);
    EXPECT_FALSE(unit->Obj_SpringGround_Stun->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(unit->Obj_SpringGround_Stun->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(e->IsStun);
    Seconds(0.8f);
    EXPECT_FALSE(unit->Obj_SpringGround_Stun->activeSelf());
    EXPECT_FALSE(unit->Obj_SpringGround_Back->activeSelf());
    Seconds(7.0f);
    EXPECT_TRUE(unit->Obj_SpringGround_Stun->activeSelf()) << "the second spring at 16 s";
}

// The spring counts whole seconds, so a cool-down springs at the first whole second it reaches
// (at 60 frames a second); the death bell's cool-down is rounded to whole seconds, half to even,
// and below one second the bell is off.
TEST_F(PassivesTest, SpringAndBellCountWholeSeconds) {
    struct Case {
        float cooldown;  // the stat variable, hundredths of a second
        int seconds;     // 0: the passive is off
    };
    // Frames from now until `shown` is on, or -1 within `limit` frames.
    auto framesUntilShown = [this](const engine::GameObject* shown, int limit) {
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (shown->activeSelf()) return f;
        }
        return -1;
    };
    for (Case c : {Case{1.0f, 1}, Case{700.0f, 7}, Case{750.0f, 8}, Case{800.0f, 8}, Case{801.0f, 9}}) {
        SCOPED_TRACE(c.cooldown);
        Preset(DB::AllyUnitVar_SpringCooldown, 0.0f);
        Seconds(1.0f);
        ASSERT_FALSE(unit->Obj_SpringGround_Stun->activeSelf());
        Preset(DB::AllyUnitVar_SpringCooldown, c.cooldown);
        EXPECT_EQ(framesUntilShown(unit->Obj_SpringGround_Stun, 1200), 60 * c.seconds);
    }
    Preset(DB::AllyUnitVar_SpringCooldown, 0.0f);
    for (Case c : {Case{50.0f, 0}, Case{51.0f, 1}, Case{149.0f, 1}, Case{150.0f, 2}, Case{250.0f, 2}, Case{251.0f, 3}}) {
        SCOPED_TRACE(c.cooldown);
        Preset(DB::AllyUnitVar_DeathBellCooldown, 0.0f);
        Preset(DB::AllyUnitVar_DeathBellCooldown, c.cooldown);
        EXPECT_EQ(unit->IsRoutineRunning("Play_DeathBellTime"), c.seconds > 0);
        if (c.seconds > 0)
            EXPECT_EQ(framesUntilShown(unit->Obj_EnemyDeathTimeGround_Destroy, 600), 60 * c.seconds);
    }
    Preset(DB::AllyUnitVar_DeathBellCooldown, 0.0f);
}

// The death bell puts its kill area out for 0.1 s each period; switched off inside that window,
// the area goes with it.
TEST_F(PassivesTest, DeathBellAreaNeverStaysOut) {
    Preset(DB::AllyUnitVar_DeathBellCooldown, 200.0f);
    ASSERT_EQ(unit->ApplyDeathBellCooldown, 2);
    Seconds(1.95f);
    EXPECT_FALSE(unit->Obj_EnemyDeathTimeGround_Destroy->activeSelf());
    Seconds(0.06f);
    ASSERT_TRUE(unit->Obj_EnemyDeathTimeGround_Destroy->activeSelf());
    EXPECT_TRUE(unit->Obj_EffectGround_DeathBell->activeSelf());
    Preset(DB::AllyUnitVar_DeathBellCooldown, 0.0f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_DeathBellTime"));
    EXPECT_FALSE(unit->Obj_EnemyDeathTimeGround_Destroy->activeSelf());
    Preset(DB::AllyUnitVar_DeathBellCooldown, 200.0f);
    EXPECT_TRUE(unit->IsRoutineRunning("Play_DeathBellTime")) << "switched on again, it runs again";
}

// The scythe passes over a special enemy beside the unit and kills the regular ones next in
// line, up to four within 18.
TEST_F(PassivesTest, ScythePassesOverSpecialEnemies) {
    C_Battle_EnemyUnit* special = SpecialDummy(0.5f, 0.0f);
    std::vector<C_Battle_EnemyUnit*> near;
    for (float x : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) near.push_back(Dummy(x, 0.0f));
    C_Battle_EnemyUnit* far = Dummy(9.0f, 0.0f);
    Preset(DB::AllyUnitVar_DeathsScytheCooldown, 100.0f);
    Seconds(1.01f);
    EXPECT_TRUE(special->Unit_IsLive);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FALSE(near[k]->Unit_IsLive) << k;
    EXPECT_TRUE(near[4]->Unit_IsLive) << "four kills a strike";
    EXPECT_TRUE(far->Unit_IsLive);
}

// The spear goes the way the unit walks, or the way it last walked while the stick rests, and
// hits each enemy in its sweep once; its sweep is about seven units wide.
TEST_F(PassivesTest, SpearThrustsAlongTheWalk) {
    V_JoyStickController::_moveVectorLast = {0.0f, 1.0f, 0.0f};
    C_Battle_EnemyUnit* above = Dummy(0.0f, 2.0f);
    C_Battle_EnemyUnit* beside = Dummy(6.0f, 0.0f);
    above->Unit_Hp = 10000.0f;
    beside->Unit_Hp = 10000.0f;
    engine::GameObject* spear = Front(BM::List_Gaebolg_Empty);
    Preset(DB::AllyUnitVar_GaebolgCooldown, 100.0f);
    Seconds(1.01f);
    C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(spear);
    ASSERT_EQ(b->Apply_BulletID, 69);
    EXPECT_NEAR(b->BulletAngle, 90.0f, 6.0f + 1e-4f);
    Seconds(0.6f);
    EXPECT_EQ(Booked(57), unit->ApplyGaebolg_Damage);
    EXPECT_EQ(above->Unit_Hp, 10000.0f - unit->ApplyGaebolg_Damage);
    EXPECT_EQ(beside->Unit_Hp, 10000.0f);
}

// Shots of `bulletId` among the objects of `pool` as it is now, counted later whether they are
// out flying or back in the pool (an object keeps the type of its last flight).
struct ShotCounter {
    std::vector<engine::GameObject*> objects;
    explicit ShotCounter(const C_Battle_Manager::Pool& pool) : objects(pool.begin(), pool.end()) {}
    int Count(int bulletId) const {
        int n = 0;
        for (engine::GameObject* o : objects)
            if (C_Battle_AllyBullet::OfPooled(o)->Apply_BulletID == bulletId) ++n;
        return n;
    }
};

// The fairy wand has no first wait: it shoots as soon as an enemy is in range, then waits its
// cool-down.
TEST_F(PassivesTest, FairyWandShootsWithoutAFirstWait) {
    Preset(DB::AllyUnitVar_FairyWandCooldown, 300.0f);
    // Every kind the wand may draw made the magic bullet, so each shot is one of them.
    unit->BulletID_Fireball = unit->BulletID_EnergyBullet = unit->BulletID_Spirit = unit->BulletID_Electric = 1;
    const ShotCounter shots(BM::List_BulletAlly_Empty);
    Seconds(0.5f);
    EXPECT_EQ(shots.Count(1), 0) << "no enemy, no shot";
    Dummy(3.0f, 0.0f);
    Seconds(0.11f);
    EXPECT_EQ(shots.Count(1), 1);
    Seconds(2.8f);
    EXPECT_EQ(shots.Count(1), 1);
    Seconds(0.25f);
    EXPECT_EQ(shots.Count(1), 2);
}

// Satan: twenty fireballs in random directions, 0.022 s apart, and then it ends.
TEST_F(PassivesTest, SatanFiresTwentyShots) {
    unit->UnitApply_FireballSubNum = 0.0f;
    const ShotCounter shots(BM::List_BulletFireball_Empty);
    unit->StartRoutine("Play_Satan");
    EXPECT_EQ(shots.Count(6), 1) << "the first at once";
    Seconds(1.0f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_Satan"));
    EXPECT_EQ(shots.Count(6), 20);
}


// The phantom: a hit taken with HP left turns on the ghost form at once, at most once per
// cool-down; the routine clears its own flag, also when it is stopped.
TEST_F(PassivesTest, PhantomClearsItsFlagAfterItsCooldown) {
    Preset(DB::AllyUnitVar_PhantomCooldown, 300.0f);
    ASSERT_EQ(unit->ApplyPhantomCooldown, 3.0f);
    unit->UnitApply_EvasionChance = 0;
    unit->BUnitApply_EvasionChance = 0;
    unit->Unit_Damage(10.0f, 0.0f, 0);
    ASSERT_TRUE(unit->ApplyPhantomON);
    EXPECT_TRUE(unit->IsRoutineRunning("Play_Phantom"));
    EXPECT_FALSE(unit->IsRoutineRunning("Unit_HitEffect"));
    Seconds(2.9f);
    EXPECT_TRUE(unit->ApplyPhantomON);
    Seconds(0.2f);
    EXPECT_FALSE(unit->ApplyPhantomON);
    AU::IsDivine = false;
    unit->Unit_Damage(10.0f, 0.0f, 0);
    ASSERT_TRUE(unit->ApplyPhantomON);
    unit->StopRoutine("Play_Phantom");
    EXPECT_FALSE(unit->ApplyPhantomON);
}

// Time recovery: every 300 s, the stat's percent of the maximum HP and of the level's mana cost.
TEST_F(PassivesTest, TimeRecoveryEveryFiveMinutes) {
    DB::AllyUnitVar_TimeRecovery = 10.0f;
    unit->StartRoutine("Play_TimeRecovery");
    AU::Unit_Hp = 50.0f;
    Seconds(299.0f);
    EXPECT_EQ(AU::Unit_Hp, 50.0f);
    Seconds(1.1f);
    EXPECT_EQ(AU::Unit_Hp, 50.0f + std::nearbyint(AU::UnitApply_HpMax * 10.0f / 100.0f));
}

// The gravity orb: four orbs, 0.3 s apart, after each cool-down.
TEST_F(PassivesTest, GravityOrbThrowsFour) {
    std::vector<engine::GameObject*> orbs(BM::List_ExplosionAlly_GravityOrb_Empty.begin(),
                                          BM::List_ExplosionAlly_GravityOrb_Empty.end());
    auto thrown = [&orbs] {
        int n = 0;
        for (engine::GameObject* o : orbs) n += C_Battle_AllyExplosion::OfPooled(o)->Apply_ExplosionID == 68 ? 1 : 0;
        return n;
    };
    Preset(DB::AllyUnitVar_GravityOrbCooldown, 200.0f);
    Seconds(1.95f);
    EXPECT_EQ(thrown(), 0);
    Seconds(0.1f);
    EXPECT_EQ(thrown(), 1);
    Seconds(0.95f);
    EXPECT_EQ(thrown(), 4);
}


// The Enchantress's aimed casts fire N shots, D apart: the cool-down starts at the last shot, so
// the next cast's first shot comes a whole number of cool-downs after it. Only the family under
// test casts (the others have ids that cast nothing), and each cast fires two shots.
TEST_F(PassivesTest, EnchantressAimedShotsStandApartAndTheCooldownFollowsTheLast) {
    struct Case {
        const char* name;
        int electric;  // the bolt id, or 0 for none
        int energy;    // the energy bullet id, or 0 for none
        BM::Pool* pool;
        int gapFrames;  // the shots' spacing: 0.3 s for the bolts, the bullets' own 0.5 s below
    };
    const Case cases[] = {
        {"energy bullet 16", 0, 16, &BM::List_EnergyBullet_Empty, 30},
        {"energy bullet 36", 0, 36, &BM::List_EnergyBullet_Empty, 30},
        {"energy bullet 66", 0, 66, &BM::List_EnergyBullet_Empty, 30},
        {"electric 57", 57, 0, &BM::List_BulletElectric_Empty, 18},
    };
    constexpr int kCooldownFrames = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::Seed(7);
        SpecialDummy(2.0f, 0.0f);
        unit->ApplyEnchantressCooldown = static_cast<float>(kCooldownFrames) / 60.0f;
        unit->BulletID_Electric = c.electric;
        unit->BulletID_EnergyBullet = c.energy;
        unit->BulletID_IceNova = 0;
        unit->UnitApply_LavaFieldNum = 0.0f;
        unit->UnitApply_EnergyBulletFireNum = 2.0f;
        unit->UnitApply_EnergyBulletDSpeed = 0.5f;
        unit->UnitApply_ElectricNumMin = 2;
        unit->UnitApply_ElectricNumMax = 2;
        unit->UnitApply_ShootingRange = 100.0f;
        const std::vector<engine::GameObject*> objects(c.pool->begin(), c.pool->end());
        std::vector<bool> was(objects.size(), false);
        std::vector<std::int64_t> launches;
        unit->StartRoutine("Play_Enchantress");
        for (int f = 0; f < 60 * 40 && launches.size() < 6; ++f) {
            Frames(1);
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const bool now = objects[i]->activeSelf();
                if (now && !was[i]) launches.push_back(engine::Time::frameCount());
                was[i] = now;
            }
        }
        unit->StopRoutine("Play_Enchantress");
        ASSERT_GE(launches.size(), 4u) << "too few casts of the family, first at frame " << (launches.empty() ? 0 : launches[0]);
        for (std::size_t k = 0; k + 1 < launches.size(); k += 2) {
            EXPECT_EQ(launches[k + 1] - launches[k], c.gapFrames) << "shot " << k + 1;
            if (k + 2 < launches.size()) {
                const std::int64_t pause = launches[k + 2] - launches[k + 1];
                EXPECT_EQ(pause % kCooldownFrames, 0) << "from the last shot to the next cast: " << pause << " frames";
            }
        }
        for (engine::GameObject* o : objects) o->SetActive(false);
        Frames(2);
    }
}

}  // namespace
