/*
 * Checks the numbers a recompute makes from the DB::AllyUnitVar_* inputs: base values, percentages
 * up and down, rounding, and the bounds that hold the results. Inputs and many results are
 * statics, while other results are members of the unit, so the second table pairs a setter with a
 * reader, and its loop resets, sets, recomputes and reads in that order. The later tests follow
 * the results further: into transforms, collider and rigid body, into current HP, and into the
 * damage values that a buff pass rescales from stored snapshots.
 */
#include "AllyUnitFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <functional>
#include <string>

namespace {

// One row of the default table. The reader receives the unit because some results are members,
// while rows for statics ignore it; integer results are cast to float so that one column type fits
// them all.
struct Expect {
    const char* name;
    std::function<float(const C_Battle_AllyUnit&)> read;
    float value;
};

}  // namespace

TEST_F(AllyUnitTest, DefaultRecomputeGivesTheBaseValues) {
    // Values of the unit with nothing learned, exactly as float32 and half-to-even give them.
    const Expect cases[] = {
        {"max HP", [](const AU&) { return AU::UnitApply_HpMax; }, 200.0f},
        {"critical chance", [](const AU& u) { return static_cast<float>(u.UnitApply_CriRan); }, 3.0f},
        {"critical multiplier", [](const AU& u) { return u.UnitApply_CriMultiplier; }, 2.0f},
        {"move speed", [](const AU&) { return AU::UnitApply_MoveSpeed; }, 85.0f * 0.032f},
        {"joystick speed", [](const AU&) { return V_JoyStickController::UnitAlly_MoveSpeed; }, 85.0f * 0.032f},
        {"potion regeneration (round of 7.5)", [](const AU& u) { return u.ApplyHpPotionRegenNum; }, 8.0f},
        {"regeneration per tick", [](const AU& u) { return static_cast<float>(u.ApplyHpRegenNum); }, 0.0f},
        {"magic bullet on", [](const AU& u) { return u.UnitApply_MagicBullet_P; }, 1.0f},
        {"fireball off", [](const AU& u) { return u.UnitApply_Fireball_P; }, 0.0f},
        {"magic bullet damage", [](const AU& u) { return u.UnitApply_MagicBulletDamage; }, 30.0f},
        {"fireball damage", [](const AU& u) { return u.UnitApply_FireballDamage; }, 70.0f},
        {"meteor damage", [](const AU& u) { return u.UnitApply_MeteorDamage; }, 220.0f},
        {"enforced electric damage", [](const AU&) { return AU::UnitApply_ElectricEnforceDamage; }, 390.0f},
        {"fireball area", [](const AU& u) { return u.UnitApply_FireballArea; }, 1.0f},
        {"arcane ray size", [](const AU& u) { return u.UnitApply_ArcaneRaySize; }, 55.0f * 0.01f},
        {"satellite size", [](const AU& u) { return u.UnitApply_SatelliteSize; }, 92.0f * 0.01f},
        {"magic bullet speed", [](const AU& u) { return u.UnitApply_MagicBulletMSpeed; }, 14.5f},
        {"magic bullet volley wait", [](const AU& u) { return u.UnitApply_MagicBulletASpeed; }, 0.62f},
        {"magic bullet shot wait", [](const AU& u) { return u.UnitApply_MagicBulletDSpeed; }, 0.28f},
        {"magic bullet aim", [](const AU& u) { return u.UnitApply_MagicBulletAccuracyAim; }, 10.0f},
        {"spirit attack wait", [](const AU& u) { return u.UnitApply_SpiritASpeed; }, 1.0f - 0.133f},
        {"shield invulnerability", [](const AU&) { return AU::UnitApply_ShieldDTime; }, 0.1f},
        {"incinerate reach", [](const AU& u) { return u.UnitApply_IncinerateBSpeed; }, 6.2f},
        {"HP ball threshold", [](const AU&) { return static_cast<float>(AU::ApplyHpBallCreateRan); }, 14.0f},
        {"stun seconds", [](const AU&) { return AU::ApplyStunTime; }, 0.4f},
        {"one-hit cap", [](const AU& u) { return u.ApplyOneHitDamageRatio; }, 9999999.0f},
        {"trap factor", [](const AU&) { return AU::ApplyTrapDamageRatio; }, 1.0f},
        {"magic circle period factor", [](const AU& u) { return u.UnitApply_MagicCirclePSpeedEffectNum; }, 1.0f},
        {"damage power", [](const AU& u) { return u.Cul_MagicDamagePowerRatio; }, 1.0f},
    };
    // No recompute is called first: the fixture's unit has already had one. EXPECT_FLOAT_EQ
    // tolerates 4 units in the last place, which absorbs the rounding of products such as 55 x
    // 0.01.
    for (const Expect& c : cases) EXPECT_FLOAT_EQ(c.read(*unit), c.value) << c.name;
    EXPECT_TRUE(AU::Unit_IsLive);
    EXPECT_EQ(AU::Unit_Hp, 200.0f);
}

TEST_F(AllyUnitTest, StatVariablesRoundHalfToEvenAndKeepTheirBounds) {
    // Unlike Expect, a row also carries the change to make before reading.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<float(const AU&)> read;
        float value;
    };
    // Bounds and rounding act on the scaled value: meteor damage at 1 % is 220 x 0.01 = 2.2,
    // rounded to 2, and a trap factor of 1 - 150/100 is held at 0. The satellite speed value would
    // be 0.014 but stops at 0.02; the missing 0.006, divided by 0.028, enlarges the rotation step
    // from 2.88 to about 3.5. The one-hit cap is a share of the maximum: 25 % of 200 is 50.
    const Case cases[] = {
        // 30 x 1.25 = 37.5 and 66 x 1.25 = 82.5: halves go to the even neighbour.
        {"bullet damage 37.5", [] { DB::AllyUnitVar_MagicDamageRatioU = 25.0f; }, [](const AU& u) { return u.UnitApply_MagicBulletDamage; }, 38.0f},
        {"tsunami damage 82.5", [] { DB::AllyUnitVar_MagicDamageRatioU = 25.0f; }, [](const AU& u) { return u.UnitApply_TsunamiDamage; }, 82.0f},
        // A down value of 100 or more: areas to 0, damages and sizes to 1 %.
        {"area at full down", [] { DB::AllyUnitVar_FireballAreaD = 150.0f; }, [](const AU& u) { return u.UnitApply_FireballArea; }, 0.0f},
        {"size at full down", [] { DB::AllyUnitVar_MagicBulletSizeRatioD = 150.0f; }, [](const AU& u) { return u.UnitApply_MagicBulletSize; }, 0.01f},
        {"meteor damage at full down", [] { DB::AllyUnitVar_MeteorDamageRatioD = 150.0f; }, [](const AU& u) { return u.UnitApply_MeteorDamage; }, 2.0f},
        {"zone wait never below 0.2", [] { DB::AllyUnitVar_ElectricZoneADelayRatioD = 90.0f; }, [](const AU& u) { return u.UnitApply_ElectricZoneADelay; }, 0.2f},
        {"fireball size never below 0.1", [] { DB::AllyUnitVar_FireballSizeRatioD = 99.0f; }, [](const AU& u) { return u.UnitApply_FireballSize; }, 0.1f},
        {"volley wait at most 4.5", [] { DB::AllyUnitVar_MagicBulletASpeed = 1000.0f; }, [](const AU& u) { return u.UnitApply_MagicBulletASpeed; }, 4.5f},
        {"volley wait at least 0.05", [] { DB::AllyUnitVar_MagicBulletASpeedRatioU = 5000.0f; }, [](const AU& u) { return u.UnitApply_MagicBulletASpeed; }, 0.05f},
        {"incinerate wait at most 3", [] { DB::AllyUnitVar_IncinerateASpeedRatioD = 9000.0f; }, [](const AU& u) { return u.UnitApply_IncinerateASpeed; }, 3.0f},
        {"evasion at most 85", [] { DB::AllyUnitVar_EvasionChanceRatio = 120.0f; }, [](const AU& u) { return static_cast<float>(u.UnitApply_EvasionChance); }, 85.0f},
        // A bullet count of 0 divides by zero before its bound: the wait is the no-limit bound.
        {"shot wait with no bullets", [] { DB::AllyUnitVar_MagicBulletNum = -1.0f; }, [](const AU& u) { return u.UnitApply_MagicBulletDSpeed; }, 9999999.0f},
        {"satellite speed floor", [] { DB::AllyUnitVar_SatelliteSpeedRatioU = 100.0f; }, [](const AU& u) { return u.UnitApply_SatelliteSpeed; }, 0.02f},
        {"satellite step grows", [] { DB::AllyUnitVar_SatelliteSpeedRatioU = 100.0f; }, [](const AU& u) { return u.SatelliteRotationVar; }, (1.0f + (0.02f - 0.014f) / 0.028f) * 2.88f},
        // The global freeze pair shortens the ice nova's freeze as its own pair does.
        {"freeze by the global pair", [] { DB::AllyUnitVar_FreezeTimeRatioD = 30.0f; }, [](const AU& u) { return u.UnitApply_IceNovaFreezeTime; }, 0.7f},
        {"freeze by the skill's pair", [] { DB::AllyUnitVar_IceNovaFreezeTimeRatioD = 30.0f; }, [](const AU& u) { return u.UnitApply_IceNovaFreezeTime; }, 0.7f},
        {"evolution raises max HP", [] { AU::ApplyEvolutionTime = 5; }, [](const AU&) { return AU::UnitApply_HpMax; }, 220.0f},
        {"one-hit cap of 25 %", [] { DB::AllyUnitVar_OneHitDamageRatio = 25.0f; }, [](const AU& u) { return u.ApplyOneHitDamageRatio; }, 50.0f},
        // A tornado with no lifetime: no division by zero in its growth per step.
        {"tornado growth with no lifetime", [] { DB::AllyUnitVar_TornadoTimeRatioD = 100.0f; }, [](const AU&) { return AU::UnitApply_TornadoRetainDamageRatio; }, 0.0f},
        // Counts keep the whole part of their scaled value: 1.9 is one fireball, 1.7 x 1.5 = 2.55 is two.
        {"fireball count 1.9", [] { DB::AllyUnitVar_FireballNum = 0.9f; }, [](const AU& u) { return u.UnitApply_FireballNum; }, 1.0f},
        {"fireball count 2.55", [] { DB::AllyUnitVar_FireballNum = 0.7f; DB::AllyUnitVar_FireballNumRatioU = 50.0f; }, [](const AU& u) { return u.UnitApply_FireballNum; }, 2.0f},
        {"fireball count halved to 0.5", [] { DB::AllyUnitVar_FireballNumRatioD = 50.0f; }, [](const AU& u) { return u.UnitApply_FireballNum; }, 0.0f},
        {"trap factor at -100", [] { DB::AllyUnitVar_TrapDamageRatio = -150.0f; }, [](const AU&) { return AU::ApplyTrapDamageRatio; }, 0.0f},
    };
    for (const Case& c : cases) {
        // The setters write statics that outlive a row. Without this reset, the 0.7 and the 50 %
        // up of one fireball count row would still be in force in the next, which expects the
        // count to be halved to 0.5.
        ResetRunStatics();
        c.set();
        Recompute();
        EXPECT_FLOAT_EQ(c.read(*unit), c.value) << c.name;
    }
}

TEST_F(AllyUnitTest, OutsideTheBattleStateOnlyTheDefaultsAreWritten) {
    DB::Scene_Present = "AbilityShow";
    DB::AllyUnitVar_HpMaxRatioU = 50.0f;
    DB::AllyUnitVar_Fireball_P = 1.0f;
    Recompute();
    // With 50 % up, a full pass would give 300 HP. The 200 shows that the scaling was not reached,
    // while UnitBase_HpMax below still holds its default.
    EXPECT_EQ(AU::UnitApply_HpMax, 200.0f);
    EXPECT_FALSE(unit->IsFireball_P);
    EXPECT_EQ(unit->UnitBase_HpMax, 200.0f);
}

TEST_F(AllyUnitTest, SizePickupAndPassThroughReachTheScene) {
    DB::AllyUnitVar_UnitSizeRatioU = 50.0f;
    DB::AllyUnitVar_ItemObtainAreaU = 25.0f;
    DB::AllyUnitVar_PassON = 1.0f;
    Recompute();
    EXPECT_FLOAT_EQ(unit->Transform_ObjUnitSprite->localScale().x, 1.5f);
    // The collider's width is multiplied separately from the sprite's scale: 0.21 x 1.5 = 0.315.
    EXPECT_FLOAT_EQ(parts.BoxCollider_ObjUnit->size.x, 0.21f * 1.5f);
    EXPECT_FLOAT_EQ(parts.BoxCollider_ObjUnit->size.y, 0.75f);
    EXPECT_FLOAT_EQ(unit->Transform_ObjItemObtainArea->localScale().x, 2.0f);
    // Pass-through works by zero mass and a frozen X axis, not by making the body kinematic;
    // kinematic is the state the final death leaves behind.
    EXPECT_EQ(parts.Rigidbody_ObjUnit->mass, 0.0f);
    EXPECT_TRUE(parts.Rigidbody_ObjUnit->freezePositionX);
    EXPECT_FALSE(parts.Rigidbody_ObjUnit->isKinematic);
}

TEST_F(AllyUnitTest, HpMaxUpHealsUpToTheNewMaximumOnly) {
    AU::Unit_Hp = 150.0f;
    AU::ApplyHpballUpHpMaxNum = 10;  // +5 points: maximum 210
    // The maximum has to rise before the heal is capped: 150 + 500 stops at 200 x 1.05 = 210, not
    // at the old 200.
    unit->Unit_HpMaxUp(2, 500.0f);
    EXPECT_EQ(AU::UnitApply_HpMax, 210.0f);
    EXPECT_EQ(AU::Unit_Hp, 210.0f);
}

TEST_F(AllyUnitTest, DamagePowerRescalesFromTheSnapshots) {
    DB::AllyUnitVar_MagicDamagePowerRatio = 50.0f;
    Recompute();
    // The snapshot keeps the damage from before the power factor, 30, and the live value is 30 x
    // 1.5 = 45.
    EXPECT_EQ(unit->BUnitApply_MagicBulletDamage, 30.0f);
    EXPECT_EQ(unit->UnitApply_MagicBulletDamage, 45.0f);
    // A second rescale starts from the snapshot again: no compounding.
    unit->Unit_StatBuff();
    // Scaling the live value instead would give 45 x 1.5 = 67.5 here and grow further with later
    // buff passes.
    EXPECT_EQ(unit->UnitApply_MagicBulletDamage, 45.0f);
    // 1250 x 1.5: a skill that is not switched on is rescaled too.
    EXPECT_EQ(unit->UnitApply_GhostExplosionDamage, 1875.0f);
}
