// The stat half of the recompute: every applied value derived anew from its default and the stat
// variables, in float32 and in the order written, then bounded. A value a later formula uses is
// taken before the bounds pass unless the formula says otherwise.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/state/ShieldBoard.h"
#include "game/state/Z_Database.h"
#include "game/unit/V_JoyStickController.h"

#include <cmath>

namespace {

using DB = Z_Database;
using engine::Clamp;
using engine::kNoLimit;

// Under the default rounding mode a half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives
// 4. The result stays a float.
float R(float v) { return std::nearbyint(v); }
// Stat sums can leave the int range at extreme values; converting those is undefined, so they
// are held at the largest floats that fit (and NaN counts as 0) first.
int RInt(float v) {
    // NaN is the one value that differs from itself. It is caught first because the cast below
    // needs a real number in range.
    if (!(v == v)) return 0;
    return static_cast<int>(std::nearbyint(Clamp(v, -2147483520.0f, 2147483520.0f)));
}
float Floor(float v) { return std::floor(v); }
float F(float u, float d, float lo) { return (100.0f + u) / 100.0f * Clamp((100.0f - d) / 100.0f, lo, kNoLimit); }
float Lo(float v, float lo) { return Clamp(v, lo, kNoLimit); }

// A damage of the family: the skill's pair with the magic pair added on both sides.
float Damage(float base, float up, float down, float mUp, float mDown) {
    // With base 100, ups of 30 and 20 and downs of 10 and 15, this is 100 times 1.5 times 0.75, or
    // 112.5, rounded to the even 112. Summed downs of 100 or more still leave one percent of the
    // damage.
    return R(base * (100.0f + up + mUp) / 100.0f * Clamp((100.0f - (down + mDown)) / 100.0f, 0.01f, kNoLimit));
}
// A count scaled by its pair: the down factor first, as the formula is written.
float ScaledCount(float base, float num, float up, float down) {
    // Base 3 plus 1, up 50 and down 10 give 3.6 and then 5.4, floored to 5. The order of the
    // operations matters: a different float rounding just under a whole number would cost one full
    // count.
    return Floor(Clamp((100.0f - down) / 100.0f, 0.01f, kNoLimit) * (base + num) * (100.0f + up) / 100.0f);
}
// Sizes and areas are kept in hundredths and rounded there.
float Size(float base, float up, float down, float lo, float area) { return R(base * F(up, down, lo) * area) * 0.01f; }
// Base 50, up 20 and down 10 give 5 times 1.2 times 0.9, or 5.4. A down of 100 gives 0 here;
// BoundSkillValues lifts it to its minimum.
float TravelSpeed(float base, float up, float down) {
    return base * 0.1f * (100.0f + up) / 100.0f * Clamp((100.0f - down) / 100.0f, 0.0f, kNoLimit);
}
// pd and pu are ready factors, not percents, while pn counts in hundredths. With cool 0.8, pd 0.9,
// pu 1, base 2 and pn -50 the period is 0.72 times 1.5, or 1.08.
float Period(float cool, float pd, float pu, float base, float pn) { return cool * pd * pu * (base + pn * 0.01f); }
// The flat bonus tn joins the base before the factors, so it is scaled as well. With dur 1.2, base
// 5, tn 100, tu 50 and td 25 the result is 1.2 times 0.75 times 6 times 1.5, or 8.1.
float Lifetime(float dur, float base, float tn, float tu, float td) {
    return dur * Clamp((100.0f - td) / 100.0f, 0.0f, kNoLimit) * (base + tn * 0.01f) * (100.0f + tu) / 100.0f;
}

// Percent points added to the HP up-value by evolution steps and HP balls.
float HpBonusE() {
    // The two parts are capped separately: evolution gives 2 points a step and is full after 15
    // steps, HP balls give 0.5 each and are full after 80. Together they add at most 70 points.
    float e = 0.0f;
    if (C_Battle_AllyUnit::ApplyEvolutionTime >= 1)
        e = Clamp(2.0f * static_cast<float>(C_Battle_AllyUnit::ApplyEvolutionTime), 0.0f, 30.0f);
    if (C_Battle_AllyUnit::ApplyHpballUpHpMaxNum > 0)
        e += Clamp(0.5f * static_cast<float>(C_Battle_AllyUnit::ApplyHpballUpHpMaxNum), 0.0f, 40.0f);
    return e;
}

// Shared by the full recompute and Unit_HpMaxUp, so both reach the same maximum from the same
// inputs. Base 1000 with an up-value of 20, e 10 and a down-value of 50 gives 650. A down-value of
// 100 gives 0.
float HpMaxFormula(float base, float e) {
    return R(base * (100.0f + DB::AllyUnitVar_HpMaxRatioU + e) / 100.0f *
             Clamp((100.0f - DB::AllyUnitVar_HpMaxRatioD) / 100.0f, 0.0f, kNoLimit));
}

// A ratio of 0 or less means no cap at all. Otherwise the cap is a percent of maximum HP, as 30
// percent of 650 is 195, and it is at least 1 even when the maximum is 0.
float OneHitCap(float hpMax) {
    if (DB::AllyUnitVar_OneHitDamageRatio > 0.0f)
        return static_cast<float>(RInt(Clamp(hpMax * DB::AllyUnitVar_OneHitDamageRatio * 0.01f, 1.0f, kNoLimit)));
    return kNoLimit;
}

// In-place form of Lo, used by the bounds pass directly and through lists of pointers.
void Bound(float& v, float lo) { v = Clamp(v, lo, kNoLimit); }

}  // namespace

// Five counts are bounded as floats and only then turned into ints, so their unrounded values
// wait here for the bounds pass.
struct C_Battle_AllyUnit::HeldCounts {
    // Filled by DeriveCounts and read by BoundTotals within one recompute, so no value is carried
    // over into the next.
    float arcaneRayNum = 0.0f, electricNumMax = 0.0f, electricAttackNum = 0.0f, electricNumMin = 0.0f,
          manaBallCreateNum = 0.0f;
};

// The recompute in its steps, in the order the values depend on one another.
void C_Battle_AllyUnit::DeriveAppliedValues() {
    // The magic pair is stored before anything else because DeriveSwitchesAndDamages reads these
    // two members for each skill damage.
    MDmgU = DB::AllyUnitVar_MagicDamageRatioU;
    MDmgD = DB::AllyUnitVar_MagicDamageRatioD;
    const float E = HpBonusE();
    const float Level = static_cast<float>(DB::AllyUnitGlobal_Level);
    // Percent points earned by level: a ratio of 50 at level 10 gives 5. They go into the magic
    // bullet's damage and its attack speed.
    const float L = DB::AllyUnitVar_MagicBulletLvUpRatio * 0.01f * Level;
    // Has to run before the next three lines, which read the factors it has just computed and
    // bounded to at least 0.01.
    DeriveGeneralValues(E, Level);
    const float Cool = UnitApply_MagicCooltimeRatio;
    const float Area = UnitApply_MagicAreaRatio;
    const float Dur = UnitApply_MagicDurationRatio;
    DeriveSwitchesAndDamages(L);
    const HeldCounts held = DeriveCounts();
    DeriveSizesAndTimings(Area, Cool, Dur);
    // Needs results of the steps above: the maximum HP, the magic bullet count and the tornado
    // lifetime. All three are still unbounded at this point, so moving the bounds pass up would
    // change the results at extreme values.
    DeriveOwnFormulas(L);
    // The totals go first because BoundSkillValues works out the magic bullet's aim spread from
    // the shot count that is bounded here.
    BoundTotals(held);
    BoundSkillValues();
    // Runs after both bounds steps, so regeneration uses a maximum HP that is not negative and
    // each skill's critical chance builds on the bounded general one.
    DeriveRegenAndCriticals();
    ApplyBodyEffects();
}

void C_Battle_AllyUnit::DeriveGeneralValues(float E, float Level) {
    // General values; the three magic factors are bounded at once because everything uses them.
    UnitApply_ShootingRange = 17.0f;
    UnitApply_ShootingRange_Spirit = 17.0f;
    // Rounded to whole percent points; Unit_StatBuff later turns 20 into the starting factor 1.2.
    UnitApply_MagicDamagePowerRatio = static_cast<float>(RInt(UnitBase_MagicDamagePowerRatio + DB::AllyUnitVar_MagicDamagePowerRatio));
    // These two variables are factors multiplied together, unlike the percent pairs of the two
    // lines below. Factors of 0.1 and 0.05 would give 0.005, which is held at 0.01.
    UnitApply_MagicCooltimeRatio = Lo(DB::AllyUnitVar_MagicPSpeedRatioU * DB::AllyUnitVar_MagicPSpeedRatioD, 0.01f);
    UnitApply_MagicAreaRatio = Lo(F(DB::AllyUnitVar_MagicAreaRatioU, DB::AllyUnitVar_MagicAreaRatioD, 0.0f), 0.01f);
    UnitApply_MagicDurationRatio = Lo(F(DB::AllyUnitVar_MagicDurationRatioU, DB::AllyUnitVar_MagicDurationRatioD, 0.0f), 0.01f);
    UnitApply_CriRan = RInt(DB::AllyUnitVar_CriRan + static_cast<float>(UnitBase_CriRan));
    // Both parts are percents, so 150 and 50 add up to a multiplier of 2.0.
    UnitApply_CriMultiplier = (UnitBase_CriMultiplier + DB::AllyUnitVar_CriMultiplierRatio) * 0.01f;
    UnitApply_HpMax = HpMaxFormula(UnitBase_HpMax, E);
    // A product of factors where a value under 1 reduces the damage taken. Unit_Damage treats
    // results above and below 1 differently.
    UnitApply_HitDamageRatio = UnitBase_HitDamageRatio * DB::AllyUnitVar_HitDamageRatioU * DB::AllyUnitVar_HitDamageRatioD;
    // Counted in ten-thousandths of maximum HP, and it may be negative.
    UnitApply_HpRegenRate = R(UnitBase_HpRegenRate + DB::AllyUnitVar_HpRegenRateNum);
    UnitApply_EvasionChance = RInt(UnitBase_EvasionChance + DB::AllyUnitVar_EvasionChanceRatio);
    // Rounding comes before the scale to world speed. Base 100, up 25 and down 10 make 112.5,
    // rounded to 112, and then 3.584.
    UnitApply_MoveSpeed = R(UnitBase_MoveSpeed * F(DB::AllyUnitVar_MoveSpeedRatioU, DB::AllyUnitVar_MoveSpeedRatioD, 0.0f)) * 0.032f;
    UnitApply_UnitSize = R(UnitBase_UnitSize * F(DB::AllyUnitVar_UnitSizeRatioU, DB::AllyUnitVar_UnitSizeRatioD, 0.0f)) * 0.01f;
    UnitApply_Vision = UnitBase_Vision * F(DB::AllyUnitVar_VisionRatioU, DB::AllyUnitVar_VisionRatioD, 0.0f);
    // The up and down values are plain points here, not percents of the base: base 0, up 30 and
    // down 5 give 100, which ApplyBodyEffects turns into a scale of 2.0.
    UnitApply_ItemObtainArea = R(UnitBase_ItemObtainArea + (DB::AllyUnitVar_ItemObtainAreaU - DB::AllyUnitVar_ItemObtainAreaD) * 4.0f);
    // Several sources still count as one. ApplyBodyEffects compares with exactly 1, so a partial
    // sum does not switch the effect on.
    UnitApply_PassON = Clamp(UnitBase_PassON + DB::AllyUnitVar_PassON, 0.0f, 1.0f);
    UnitApply_TranscendenceON = Clamp(UnitBase_TranscendenceON + DB::AllyUnitVar_TranscendenceON, 0.0f, 1.0f);

    // Battle values without defaults.
    ApplyEnemyHpRatio = (DB::AllyUnitVar_EnemyHpRatio + 100.0f) * 0.01f;
    ApplyEnemyMoveSpeedRatio = (DB::AllyUnitVar_EnemyMoveSpeedRatio + 100.0f) * 0.01f;
    // Kept in hundredths of a second in the table: 250 becomes 2.5. Unit_Damage opens the bomb
    // window only for a value above 0.
    ApplyBombDivineTime = DB::AllyUnitVar_BombDivineTime * 0.01f;
    ApplyMpRegenRate = DB::AllyUnitGlobal_ManaCost * DB::AllyUnitVar_MpRegenRateNum * 0.0001f;
    ApplySatanCondition = DB::AllyUnitVar_SatanCondition;
    // This cooldown is rounded to a whole number, so 250 becomes 2, whereas the ones below keep
    // their fractions.
    ApplyDeathBellCooldown = Clamp(RInt(DB::AllyUnitVar_DeathBellCooldown * 0.01f), 0, 9999999);
    ApplyPandoraCooldown = Clamp(DB::AllyUnitVar_PandoraCooldown * 0.01f, 0.0f, kNoLimit);
    ApplySpringCooldown = Clamp(DB::AllyUnitVar_SpringCooldown * 0.01f, 0.0f, kNoLimit);
    ApplyPhantomCooldown = Clamp(DB::AllyUnitVar_PhantomCooldown * 0.01f, 0.0f, kNoLimit);
    ApplyEnchantressCooldown = Clamp(DB::AllyUnitVar_EnchantressCooldown * 0.01f, 0.0f, kNoLimit);
    // Unit_StatBar starts the potion only when this is above 0, so a missing or negative value
    // leaves it off.
    ApplyHpPotionCooldown = Clamp(DB::AllyUnitVar_HpPotionCooldown * 0.01f, 0.0f, kNoLimit);
    ApplyDeathsScytheCooldown = Clamp(DB::AllyUnitVar_DeathsScytheCooldown * 0.01f, 0.0f, kNoLimit);
    ApplyFairyWandCooldown = Clamp(DB::AllyUnitVar_FairyWandCooldown * 0.01f, 0.0f, kNoLimit);
    ApplyGravityOrbCooldown = Clamp(DB::AllyUnitVar_GravityOrbCooldown * 0.01f, 0.0f, kNoLimit);
    ApplyGaebolgCooldown = Clamp(DB::AllyUnitVar_GaebolgCooldown * 0.01f, 0.0f, kNoLimit);
    // A ratio of 0 gives 4 plus 10, or 14, and a ratio of 50 gives 19. The 4 is outside the
    // scaling, so a ratio of -100 still leaves 4.
    ApplyHpBallCreateRan =
        static_cast<int>(Floor(Clamp(4.0f + (DB::AllyUnitVar_HpBallCreateRanRatio + 100.0f) * 10.0f * 0.01f, 0.0f, kNoLimit)));
    ApplyBombDamageRatio = Clamp((DB::AllyUnitVar_SuicideBombDamageRatio + 100.0f) * 0.01f, 0.0f, kNoLimit);
    // Taken from the maximum HP computed above, so it must follow it; Unit_HpMaxUp repeats this
    // step whenever the maximum changes.
    ApplyOneHitDamageRatio = OneHitCap(UnitApply_HpMax);
    ApplyFreezeTime = (100.0f + DB::AllyUnitVar_FreezeTimeRatioU) * 0.01f *
                      Clamp((100.0f - DB::AllyUnitVar_FreezeTimeRatioD) * 0.01f, 0.0f, kNoLimit);
    // 0.4 is the stun time with no modifiers. With an up of 50 and a down of 50 it becomes 0.5
    // times 1.5 times 0.4, or 0.3.
    ApplyStunTime = Clamp((100.0f - DB::AllyUnitVar_StunTimeRatioD) * 0.01f, 0.0f, kNoLimit) *
                    (DB::AllyUnitVar_StunTimeRatioU + 100.0f) * 0.01f * 0.4f;
    ApplyDeathdoorEnemyKillHpRatio = DB::AllyUnitVar_DeathdoorEnemyKillHpRatio * 0.01f;
    // At -100 the ratio is 0, and OnContactStay then stops calling the traps at all. Any other
    // value scales a type 2 hurt in Unit_Damage.
    ApplyTrapDamageRatio = Clamp((DB::AllyUnitVar_TrapDamageRatio + 100.0f) * 0.01f, 0.0f, kNoLimit);
    ApplyHpballExcessRatio = Clamp(DB::AllyUnitVar_HpballExcessRatio * 0.01f, 0.0f, kNoLimit);
    // The bonus grows with level: a ratio of 10 at level 5 adds 50 percent, so 9000. The area
    // below takes only 0.15 of that growth and comes to 1.075.
    ApplyLevelUpExplosion_Damage = (100.0f + DB::AllyUnitVar_LvUpExplosionRatio * Level) * 0.01f * 6000.0f;
    ApplyLevelUpExplosion_Area = (100.0f + DB::AllyUnitVar_LvUpExplosionRatio * 0.15f * Level) * 0.01f;
    ApplyArtifactReinforceRanNum = RInt(DB::AllyUnitVar_ArtifactReinforceRanNum);
    ApplyHpAlmostDamageUpRatio = Clamp(1.0f + DB::AllyUnitVar_HpAlmostDamageUpRatio * 0.01f, 0.0f, kNoLimit);
    // Percent points added in Unit_StatBuff while the unit is invulnerable; a negative value
    // lowers the damage instead.
    ApplyDivineDamagePowerRatio = Clamp(DB::AllyUnitVar_DivineDamagePowerRatio, -kNoLimit, kNoLimit);
    ApplyCriTriggerHitNum = Clamp(RInt(DB::AllyUnitVar_CriTriggerHitNum), 0, 9999999);
    ApplyHpBallBomb_Damage = 1250.0f;
    ApplyGaebolg_Damage = 3000.0f;
    // Seconds that Unit_DamageDivineCooldown waits before a hit can open the window again.
    ApplyDamageDivineCooldown = 45.0f;
    ApplyHpBallDivineTime = Clamp(DB::AllyUnitVar_HpBallDivineTime * 0.01f, 0.0f, kNoLimit);
    // Counted in ten-thousandths, unlike its neighbours: 500 gives a factor of 1.05.
    ApplyHydraHpRatio = Clamp(1.0f + DB::AllyUnitVar_HydraHpRatio * 0.0001f, 0.0f, kNoLimit);
    ApplySecSumHitDamageRatio = Clamp(DB::AllyUnitVar_SecSumHitDamageRatio * 0.01f, -kNoLimit, kNoLimit);
    // Hundredths of a second again; at 0 Unit_Damage skips the window and the hit lands normally.
    ApplyDamageDivineTime = Clamp(DB::AllyUnitVar_DamageDivineTimeNum * 0.01f, 0.0f, kNoLimit);
}

void C_Battle_AllyUnit::DeriveSwitchesAndDamages(float L) {
    // Skill switches.
    auto sw = [](float base, float v) { return Clamp(base + v, 0.0f, 1.0f); };
    // The base and the stat variable are summed and held to 0..1, so a skill granted twice is
    // still 1, and a variable of -1 takes away a base of 1.
    UnitApply_MagicBullet_P = sw(UnitBase_MagicBullet_P, DB::AllyUnitVar_MagicBullet_P);
    UnitApply_FireBullet_P = sw(UnitBase_FireBullet_P, DB::AllyUnitVar_FireBullet_P);
    UnitApply_Fireball_P = sw(UnitBase_Fireball_P, DB::AllyUnitVar_Fireball_P);
    UnitApply_Thunder_P = sw(UnitBase_Thunder_P, DB::AllyUnitVar_Thunder_P);
    UnitApply_Shield_P = sw(UnitBase_Shield_P, DB::AllyUnitVar_Shield_P);
    UnitApply_Tsunami_P = sw(UnitBase_Tsunami_P, DB::AllyUnitVar_Tsunami_P);
    UnitApply_Spirit_P = sw(UnitBase_Spirit_P, DB::AllyUnitVar_Spirit_P);
    UnitApply_ElectricZone_P = sw(UnitBase_ElectricZone_P, DB::AllyUnitVar_ElectricZone_P);
    UnitApply_Satellite_P = sw(UnitBase_Satellite_P, DB::AllyUnitVar_Satellite_P);
    UnitApply_Meteor_P = sw(UnitBase_Meteor_P, DB::AllyUnitVar_Meteor_P);
    UnitApply_Ghost_P = sw(UnitBase_Ghost_P, DB::AllyUnitVar_Ghost_P);
    UnitApply_IceNova_P = sw(UnitBase_IceNova_P, DB::AllyUnitVar_IceNova_P);
    UnitApply_Tornado_P = sw(UnitBase_Tornado_P, DB::AllyUnitVar_Tornado_P);
    UnitApply_Electric_P = sw(UnitBase_Electric_P, DB::AllyUnitVar_Electric_P);
    UnitApply_Armageddon_P = sw(UnitBase_Armageddon_P, DB::AllyUnitVar_Armageddon_P);
    UnitApply_Incinerate_P = sw(UnitBase_Incinerate_P, DB::AllyUnitVar_Incinerate_P);
    UnitApply_EnergyBullet_P = sw(UnitBase_EnergyBullet_P, DB::AllyUnitVar_EnergyBullet_P);
    UnitApply_Blizzard_P = sw(UnitBase_Blizzard_P, DB::AllyUnitVar_Blizzard_P);
    UnitApply_ArcaneRay_P = sw(UnitBase_ArcaneRay_P, DB::AllyUnitVar_ArcaneRay_P);
    UnitApply_MagicCircle_P = sw(UnitBase_MagicCircle_P, DB::AllyUnitVar_MagicCircle_P);
    UnitApply_LavaField_P = sw(UnitBase_LavaField_P, DB::AllyUnitVar_LavaField_P);

    // Damages.
    UnitApply_MagicBulletDamage =
        R(UnitBase_MagicBulletDamage * (100.0f + DB::AllyUnitVar_MagicBulletDamageRatioU + L + MDmgU) / 100.0f *
          Clamp((100.0f - (DB::AllyUnitVar_MagicBulletDamageRatioD + MDmgD)) / 100.0f, 0.01f, kNoLimit));
    // From here on the shared formula applies. The magic bullet's written-out version differs in
    // one term: its up side also takes the level bonus L.
    UnitApply_FireballDamage = Damage(UnitBase_FireballDamage, DB::AllyUnitVar_FireballDamageRatioU, DB::AllyUnitVar_FireballDamageRatioD, MDmgU, MDmgD);
    UnitApply_ThunderDamage = Damage(UnitBase_ThunderDamage, DB::AllyUnitVar_ThunderDamageRatioU, DB::AllyUnitVar_ThunderDamageRatioD, MDmgU, MDmgD);
    UnitApply_TsunamiDamage = Damage(UnitBase_TsunamiDamage, DB::AllyUnitVar_TsunamiDamageRatioU, DB::AllyUnitVar_TsunamiDamageRatioD, MDmgU, MDmgD);
    UnitApply_SpiritDamage = Damage(UnitBase_SpiritDamage, DB::AllyUnitVar_SpiritDamageRatioU, DB::AllyUnitVar_SpiritDamageRatioD, MDmgU, MDmgD);
    UnitApply_ElectricZoneDamage = Damage(UnitBase_ElectricZoneDamage, DB::AllyUnitVar_ElectricZoneDamageRatioU, DB::AllyUnitVar_ElectricZoneDamageRatioD, MDmgU, MDmgD);
    UnitApply_SatelliteDamage = Damage(UnitBase_SatelliteDamage, DB::AllyUnitVar_SatelliteDamageRatioU, DB::AllyUnitVar_SatelliteDamageRatioD, MDmgU, MDmgD);
    UnitApply_MeteorDamage = Damage(UnitBase_MeteorDamage, DB::AllyUnitVar_MeteorDamageRatioU, DB::AllyUnitVar_MeteorDamageRatioD, MDmgU, MDmgD);
    UnitApply_IceNovaDamage = Damage(UnitBase_IceNovaDamage, DB::AllyUnitVar_IceNovaDamageRatioU, DB::AllyUnitVar_IceNovaDamageRatioD, MDmgU, MDmgD);
    UnitApply_TornadoDamage = Damage(UnitBase_TornadoDamage, DB::AllyUnitVar_TornadoDamageRatioU, DB::AllyUnitVar_TornadoDamageRatioD, MDmgU, MDmgD);
    UnitApply_ElectricDamage = Damage(UnitBase_ElectricDamage, DB::AllyUnitVar_ElectricDamageRatioU, DB::AllyUnitVar_ElectricDamageRatioD, MDmgU, MDmgD);
    UnitApply_ElectricEnforceDamage =
        R(UnitBase_ElectricDamage * (100.0f + DB::AllyUnitVar_ElectricDamageRatioU + MDmgU + 500.0f) / 100.0f *
          Clamp((100.0f - (DB::AllyUnitVar_ElectricDamageRatioD + MDmgD)) / 100.0f, 0.01f, kNoLimit));
    // The electric damage above it is built from the plain electric base with 500 more up points.
    // These are added to the other ups, not multiplied: with no modifiers it is 6 times the base,
    // and with an up of 100 it is 7 times against the normal 2.
    UnitApply_IncinerateDamage = Damage(UnitBase_IncinerateDamage, DB::AllyUnitVar_IncinerateDamageRatioU, DB::AllyUnitVar_IncinerateDamageRatioD, MDmgU, MDmgD);
    UnitApply_EnergyBulletDamage = Damage(UnitBase_EnergyBulletDamage, DB::AllyUnitVar_EnergyBulletDamageRatioU, DB::AllyUnitVar_EnergyBulletDamageRatioD, MDmgU, MDmgD);
    UnitApply_BlizzardDamage = Damage(UnitBase_BlizzardDamage, DB::AllyUnitVar_BlizzardDamageRatioU, DB::AllyUnitVar_BlizzardDamageRatioD, MDmgU, MDmgD);
    UnitApply_ArcaneRayDamage = Damage(UnitBase_ArcaneRayDamage, DB::AllyUnitVar_ArcaneRayDamageRatioU, DB::AllyUnitVar_ArcaneRayDamageRatioD, MDmgU, MDmgD);
    UnitApply_LavaFieldDamage = Damage(UnitBase_LavaFieldDamage, DB::AllyUnitVar_LavaFieldDamageRatioU, DB::AllyUnitVar_LavaFieldDamageRatioD, MDmgU, MDmgD);
    // Takes neither the magic pair nor a base value here; Unit_StatBuff scales the ghost explosion
    // later through its own stored starting value.
    UnitApply_GhostExplosionDamage = 1250.0f;
    UnitApply_DetonateDeadDamageRatioNum = 0.75f;
}

C_Battle_AllyUnit::HeldCounts C_Battle_AllyUnit::DeriveCounts() {
    HeldCounts held;
    // Counts.
    UnitApply_FireballNum = ScaledCount(UnitBase_FireballNum, DB::AllyUnitVar_FireballNum, DB::AllyUnitVar_FireballNumRatioU, DB::AllyUnitVar_FireballNumRatioD);
    UnitApply_ThunderNum = ScaledCount(UnitBase_ThunderNum, DB::AllyUnitVar_ThunderNum, DB::AllyUnitVar_ThunderNumRatioU, DB::AllyUnitVar_ThunderNumRatioD);
    UnitApply_TsunamiNum = ScaledCount(UnitBase_TsunamiNum, DB::AllyUnitVar_TsunamiNum, DB::AllyUnitVar_TsunamiNumRatioU, DB::AllyUnitVar_TsunamiNumRatioD);
    UnitApply_IncinerateFireNum = ScaledCount(UnitBase_IncinerateFireNum, DB::AllyUnitVar_IncinerateFireNum, DB::AllyUnitVar_IncinerateFireNumRatioU, DB::AllyUnitVar_IncinerateFireNumRatioD);
    UnitApply_EnergyBulletFireNum = ScaledCount(UnitBase_EnergyBulletFireNum, DB::AllyUnitVar_EnergyBulletFireNum, DB::AllyUnitVar_EnergyBulletFireNumRatioU, DB::AllyUnitVar_EnergyBulletFireNumRatioD);
    UnitApply_BlizzardNum = ScaledCount(UnitBase_BlizzardNum, DB::AllyUnitVar_BlizzardNum, DB::AllyUnitVar_BlizzardNumRatioU, DB::AllyUnitVar_BlizzardNumRatioD);
    // Left in float form, because a negative or huge total has to be bounded before it can become
    // an int.
    held.arcaneRayNum = ScaledCount(static_cast<float>(UnitBase_ArcaneRayNum), DB::AllyUnitVar_ArcaneRayNum, DB::AllyUnitVar_ArcaneRayNumRatioU, DB::AllyUnitVar_ArcaneRayNumRatioD);
    // The percent pair acts on the maximum alone; the minimum further down takes only a flat
    // bonus, so a large down-value lowers the maximum without moving the minimum.
    held.electricNumMax = ScaledCount(static_cast<float>(UnitBase_ElectricNumMax), DB::AllyUnitVar_ElectricNumMax, DB::AllyUnitVar_ElectricNumRatioU, DB::AllyUnitVar_ElectricNumRatioD);
    // Flat sums with no percent pair, rounded to the nearest whole number. This count may be 0 or
    // less here and DeriveOwnFormulas divides by it in that state.
    UnitApply_MagicBulletNum = R(UnitBase_MagicBulletNum + DB::AllyUnitVar_MagicBulletNum);
    UnitApply_MagicBulletShotNum = R(UnitBase_MagicBulletShotNum + DB::AllyUnitVar_MagicBulletShotNum);
    UnitApply_MagicBulletPierceNum = R(UnitBase_MagicBulletPierceNum + DB::AllyUnitVar_MagicBulletPierceNum);
    UnitApply_MagicBulletAdditionalFireRan = R(UnitBase_MagicBulletAdditionalFireRan + DB::AllyUnitVar_MagicBulletAdditionalFireRan);
    UnitApply_FireballPierceNum = R(UnitBase_FireballPierceNum + DB::AllyUnitVar_FireballPierceNum);
    UnitApply_FireballSubNum = R(UnitBase_FireballSubNum + DB::AllyUnitVar_FireballSubNum);
    UnitApply_SpiritNum = R(UnitBase_SpiritNum + DB::AllyUnitVar_SpiritNum);
    UnitApply_SpiritAdditionalFireRan = R(UnitBase_SpiritAdditionalFireRan + DB::AllyUnitVar_SpiritAdditionalFireRan);
    UnitApply_SatelliteNum = R(UnitBase_SatelliteNum + DB::AllyUnitVar_SatelliteNum);
    UnitApply_MeteorAddCastRan = R(UnitBase_MeteorAddCastRan + DB::AllyUnitVar_MeteorAddCastRan);
    UnitApply_TornadoAddCastRan = R(UnitBase_TornadoAddCastRan + DB::AllyUnitVar_TornadoAddCastRan);
    // These counts are floored rather than rounded: a total of 2.7 gives 2 here but would give 3
    // with the lines above.
    UnitApply_MeteorNum = Floor(UnitBase_MeteorNum + DB::AllyUnitVar_MeteorNum);
    UnitApply_TornadoNum = Floor(UnitBase_TornadoNum + DB::AllyUnitVar_TornadoNum);
    UnitApply_LavaFieldNum = Floor(UnitBase_LavaFieldNum + DB::AllyUnitVar_LavaFieldNum);
    held.electricAttackNum = Floor(static_cast<float>(UnitBase_ElectricAttackNum) + DB::AllyUnitVar_ElectricAttackNum);
    held.electricNumMin = Floor(static_cast<float>(UnitBase_ElectricNumMin) + DB::AllyUnitVar_ElectricNumMin);
    held.manaBallCreateNum = Floor(static_cast<float>(UnitBase_MagicCircleManaBallCreateNum) + DB::AllyUnitVar_MagicCircleManaBallCreateNum);
    // A whole number kept in a float field. Going through RInt also turns a NaN total into 0.
    UnitApply_MagicBulletRandomRan = static_cast<float>(RInt(UnitBase_MagicBulletRandomRan + DB::AllyUnitVar_MagicBulletRandomRatio));
    UnitApply_MagicBulletTargetNum = static_cast<float>(RInt(UnitBase_MagicBulletTargetNum + DB::AllyUnitVar_MagicBulletTargetNum));
    // May still be negative here, or smaller than the product count below; BoundTotals settles
    // both.
    UnitApply_ShieldMaxNum = RInt(static_cast<float>(UnitBase_ShieldMaxNum) + DB::AllyUnitVar_ShieldMaxNum);
    UnitApply_ShieldProductNum = RInt(static_cast<float>(UnitBase_ShieldProductNum) + DB::AllyUnitVar_ShieldProductNum);
    UnitApply_EnergyBulletSplitRan = RInt(UnitBase_EnergyBulletSplitRan + DB::AllyUnitVar_EnergyBulletSplitRan);
    UnitApply_ArcaneRayPSpeedResetRan = static_cast<float>(RInt(UnitBase_ArcaneRayPSpeedResetRan + DB::AllyUnitVar_ArcaneRayPSpeedResetRan));
    UnitApply_ArcaneRayTimePowerRan = static_cast<float>(RInt(UnitBase_ArcaneRayTimePowerRan + DB::AllyUnitVar_ArcaneRayTimePowerRan));
    // From here the values come from the stat variables alone, so they are 0 until something
    // grants them.
    UnitApply_FireballCastPowerNum = RInt(DB::AllyUnitVar_FireballCastPowerNum);
    UnitApply_ThunderDoubleCastNum = RInt(DB::AllyUnitVar_ThunderDoubleCastNum);
    UnitApply_TsunamiSprayPowerNum = RInt(DB::AllyUnitVar_TsunamiSprayPowerNum);
    UnitApply_TsunamiCastPowerNum = RInt(DB::AllyUnitVar_TsunamiCastPowerNum);
    UnitApply_MeteorCastPowerNum = RInt(DB::AllyUnitVar_MeteorCastPowerNum);
    UnitApply_TornadoCastPowerNum = RInt(DB::AllyUnitVar_TornadoCastPowerNum);
    UnitApply_GhostDestroyRan = RInt(DB::AllyUnitVar_GhostDestroyRan);
    UnitApply_IncinerateSpreadPowerLvNum = RInt(DB::AllyUnitVar_IncinerateSpreadPowerLvNum);
    UnitApply_DetonateDeadRan = RInt(DB::AllyUnitVar_DetonateDeadRan);
    UnitApply_SatelliteDamageCriRanSumNum = RInt(DB::AllyUnitVar_SatelliteDamageCriRanSumNum);
    UnitApply_EnergyBulletPowerRan = RInt(DB::AllyUnitVar_EnergyBulletPowerRan);
    UnitApply_MagicCircleCastPossibleValue = static_cast<float>(RInt(DB::AllyUnitVar_MagicCircleCastPossibleValue));
    return held;
}

void C_Battle_AllyUnit::DeriveSizesAndTimings(float Area, float Cool, float Dur) {
    // Sizes and areas.
    UnitApply_FireBulletArea = Size(UnitBase_FireBulletArea, DB::AllyUnitVar_FireBulletAreaU, DB::AllyUnitVar_FireBulletAreaD, 0.0f, Area);
    // With base 100, an up of 20, no down and an area factor of 1.5 the result is 180 hundredths,
    // or 1.8. The general magic area factor enters through the last argument.
    UnitApply_FireballArea = Size(UnitBase_FireballArea, DB::AllyUnitVar_FireballAreaU, DB::AllyUnitVar_FireballAreaD, 0.0f, Area);
    UnitApply_ThunderArea = Size(UnitBase_ThunderArea, DB::AllyUnitVar_ThunderAreaU, DB::AllyUnitVar_ThunderAreaD, 0.0f, Area);
    UnitApply_MeteorArea = Size(UnitBase_MeteorArea, DB::AllyUnitVar_MeteorAreaU, DB::AllyUnitVar_MeteorAreaD, 0.0f, Area);
    UnitApply_IceNovaArea = Size(UnitBase_IceNovaArea, DB::AllyUnitVar_IceNovaAreaU, DB::AllyUnitVar_IceNovaAreaD, 0.0f, Area);
    UnitApply_BlizzardArea = Size(UnitBase_BlizzardArea, DB::AllyUnitVar_BlizzardAreaU, DB::AllyUnitVar_BlizzardAreaD, 0.0f, Area);
    // An area argument of 1 keeps the general magic area factor out of these sizes. The lower
    // limit of 0.01 leaves a sliver of size even at a down of 100.
    UnitApply_MagicBulletSize = Size(UnitBase_MagicBulletSize, DB::AllyUnitVar_MagicBulletSizeRatioU, DB::AllyUnitVar_MagicBulletSizeRatioD, 0.01f, 1.0f);
    UnitApply_FireballSize = Size(UnitBase_FireballSize, DB::AllyUnitVar_FireballSizeRatioU, DB::AllyUnitVar_FireballSizeRatioD, 0.01f, 1.0f);
    UnitApply_TsunamiSize = Size(UnitBase_TsunamiSize, DB::AllyUnitVar_TsunamiSizeRatioU, DB::AllyUnitVar_TsunamiSizeRatioD, 0.01f, 1.0f);
    UnitApply_SpiritBulletSize = Size(UnitBase_SpiritBulletSize, DB::AllyUnitVar_SpiritBulletSizeRatioU, DB::AllyUnitVar_SpiritBulletSizeRatioD, 0.01f, 1.0f);
    UnitApply_EnergyBulletSize = Size(UnitBase_EnergyBulletSize, DB::AllyUnitVar_EnergyBulletSizeRatioU, DB::AllyUnitVar_EnergyBulletSizeRatioD, 0.01f, 1.0f);
    UnitApply_TornadoSize = Size(UnitBase_TornadoSize, DB::AllyUnitVar_TornadoSizeU, DB::AllyUnitVar_TornadoSizeD, 0.01f, 1.0f);
    UnitApply_ElectricSize = Size(UnitBase_ElectricSize, DB::AllyUnitVar_ElectricSizeU, DB::AllyUnitVar_ElectricSizeD, 0.01f, 1.0f);
    UnitApply_IncinerateSize = Size(UnitBase_IncinerateSize, DB::AllyUnitVar_IncinerateSizeU, DB::AllyUnitVar_IncinerateSizeD, 0.01f, 1.0f);
    UnitApply_ArcaneRaySize = Size(UnitBase_ArcaneRaySize, DB::AllyUnitVar_ArcaneRaySizeU, DB::AllyUnitVar_ArcaneRaySizeD, 0.01f, 1.0f);
    UnitApply_LavaFieldSize = Size(UnitBase_LavaFieldSize, DB::AllyUnitVar_LavaFieldSizeU, DB::AllyUnitVar_LavaFieldSizeD, 0.01f, 1.0f);
    // With a limit of 0 instead of 0.01, a down of 100 shrinks the satellite to nothing.
    UnitApply_SatelliteSize = Size(UnitBase_SatelliteSize, DB::AllyUnitVar_SatelliteSizeU, DB::AllyUnitVar_SatelliteSizeD, 0.0f, 1.0f);
    // Not a size, but it uses the same formula and the same rounding to hundredths.
    UnitApply_TsunamiFlowSpeed = Size(UnitBase_TsunamiFlowSpeed, DB::AllyUnitVar_TsunamiFlowSpeedRatioU, DB::AllyUnitVar_TsunamiFlowSpeedRatioD, 0.0f, 1.0f);
    // The up and down values are added and subtracted as points: 100 plus 30 minus 10 gives 1.2.
    // The magic area factor has no part in it.
    UnitApply_ElectricZoneArea = R(UnitBase_ElectricZoneArea + DB::AllyUnitVar_ElectricZoneAreaU - DB::AllyUnitVar_ElectricZoneAreaD) * 0.01f;
    // The flat bonus is scaled by the magic area too, and nothing is rounded: a factor of 1.5 on
    // 100 plus 20 gives 1.8.
    UnitApply_GhostExplosionArea = Area * (UnitBase_GhostExplosionArea + DB::AllyUnitVar_GhostExplosionAreaNum) * 0.01f;
    // The explosion has no base of its own, so the general factor is its whole area. The
    // satellite's explosion below is the reverse case and ignores that factor.
    UnitApply_EnergyBulletExplosionArea = Area;
    UnitApply_SatelliteExplosionArea = (UnitBase_SatelliteExplosionArea + DB::AllyUnitVar_SatelliteExplosionAreaNum) * 0.01f;

    // Travel speeds, waits, periods and lifetimes.
    UnitApply_MagicBulletMSpeed = TravelSpeed(UnitBase_MagicBulletMSpeed, DB::AllyUnitVar_MagicBulletMSpeedRatioU, DB::AllyUnitVar_MagicBulletMSpeedRatioD);
    UnitApply_FireballMSpeed = TravelSpeed(UnitBase_FireballMSpeed, DB::AllyUnitVar_FireballMSpeedRatioU, DB::AllyUnitVar_FireballMSpeedRatioD);
    UnitApply_SpiritBulletMSpeed = TravelSpeed(UnitBase_SpiritBulletMSpeed, DB::AllyUnitVar_SpiritBulletMSpeedRatioU, DB::AllyUnitVar_SpiritBulletMSpeedRatioD);
    UnitApply_EnergyBulletMSpeed = TravelSpeed(UnitBase_EnergyBulletMSpeed, DB::AllyUnitVar_EnergyBulletMSpeedRatioU, DB::AllyUnitVar_EnergyBulletMSpeedRatioD);
    // Rounded to a whole number before the tenth is taken, so it moves in steps of 0.1, unlike the
    // four speeds above.
    UnitApply_TornadoMoveSpeed = R(UnitBase_TornadoMoveSpeed * F(DB::AllyUnitVar_TornadoMoveSpeedRatioU, DB::AllyUnitVar_TornadoMoveSpeedRatioD, 0.01f)) * 0.1f;
    // BoundSkillValues later subtracts this delay from the spirit's attack interval.
    UnitApply_SpiritDSpeed = UnitBase_SpiritDSpeed * F(DB::AllyUnitVar_SpiritDSpeedRatioU, DB::AllyUnitVar_SpiritDSpeedRatioD, 0.0f);
    // This is a delay, so the down side makes the zone faster: 0.5 with a down of 40 becomes 0.3.
    UnitApply_ElectricZoneADelay = UnitBase_ElectricZoneADelay * F(DB::AllyUnitVar_ElectricZoneADelayRatioU, DB::AllyUnitVar_ElectricZoneADelayRatioD, 0.0f);
    UnitApply_TornadoSizeExpand = UnitBase_TornadoSizeExpand * F(DB::AllyUnitVar_TornadoSizeExpandU, DB::AllyUnitVar_TornadoSizeExpandD, 0.0f);
    UnitApply_TornadoADelay = UnitBase_TornadoADelay * F(DB::AllyUnitVar_TornadoADelayRatioU, DB::AllyUnitVar_TornadoADelayRatioD, 0.0f);
    UnitApply_EnergyBulletDSpeed = UnitBase_EnergyBulletDSpeed * F(DB::AllyUnitVar_EnergyBulletDSpeedRatioU, DB::AllyUnitVar_EnergyBulletDSpeedRatioD, 0.0f);
    UnitApply_BlizzardASpeed = UnitBase_BlizzardASpeed * F(DB::AllyUnitVar_BlizzardASpeedRatioU, DB::AllyUnitVar_BlizzardASpeedRatioD, 0.0f);
    UnitApply_ArcaneRayASpeed = UnitBase_ArcaneRayASpeed * F(DB::AllyUnitVar_ArcaneRayASpeedRatioU, DB::AllyUnitVar_ArcaneRayASpeedRatioD, 0.0f);

    // Period takes the D factor before the U factor. The general cooldown factor multiplies each
    // of these periods, and the minimums come later in BoundSkillValues.
    UnitApply_FireballPSpeed = Period(Cool, DB::AllyUnitVar_FireballPSpeedRatioD, DB::AllyUnitVar_FireballPSpeedRatioU, UnitBase_FireballPSpeed, DB::AllyUnitVar_FireballPSpeedNum);
    UnitApply_ThunderPSpeed = Period(Cool, DB::AllyUnitVar_ThunderPSpeedRatioD, DB::AllyUnitVar_ThunderPSpeedRatioU, UnitBase_ThunderPSpeed, DB::AllyUnitVar_ThunderPSpeedNum);
    // Unit_ItemDivine also restarts the shield's delay with this value after a charge.
    UnitApply_ShieldPSpeed = Period(Cool, DB::AllyUnitVar_ShieldPSpeedRatioD, DB::AllyUnitVar_ShieldPSpeedRatioU, UnitBase_ShieldPSpeed, DB::AllyUnitVar_ShieldPSpeedNum);
    UnitApply_TsunamiPSpeed = Period(Cool, DB::AllyUnitVar_TsunamiPSpeedRatioD, DB::AllyUnitVar_TsunamiPSpeedRatioU, UnitBase_TsunamiPSpeed, DB::AllyUnitVar_TsunamiPSpeedNum);
    UnitApply_MeteorPSpeed = Period(Cool, DB::AllyUnitVar_MeteorPSpeedRatioD, DB::AllyUnitVar_MeteorPSpeedRatioU, UnitBase_MeteorPSpeed, DB::AllyUnitVar_MeteorPSpeedNum);
    UnitApply_GhostPSpeed = Period(Cool, DB::AllyUnitVar_GhostPSpeedRatioD, DB::AllyUnitVar_GhostPSpeedRatioU, UnitBase_GhostPSpeed, DB::AllyUnitVar_GhostPSpeedNum);
    UnitApply_IceNovaPSpeed = Period(Cool, DB::AllyUnitVar_IceNovaPSpeedRatioD, DB::AllyUnitVar_IceNovaPSpeedRatioU, UnitBase_IceNovaPSpeed, DB::AllyUnitVar_IceNovaPSpeedNum);
    UnitApply_TornadoPSpeed = Period(Cool, DB::AllyUnitVar_TornadoPSpeedRatioD, DB::AllyUnitVar_TornadoPSpeedRatioU, UnitBase_TornadoPSpeed, DB::AllyUnitVar_TornadoPSpeedNum);
    UnitApply_ElectricPSpeed = Period(Cool, DB::AllyUnitVar_ElectricPSpeedRatioD, DB::AllyUnitVar_ElectricPSpeedRatioU, UnitBase_ElectricPSpeed, DB::AllyUnitVar_ElectricPSpeedNum);
    UnitApply_ArmageddonPSpeed = Period(Cool, DB::AllyUnitVar_ArmageddonPSpeedRatioD, DB::AllyUnitVar_ArmageddonPSpeedRatioU, UnitBase_ArmageddonPSpeed, DB::AllyUnitVar_ArmageddonPSpeedNum);
    UnitApply_IncineratePSpeed = Period(Cool, DB::AllyUnitVar_IncineratePSpeedRatioD, DB::AllyUnitVar_IncineratePSpeedRatioU, UnitBase_IncineratePSpeed, DB::AllyUnitVar_IncineratePSpeedNum);
    UnitApply_EnergyBulletPSpeed = Period(Cool, DB::AllyUnitVar_EnergyBulletPSpeedRatioD, DB::AllyUnitVar_EnergyBulletPSpeedRatioU, UnitBase_EnergyBulletPSpeed, DB::AllyUnitVar_EnergyBulletPSpeedNum);
    UnitApply_BlizzardPSpeed = Period(Cool, DB::AllyUnitVar_BlizzardPSpeedRatioD, DB::AllyUnitVar_BlizzardPSpeedRatioU, UnitBase_BlizzardPSpeed, DB::AllyUnitVar_BlizzardPSpeedNum);
    UnitApply_ArcaneRayPSpeed = Period(Cool, DB::AllyUnitVar_ArcaneRayPSpeedRatioD, DB::AllyUnitVar_ArcaneRayPSpeedRatioU, UnitBase_ArcaneRayPSpeed, DB::AllyUnitVar_ArcaneRayPSpeedNum);
    UnitApply_MagicCirclePSpeed = Period(Cool, DB::AllyUnitVar_MagicCirclePSpeedRatioD, DB::AllyUnitVar_MagicCirclePSpeedRatioU, UnitBase_MagicCirclePSpeed, DB::AllyUnitVar_MagicCirclePSpeedNum);
    UnitApply_LavaFieldPSpeed = Period(Cool, DB::AllyUnitVar_LavaFieldPSpeedRatioD, DB::AllyUnitVar_LavaFieldPSpeedRatioU, UnitBase_LavaFieldPSpeed, DB::AllyUnitVar_LavaFieldPSpeedNum);

    // The general duration factor scales each lifetime. A down-value of 100 gives 0, which the
    // tornado's growth formula has to allow for.
    UnitApply_GhostTime = Lifetime(Dur, UnitBase_GhostTime, DB::AllyUnitVar_GhostTimeNum, DB::AllyUnitVar_GhostTimeRatioU, DB::AllyUnitVar_GhostTimeRatioD);
    UnitApply_TornadoTime = Lifetime(Dur, UnitBase_TornadoTime, DB::AllyUnitVar_TornadoTimeNum, DB::AllyUnitVar_TornadoTimeRatioU, DB::AllyUnitVar_TornadoTimeRatioD);
    UnitApply_MagicCircleTime = Lifetime(Dur, UnitBase_MagicCircleTime, DB::AllyUnitVar_MagicCircleTimeNum, DB::AllyUnitVar_MagicCircleTimeRatioU, DB::AllyUnitVar_MagicCircleTimeRatioD);
    UnitApply_LavaFieldTime = Lifetime(Dur, UnitBase_LavaFieldTime, DB::AllyUnitVar_LavaFieldTimeNum, DB::AllyUnitVar_LavaFieldTimeRatioU, DB::AllyUnitVar_LavaFieldTimeRatioD);
    // Ice nova and energy bullet have no flat time bonus, so 0 is passed in its place.
    UnitApply_IceNovaTime = Lifetime(Dur, UnitBase_IceNovaTime, 0.0f, DB::AllyUnitVar_IceNovaTimeRatioU, DB::AllyUnitVar_IceNovaTimeRatioD);
    UnitApply_EnergyBulletTime = Lifetime(Dur, UnitBase_EnergyBulletTime, 0.0f, DB::AllyUnitVar_EnergyBulletTimeRatioU, DB::AllyUnitVar_EnergyBulletTimeRatioD);
    {
        const float down = Clamp((100.0f - DB::AllyUnitVar_ArcaneRayTimeRatioD) / 100.0f, 0.0f, kNoLimit);
        // The ray's time is stored in units of 0.04: a base of 50 with a flat bonus of 1000
        // hundredths makes 60 units, or 2.4.
        const float span = (UnitBase_ArcaneRayTime + DB::AllyUnitVar_ArcaneRayTimeNum * 0.01f) * 0.04f;
        UnitApply_ArcaneRayTime = Dur * down * span * (100.0f + DB::AllyUnitVar_ArcaneRayTimeRatioU) / 100.0f;
        // The powered time starts from 334 percent where the normal one starts from 100, and the
        // up-value is added to both. With no up-value it is 3.34 times as long, but with 100 only
        // 434 against 200, or 2.17 times.
        UnitApply_ArcaneRayTimePowerValue = Dur * down * span * (334.0f + DB::AllyUnitVar_ArcaneRayTimeRatioU) / 100.0f;
    }
}

// The attack speeds here are waits, so smaller is faster. For the magic bullet the D value is
// added and lengthens the wait, while U plus L divides it: a base of 1.0 with D 25 and U 25 comes
// back to 1.0, and a U of 100 halves the wait.
void C_Battle_AllyUnit::DeriveOwnFormulas(float L) {
    // Values with their own formulas.
    UnitApply_MagicBulletASpeed = Clamp((100.0f + DB::AllyUnitVar_MagicBulletASpeedRatioD) / 100.0f, 0.01f, 100.0f) *
                                  (UnitBase_MagicBulletASpeed + DB::AllyUnitVar_MagicBulletASpeed * 0.01f) /
                                  ((100.0f + DB::AllyUnitVar_MagicBulletASpeedRatioU + L) / 100.0f);
    // Divides by the count before its lower bound: a count of 0 gives infinity, bounded below.
    UnitApply_MagicBulletDSpeed = UnitBase_MagicBulletDSpeed / UnitApply_MagicBulletNum;
    UnitApply_FireballDirectDamageRatio = DB::AllyUnitVar_FireballDirectDamageRatio * 0.01f;
    // Here the base is in hundredths as well, so 100 plus 50 gives 1.5. The charge time three
    // lines down has a base already in seconds and converts only its bonus.
    UnitApply_ShieldDTime = (UnitBase_ShieldDTime + DB::AllyUnitVar_ShieldDTimeNum) * 0.01f;
    UnitApply_ShieldHpRegenRate = UnitBase_ShieldHpRegenRate + DB::AllyUnitVar_ShieldHpRegenRateNum;
    UnitApply_ShieldAttackNum = UnitBase_ShieldAttackNum + DB::AllyUnitVar_ShieldAttackNum;
    UnitApply_ShieldChargeDTime = UnitBase_ShieldChargeDTime + DB::AllyUnitVar_ShieldChargeDTimeNum * 0.01f;
    UnitApply_TsunamiPSpeedSumRatio = (DB::AllyUnitVar_TsunamiPSpeedSumRatio + 100.0f) * 0.01f;
    // Same shape as the magic bullet's wait but without the level bonus. The spirit's own delay is
    // taken off later, in BoundSkillValues.
    UnitApply_SpiritASpeed = Clamp((100.0f + DB::AllyUnitVar_SpiritASpeedRatioD) / 100.0f, 0.01f, 100.0f) *
                             (UnitBase_SpiritASpeed + DB::AllyUnitVar_SpiritASpeedNum * 0.01f) /
                             ((100.0f + DB::AllyUnitVar_SpiritASpeedRatioU) / 100.0f);
    UnitApply_SpiritFirePowerUpRatio = DB::AllyUnitVar_SpiritFirePowerUpRatio * 0.01f;
    UnitApply_ElectricZoneDamagePlusRatioNum = (UnitBase_ElectricZoneDamagePlusRatioNum + DB::AllyUnitVar_ElectricZoneDamagePlusRatioNum) * 0.01f;
    // Also a wait, so the up-value divides: the default 0.028 with an up of 40 becomes 0.02, the
    // shortest wait BoundSkillValues lets through.
    UnitApply_SatelliteSpeed = Clamp((100.0f + DB::AllyUnitVar_SatelliteSpeedRatioD) / 100.0f, 0.001f, kNoLimit) *
                               UnitBase_SatelliteSpeed / ((100.0f + DB::AllyUnitVar_SatelliteSpeedRatioU) / 100.0f);
    UnitApply_GhostSpeed = (UnitBase_GhostSpeed + DB::AllyUnitVar_GhostSpeedNum) * 0.01f;
    // Ten-thousandths of maximum HP: 1000 HP and a value of 50 give 5.
    UnitApply_GhostVampireRatioNum = UnitApply_HpMax * 0.0001f * DB::AllyUnitVar_GhostVampireRatioNum;
    // The nova's own percents and the general freeze percents are added before they become one
    // factor, so ups of 20 and 30 give 1.5 and not 1.56.
    UnitApply_IceNovaFreezeTime =
        UnitBase_IceNovaFreezeTime * (100.0f + DB::AllyUnitVar_IceNovaFreezeTimeRatioU + DB::AllyUnitVar_FreezeTimeRatioU) / 100.0f *
        Clamp((100.0f - (DB::AllyUnitVar_IceNovaFreezeTimeRatioD + DB::AllyUnitVar_FreezeTimeRatioD)) / 100.0f, 0.0f, kNoLimit);
    // The percent counts double: a value of 10 gives 0.2. The blizzard's slow below is built the
    // same way.
    UnitApply_IceNovaFreezeSlowRatioNum = DB::AllyUnitVar_IceNovaFreezeSlowRatioNum * 0.01f * 2.0f;
    // Spread over the tornado's steps of 0.025 s; a tornado with no lifetime has no steps to grow in.
    UnitApply_TornadoRetainDamageRatio =
        UnitApply_TornadoTime > 0.0f ? DB::AllyUnitVar_TornadoRetainDamageRatioMax / (UnitApply_TornadoTime / 0.025f) * 0.01f : 0.0f;
    // Bounded here on the spot, so the later bounds steps do not list it.
    UnitApply_ArmageddonDelay = Clamp(UnitBase_ArmageddonDelay + DB::AllyUnitVar_ArmageddonDelayNum, 0.0f, kNoLimit);
    UnitApply_ArmageddonManaObtain = (UnitBase_ArmageddonManaObtain + DB::AllyUnitVar_ArmageddonManaObtainNum) * 0.01f;
    UnitApply_ArmageddonEnemyHpRatioMax = (DB::AllyUnitVar_ArmageddonEnemyHpRatioMax + 100.0f) * 0.01f;
    // One twentieth of the change in the maximum, with the opposite sign. A value of -40 makes the
    // maximum 0.6 and this 0.02, so twenty such steps add up to the 0.4 taken away.
    UnitApply_ArmageddonEnemyHpRatioSec = DB::AllyUnitVar_ArmageddonEnemyHpRatioMax * -0.05f * 0.01f;
    UnitApply_ArmageddonManaBallPSpeedNum = (UnitBase_ArmageddonManaBallPSpeedNum + DB::AllyUnitVar_ArmageddonManaBallPSpeedNum) * 0.01f;
    // The up-value is subtracted instead of dividing, so the wait falls in a straight line: 50
    // halves it and 100 brings it to 0, which is then raised to the minimum of 0.02.
    UnitApply_IncinerateASpeed = Clamp((100.0f + DB::AllyUnitVar_IncinerateASpeedRatioD) / 100.0f, 0.0f, kNoLimit) *
                                 UnitBase_IncinerateASpeed * (100.0f - DB::AllyUnitVar_IncinerateASpeedRatioU) / 100.0f;
    // Still ten times the final value; BoundSkillValues applies the missing tenth along with the
    // minimum.
    UnitApply_IncinerateBSpeed = UnitBase_IncinerateBSpeed * (DB::AllyUnitVar_IncinerateRangeRatio + 100.0f) * 0.01f;
    UnitApply_IncinerateDamageMulSumNum = DB::AllyUnitVar_IncinerateDamageMulSumNum * 0.01f;
    UnitApply_BlizzardSlowRatioNum = DB::AllyUnitVar_BlizzardSlowRatioNum * 0.01f * 2.0f;
    UnitApply_MagicCircleEffectNum = UnitBase_MagicCircleEffectNum + DB::AllyUnitVar_MagicCircleEffectNum;
    // Remains in percent points until BoundSkillValues turns it into a cooldown factor.
    UnitApply_MagicCirclePSpeedEffectNum = UnitBase_MagicCirclePSpeedEffectNum + DB::AllyUnitVar_MagicCirclePSpeedEffectNum;
    UnitApply_LavaFieldHitDamageRatioNum = (UnitBase_LavaFieldHitDamageRatioNum + DB::AllyUnitVar_LavaFieldHitDamageRatioNum) * 0.01f;
    UnitApply_LavaFieldSizeExpandRatioNum = (UnitBase_LavaFieldSizeExpandRatioNum + DB::AllyUnitVar_LavaFieldSizeExpandRatioNum) * 0.01f;
}

void C_Battle_AllyUnit::BoundTotals(const HeldCounts& held) {
    // The bounds pass. A skill switch is already 0..1, inside its bounds of 0..100.
    UnitApply_MagicDamagePowerRatio = Clamp(UnitApply_MagicDamagePowerRatio, -kNoLimit, kNoLimit);
    // A negative total is cut off here, before the per-skill chances are added on top in
    // DeriveRegenAndCriticals.
    UnitApply_CriRan = Clamp(UnitApply_CriRan, 0, 9999999);
    UnitApply_CriMultiplier = Clamp(UnitApply_CriMultiplier, 0.0f, kNoLimit);
    UnitApply_HpMax = Clamp(UnitApply_HpMax, 0.0f, kNoLimit);
    // However far the reductions stack, one percent of the damage remains in the ratio, and
    // Unit_Damage has its own minimum on top.
    UnitApply_HitDamageRatio = Clamp(UnitApply_HitDamageRatio, 0.01f, kNoLimit);
    UnitApply_HpRegenRate = Clamp(UnitApply_HpRegenRate, -kNoLimit, kNoLimit);
    // The cap covers the recomputed chance only. The bonus gathered from hits is added later, in
    // Unit_Damage.
    UnitApply_EvasionChance = Clamp(UnitApply_EvasionChance, 0, 85);
    // Even a down-value of 100 leaves the speed just above zero.
    UnitApply_MoveSpeed = Clamp(UnitApply_MoveSpeed, 0.0000001f, kNoLimit);
    UnitApply_Vision = Clamp(UnitApply_Vision, 0.0f, kNoLimit);
    UnitApply_ItemObtainArea = Clamp(UnitApply_ItemObtainArea, -kNoLimit, kNoLimit);

    // The damage formula bounds its down side but not its up side, so an up total below -100 gives
    // a negative damage. A new skill damage belongs in this list too, or it would keep that sign.
    for (float* d : {&UnitApply_MagicBulletDamage, &UnitApply_FireballDamage, &UnitApply_ThunderDamage,
                     &UnitApply_TsunamiDamage, &UnitApply_SpiritDamage, &UnitApply_ElectricZoneDamage,
                     &UnitApply_SatelliteDamage, &UnitApply_MeteorDamage, &UnitApply_IceNovaDamage,
                     &UnitApply_TornadoDamage, &UnitApply_ElectricDamage, &UnitApply_ElectricEnforceDamage,
                     &UnitApply_IncinerateDamage, &UnitApply_EnergyBulletDamage, &UnitApply_BlizzardDamage,
                     &UnitApply_ArcaneRayDamage, &UnitApply_LavaFieldDamage})
        Bound(*d, 0.0f);
    // MagicBulletNum is not in this list because its minimum is 1, set on its own below.
    for (float* c : {&UnitApply_FireballNum, &UnitApply_ThunderNum, &UnitApply_TsunamiNum, &UnitApply_IncinerateFireNum,
                     &UnitApply_EnergyBulletFireNum, &UnitApply_BlizzardNum, &UnitApply_MagicBulletShotNum,
                     &UnitApply_MagicBulletPierceNum, &UnitApply_MagicBulletAdditionalFireRan, &UnitApply_FireballPierceNum,
                     &UnitApply_FireballSubNum, &UnitApply_SpiritNum, &UnitApply_SpiritAdditionalFireRan,
                     &UnitApply_SatelliteNum, &UnitApply_MeteorAddCastRan, &UnitApply_TornadoAddCastRan, &UnitApply_MeteorNum,
                     &UnitApply_TornadoNum, &UnitApply_LavaFieldNum, &UnitApply_MagicBulletTargetNum,
                     &UnitApply_ArcaneRayPSpeedResetRan, &UnitApply_ArcaneRayTimePowerRan,
                     &UnitApply_MagicCircleCastPossibleValue})
        Bound(*c, 0.0f);
    // The clamp removes negatives first, and RInt then holds totals too large for an int instead
    // of converting them undefined. The three lines that follow work the same way.
    UnitApply_ArcaneRayNum = RInt(std::floor(Clamp(held.arcaneRayNum, 0.0f, kNoLimit)));
    UnitApply_ElectricNumMax = RInt(std::floor(Clamp(held.electricNumMax, 0.0f, kNoLimit)));
    UnitApply_ElectricAttackNum = RInt(std::floor(Clamp(held.electricAttackNum, 0.0f, kNoLimit)));
    UnitApply_ElectricNumMin = RInt(std::floor(Clamp(held.electricNumMin, 0.0f, kNoLimit)));
    UnitApply_MagicCircleManaBallCreateNum = static_cast<int>(Clamp(held.manaBallCreateNum, 0.0f, kNoLimit));
    // At least one bullet is fired, whatever the penalties. The magic bullet's delay has already
    // been divided by the count as it stood before this line.
    UnitApply_MagicBulletNum = Clamp(UnitApply_MagicBulletNum, 1.0f, kNoLimit);
    UnitApply_MagicBulletRandomRan = Clamp(UnitApply_MagicBulletRandomRan, 0.0f, 100.0f);
    UnitApply_ShieldMaxNum = Clamp(UnitApply_ShieldMaxNum, 0, 9999999);
    // The upper limit is the maximum bounded one line above, so the order counts: with a maximum
    // of 3, a product count of 5 becomes 3, and with a maximum of 0 it becomes 0.
    UnitApply_ShieldProductNum = Clamp(UnitApply_ShieldProductNum, 0, UnitApply_ShieldMaxNum);
    UnitApply_EnergyBulletSplitRan = Clamp(UnitApply_EnergyBulletSplitRan, 0, 9999999);
    UnitApply_SatelliteDamageCriRanSumNum = Clamp(UnitApply_SatelliteDamageCriRanSumNum, 0, 9999999);
    UnitApply_EnergyBulletPowerRan = Clamp(UnitApply_EnergyBulletPowerRan, 0, 9999999);
}

// Several lines here convert a value in place as well as bounding it, so the step may run only
// once after each DeriveOwnFormulas. A second run would turn a circle factor of 0.7 into 0.993 and
// shorten the spirit's wait twice.
void C_Battle_AllyUnit::BoundSkillValues() {
    for (float* s : {&UnitApply_FireBulletArea, &UnitApply_FireballArea, &UnitApply_ThunderArea, &UnitApply_MeteorArea,
                     &UnitApply_BlizzardArea, &UnitApply_MagicBulletSize, &UnitApply_TsunamiSize,
                     &UnitApply_EnergyBulletSize, &UnitApply_TornadoSize, &UnitApply_ElectricSize,
                     &UnitApply_IncinerateSize, &UnitApply_ArcaneRaySize, &UnitApply_LavaFieldSize,
                     &UnitApply_SatelliteSize, &UnitApply_TsunamiFlowSpeed, &UnitApply_GhostExplosionArea,
                     &UnitApply_EnergyBulletExplosionArea, &UnitApply_SatelliteExplosionArea})
        Bound(*s, 0.0f);
    Bound(UnitApply_IceNovaArea, -kNoLimit);
    // Fireballs stop shrinking at a tenth: base 100 with a down of 95 would give 0.05 and is
    // raised to 0.1.
    Bound(UnitApply_FireballSize, 0.1f);
    Bound(UnitApply_SpiritBulletSize, 0.01f);
    Bound(UnitApply_ElectricZoneArea, 0.05f);

    // TravelSpeed returns 0 at a down of 100, and this minimum keeps such projectiles moving, if
    // barely.
    for (float* m : {&UnitApply_MagicBulletMSpeed, &UnitApply_FireballMSpeed, &UnitApply_SpiritBulletMSpeed,
                     &UnitApply_EnergyBulletMSpeed})
        Bound(*m, 0.0001f);
    Bound(UnitApply_TornadoMoveSpeed, 0.0f);
    Bound(UnitApply_SpiritDSpeed, 0.01f);
    // A shortest delay sets the fastest damage rate of the zone, however many down percents are
    // collected.
    Bound(UnitApply_ElectricZoneADelay, 0.2f);
    Bound(UnitApply_TornadoSizeExpand, 0.0f);
    Bound(UnitApply_EnergyBulletDSpeed, 0.0f);
    Bound(UnitApply_BlizzardASpeed, 0.0f);
    Bound(UnitApply_ArcaneRayASpeed, 0.0f);
    // A shortest period works as a highest cast rate, so stacked cooldown factors cannot drive a
    // skill towards casting without pause. The fireball may go lowest, to 0.13, while many others
    // stop at 0.2.
    Bound(UnitApply_FireballPSpeed, 0.13f);
    Bound(UnitApply_ThunderPSpeed, 0.2f);
    // Shield, ghost and magic circle share this much longer minimum of 3.33, and Armageddon stops
    // at 15.
    Bound(UnitApply_ShieldPSpeed, 3.33f);
    Bound(UnitApply_TsunamiPSpeed, 0.2f);
    Bound(UnitApply_MeteorPSpeed, 0.2f);
    Bound(UnitApply_GhostPSpeed, 3.33f);
    Bound(UnitApply_IceNovaPSpeed, 0.2f);
    Bound(UnitApply_TornadoPSpeed, 0.2f);
    Bound(UnitApply_ElectricPSpeed, 0.2f);
    Bound(UnitApply_ArmageddonPSpeed, 15.0f);
    Bound(UnitApply_IncineratePSpeed, 0.2f);
    Bound(UnitApply_EnergyBulletPSpeed, 0.2f);
    Bound(UnitApply_BlizzardPSpeed, 0.2f);
    Bound(UnitApply_ArcaneRayPSpeed, 0.2f);
    Bound(UnitApply_MagicCirclePSpeed, 3.33f);
    Bound(UnitApply_LavaFieldPSpeed, 0.2f);
    // A lifetime of 0 is allowed for these; the energy bullet below keeps at least 0.02.
    for (float* t : {&UnitApply_GhostTime, &UnitApply_TornadoTime, &UnitApply_MagicCircleTime, &UnitApply_LavaFieldTime,
                     &UnitApply_IceNovaTime, &UnitApply_ArcaneRayTime, &UnitApply_ArcaneRayTimePowerValue})
        Bound(*t, 0.0f);
    Bound(UnitApply_EnergyBulletTime, 0.02f);

    // Bounded on both sides: the wait never drops under 0.05, and penalties cannot stretch it past
    // 4.5.
    UnitApply_MagicBulletASpeed = Clamp(UnitApply_MagicBulletASpeed, 0.05f, 4.5f);
    Bound(UnitApply_MagicBulletDSpeed, 0.0000001f);
    // The spread widens with the number of shots: 1 shot gives 10 and 3 shots give 76. With 0
    // shots the formula gives -23, held at 0. It reads the shot count after BoundTotals.
    UnitApply_MagicBulletAccuracyAim = Clamp(10.0f + (UnitApply_MagicBulletShotNum - 1.0f) * 33.0f, 0.0f, kNoLimit);
    UnitApply_FireballAccuracyAim = 0.0f;
    UnitApply_FireballDelay = 0.05f;
    Bound(UnitApply_ShieldDTime, 0.0f);
    // A limit of -kNoLimit leaves the sign free, so this rate may be negative.
    Bound(UnitApply_ShieldHpRegenRate, -kNoLimit);
    Bound(UnitApply_ShieldAttackNum, 0.0f);
    Bound(UnitApply_ShieldChargeDTime, 0.0f);
    // The spirit's delay is part of its attack interval, so it is taken off the wait: 1.0 with a
    // delay of 0.2 leaves 0.8. The delay must already have its minimum of 0.01, set above.
    UnitApply_SpiritASpeed = Clamp(UnitApply_SpiritASpeed - UnitApply_SpiritDSpeed, 0.05f, kNoLimit);
    Bound(UnitApply_SpiritFirePowerUpRatio, 0.0f);
    // Follows the bound on purpose of order: the size bonus inherits a ratio that is not negative,
    // and 0.5 becomes 0.61.
    UnitApply_SpiritFirePowerUpRatio_Size = UnitApply_SpiritFirePowerUpRatio * 1.22f;
    SpiritAdditionalFireDSpeed = UnitApply_SpiritDSpeed;
    SpiritMotionFirstDelay = 0.18f;
    Bound(UnitApply_ElectricZoneDamagePlusRatioNum, -100.0f);
    Bound(UnitApply_SatelliteSpeed, 0.0f);
    // A faster rotation takes bigger steps instead of shorter waits; 0.028 is the default speed.
    SatelliteRotationVar = 2.88f;
    if (UnitApply_SatelliteSpeed < 0.02f) {
        // A speed of 0.014 is 0.006 under the limit, so the step grows to 1 plus 0.006 / 0.028,
        // times 2.88, or about 3.5. It has to be computed before the next line overwrites the
        // speed.
        SatelliteRotationVar = (1.0f + (0.02f - UnitApply_SatelliteSpeed) / UnitBase_SatelliteSpeed) * 2.88f;
        UnitApply_SatelliteSpeed = 0.02f;
    }
    Bound(UnitApply_GhostSpeed, 0.0f);
    Bound(UnitApply_IceNovaFreezeTime, 0.0f);
    Bound(UnitApply_IceNovaFreezeSlowRatioNum, -kNoLimit);
    Bound(UnitApply_TornadoRetainDamageRatio, 0.0f);
    Bound(UnitApply_ArmageddonManaObtain, 0.0f);
    Bound(UnitApply_ArmageddonManaBallPSpeedNum, -kNoLimit);
    // The upper end matters as well: down-values can lengthen this wait, but not beyond 3.
    UnitApply_IncinerateASpeed = Clamp(UnitApply_IncinerateASpeed, 0.02f, 3.0f);
    // The tenth left out in DeriveOwnFormulas is applied here: base 100 with a range ratio of 50
    // gives 150 and then 15.
    UnitApply_IncinerateBSpeed = Clamp(UnitApply_IncinerateBSpeed * 0.1f, 0.0001f, kNoLimit);
    Bound(UnitApply_IncinerateDamageMulSumNum, -kNoLimit);
    Bound(UnitApply_BlizzardSlowRatioNum, -kNoLimit);
    Bound(UnitApply_MagicCircleEffectNum, 0.0f);
    // Percent points become a factor for the cooldown: 30 gives 0.7, and 100 or more stops at
    // 0.01, so the result is never 0 or negative.
    UnitApply_MagicCirclePSpeedEffectNum = Clamp((100.0f - UnitApply_MagicCirclePSpeedEffectNum) * 0.01f, 0.01f, kNoLimit);
    Bound(UnitApply_LavaFieldHitDamageRatioNum, 0.0f);
    Bound(UnitApply_LavaFieldSizeExpandRatioNum, 0.0f);
}

void C_Battle_AllyUnit::DeriveRegenAndCriticals() {
    // A rate of 100 on 1000 maximum HP gives 10. A negative rate gives a negative amount.
    ApplyHpRegenNum = RInt(UnitApply_HpRegenRate * 0.0001f * UnitApply_HpMax);
    ApplyStopHpRegenRateNum = static_cast<float>(RInt(UnitApply_HpMax * DB::AllyUnitVar_StopHpRegenRateNum * 0.0001f));
    // A fixed 3.75 percent of the maximum, so 800 HP gives 30.
    ApplyHpPotionRegenNum = static_cast<float>(RInt(UnitApply_HpMax * 0.0375f));
    ApplyShieldHpRegenNum = static_cast<float>(RInt(UnitApply_ShieldHpRegenRate * 0.0001f * UnitApply_HpMax));
    // The joystick controller holds its own static copy of the speed, which would stay at the old
    // value without this line.
    V_JoyStickController::UnitAlly_MoveSpeed = UnitApply_MoveSpeed;

    // Per-skill critical chances.
    auto cri = [this](float v) { return Clamp(RInt(v + static_cast<float>(UnitApply_CriRan)), 0, 9999999); };
    // Each skill adds its own points to the general chance: 15 on top of 20 gives 35, while -30 on
    // top of 20 stops at 0.
    UnitApply_MagicBullet_CriRan = cri(DB::AllyUnitVar_MagicBullet_CriRan);
    UnitApply_Fireball_CriRan = cri(DB::AllyUnitVar_Fireball_CriRan);
    UnitApply_Thunder_CriRan = cri(DB::AllyUnitVar_Thunder_CriRan);
    UnitApply_Tsunami_CriRan = cri(DB::AllyUnitVar_Tsunami_CriRan);
    UnitApply_Spirit_CriRan = cri(DB::AllyUnitVar_Spirit_CriRan);
    UnitApply_ElectricZone_CriRan = cri(DB::AllyUnitVar_ElectricZone_CriRan);
    UnitApply_Satellite_CriRan = cri(DB::AllyUnitVar_Satellite_CriRan);
    UnitApply_Meteor_CriRan = cri(DB::AllyUnitVar_Meteor_CriRan);
    UnitApply_IceNova_CriRan = cri(DB::AllyUnitVar_IceNova_CriRan);
    UnitApply_Tornado_CriRan = cri(DB::AllyUnitVar_Tornado_CriRan);
    UnitApply_Electric_CriRan = cri(DB::AllyUnitVar_Electric_CriRan);
    UnitApply_Incinerate_CriRan = cri(DB::AllyUnitVar_Incinerate_CriRan);
    UnitApply_EnergyBullet_CriRan = cri(DB::AllyUnitVar_EnergyBullet_CriRan);
    UnitApply_Blizzard_CriRan = cri(DB::AllyUnitVar_Blizzard_CriRan);
    UnitApply_ArcaneRay_CriRan = cri(DB::AllyUnitVar_ArcaneRay_CriRan);
    UnitApply_LavaField_CriRan = cri(DB::AllyUnitVar_LavaField_CriRan);
    // The zone and the satellite have multiplier fields of their own, which start each recompute
    // equal to the general one.
    UnitApply_ElectricZone_CriMultiplier = UnitApply_CriMultiplier;
    UnitApply_Satellite_CriMultiplier = UnitApply_CriMultiplier;
}

void C_Battle_AllyUnit::ApplyBodyEffects() {
    const float s = UnitApply_UnitSize;
    if (Transform_ObjUnitSprite) Transform_ObjUnitSprite->setLocalScale({s, s, 1.0f});
    if (Obj_Shield) Obj_Shield->transform().setLocalScale({s, s, 1.0f});
    // Both minimums are reached at a size of 0.8, since 0.21 and 0.5 times 0.8 are 0.168 and 0.4.
    // A smaller unit looks smaller but is no harder to hit.
    if (BoxCollider_ObjUnit)
        BoxCollider_ObjUnit->size = {Clamp(0.21f * s, 0.168f, 99.0f), Clamp(0.5f * s, 0.4f, 99.0f), 10.0f};
    if (Transform_ObjItemObtainArea) {
        // The value is a percent on top of full size: 50 gives a scale of 1.5 and -100 closes the
        // area completely.
        const float a = 1.0f + UnitApply_ItemObtainArea * 0.01f;
        Transform_ObjItemObtainArea->setLocalScale({a, a, 1.0f});
    }
    if (Rigidbody_ObjUnit) {
        // With passing on, the body loses its mass and is held in x and y, so physics contacts do
        // not push it around. Depth and rotation are frozen in both cases.
        const bool pass = UnitApply_PassON == 1.0f;
        Rigidbody_ObjUnit->mass = pass ? 0.0f : 1.0f;
        Rigidbody_ObjUnit->freezePositionX = pass;
        Rigidbody_ObjUnit->freezePositionY = pass;
        Rigidbody_ObjUnit->freezePositionZ = true;
        Rigidbody_ObjUnit->freezeRotationX = true;
        Rigidbody_ObjUnit->freezeRotationY = true;
        Rigidbody_ObjUnit->freezeRotationZ = true;
    }
    // Vision is the camera's orthographic size, so a larger value shows more of the field.
    if (Obj_MainCamera)
        if (auto* cam = Obj_MainCamera->GetComponent<engine::Camera>()) cam->setOrthographicSize(UnitApply_Vision);
}

// Builds one factor K from the current state and applies it to the stored BUnitApply values, never
// to its own last result. That makes it repeatable: bonuses do not compound, and calling it after
// a state ends takes the bonus away again.
void C_Battle_AllyUnit::Unit_StatBuff() {
    float K = 1.0f + UnitApply_MagicDamagePowerRatio * 0.01f;
    if (DB::AllyUnitVar_DeathdoorDamageRatio > 0.0f) {
        // Relies on the ratio that Unit_StatBar writes just before it calls this method. The bonus
        // covers the last fifth of the life bar, and a unit at exactly 0 HP does not get it.
        if (Unit_RemainHpRatio > 0.0f && Unit_RemainHpRatio <= 0.2f) {
            K += DB::AllyUnitVar_DeathdoorDamageRatio * 0.01f;
            // The bonus is added on each call, but the flag lets the icon enter the list only once
            // per stay in this state.
            if (!IsDeathDoor) {
                IsDeathDoor = true;
                if (Obj_StateBar_DeathdoorAttack) {
                    Obj_StateBar_DeathdoorAttack->SetActive(true);
                    List_StateBar.push_back(Obj_StateBar_DeathdoorAttack);
                }
            }
        } else if (IsDeathDoor) {
            // Reached when HP rises above a fifth or falls to 0. The icon leaves the list here,
            // and Unit_StatBar, which lays the icons out after this call, closes the gap.
            IsDeathDoor = false;
            if (Obj_StateBar_DeathdoorAttack) {
                Obj_StateBar_DeathdoorAttack->SetActive(false);
                std::erase(List_StateBar, Obj_StateBar_DeathdoorAttack);
            }
        }
    }
    // Each standing shield counts: a value of 5 with 3 shields adds 0.15.
    if (UnitApply_ShieldAttackNum > 0.0f)
        K += UnitApply_ShieldAttackNum * static_cast<float>(ShieldBoard::ShieldNum) * 0.01f;
    // The bonuses are added to K, not multiplied: 1.2 with 0.15 from shields and 0.5 from the
    // circle gives 1.85.
    if (MagicCirclePlayON) K += UnitApply_MagicCircleEffectNum * 0.01f;
    if (IsDivine) K += ApplyDivineDamagePowerRatio * 0.01f;
    // Penalties can bring the damage down to nothing but cannot make it negative.
    K = Clamp(K, 0.0f, kNoLimit);
    Cul_MagicDamagePowerRatio = K;

    // Rounded again after the scaling, so 25 at a factor of 1.5 gives 37.5 and then 38.
    UnitApply_MagicBulletDamage = R(BUnitApply_MagicBulletDamage * K);
    UnitApply_FireballDamage = R(BUnitApply_FireballDamage * K);
    UnitApply_ThunderDamage = R(BUnitApply_ThunderDamage * K);
    UnitApply_TsunamiDamage = R(BUnitApply_TsunamiDamage * K);
    UnitApply_SpiritDamage = R(BUnitApply_SpiritDamage * K);
    UnitApply_ElectricZoneDamage = R(BUnitApply_ElectricZoneDamage * K);
    UnitApply_SatelliteDamage = R(BUnitApply_SatelliteDamage * K);
    UnitApply_MeteorDamage = R(BUnitApply_MeteorDamage * K);
    UnitApply_IceNovaDamage = R(BUnitApply_IceNovaDamage * K);
    UnitApply_TornadoDamage = R(BUnitApply_TornadoDamage * K);
    UnitApply_ElectricDamage = R(BUnitApply_ElectricDamage * K);
    UnitApply_IncinerateDamage = R(BUnitApply_IncinerateDamage * K);
    UnitApply_EnergyBulletDamage = R(BUnitApply_EnergyBulletDamage * K);
    UnitApply_BlizzardDamage = R(BUnitApply_BlizzardDamage * K);
    UnitApply_ArcaneRayDamage = R(BUnitApply_ArcaneRayDamage * K);
    UnitApply_DestroyFieldDamage = R(BUnitApply_DestroyFieldDamage * K);
    UnitApply_LavaFieldDamage = R(BUnitApply_LavaFieldDamage * K);
    UnitApply_GhostExplosionDamage = R(BUnitApply_GhostExplosionDamage * K);

    // A one-time request to refresh the status display. It is served after the damages are up to
    // date and cleared before the call, so it is not repeated.
    if (IsArtifactShowBattleStatus) {
        IsArtifactShowBattleStatus = false;
        Display_BattleStatus();
    }
}

// A narrow recompute for a changed maximum HP that leaves the other skill values alone. The
// evolution and HP ball counters are read through HpBonusE, so they must be raised before this
// call. HpBonus is HP given to the unit, not a rise of the maximum.
void C_Battle_AllyUnit::Unit_HpMaxUp(int ApplyID, float HpBonus) {
    // Formula and bound are joined here because no bounds pass follows.
    UnitApply_HpMax = Clamp(HpMaxFormula(UnitBase_HpMax, HpBonusE()), 0.0f, kNoLimit);
    UnitApply_HpRegenRate = Clamp(R(UnitBase_HpRegenRate + DB::AllyUnitVar_HpRegenRateNum), -kNoLimit, kNoLimit);
    // This cap and the regeneration amounts below are shares of the maximum, so each one has to be
    // taken again from the new value.
    ApplyOneHitDamageRatio = OneHitCap(UnitApply_HpMax);
    ApplyHpRegenNum = RInt(UnitApply_HpRegenRate * 0.0001f * UnitApply_HpMax);
    ApplyStopHpRegenRateNum = static_cast<float>(RInt(UnitApply_HpMax * DB::AllyUnitVar_StopHpRegenRateNum * 0.0001f));
    ApplyHpPotionRegenNum = static_cast<float>(RInt(UnitApply_HpMax * 0.0375f));
    // The rate itself is not derived anew, only held in range; the amount below changes because
    // the maximum did.
    UnitApply_ShieldHpRegenRate = Clamp(UnitApply_ShieldHpRegenRate, -kNoLimit, kNoLimit);
    ApplyShieldHpRegenNum = static_cast<float>(RInt(UnitApply_ShieldHpRegenRate * 0.0001f * UnitApply_HpMax));
    // The new maximum must already be in place, since it limits the gain: 600 HP plus 50 under a
    // maximum of 640 gives 640. A lowered maximum also pulls the current HP down with it.
    Unit_Hp = Clamp(Unit_Hp + HpBonus, 0.0f, UnitApply_HpMax);
    // Redraws the bars from the new pair of values, and through Unit_StatBuff corrects the bonus
    // for low HP, as the ratio may have crossed a fifth.
    Unit_StatBar();
    if (ApplyID == 1) StartInformation_A();
}
