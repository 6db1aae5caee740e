/*
 * Registers the unit's routines by name and writes the starting numbers from which its battle
 * stats are derived. Construction comes first, so the names exist before Start calls
 * StartInformation_A. That method rewrites the UnitBase_* fields through five writers, one for the
 * unit itself and four for its skills, and in a battle passes on to StartInformation_B. Because
 * the same path serves every recompute, a change made to a UnitBase_* field elsewhere lasts only
 * until the next one.
 */
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleFlow.h"
#include "game/state/Z_Database.h"

C_Battle_AllyUnit::C_Battle_AllyUnit() {
    DefineUnitRoutines();
    DefineSkillRoutines();
}

// Looks the component up on every call instead of keeping a pointer. An unwired camera and a
// camera without a BattleFlow both give null, so callers have to test the result.
BattleFlow* C_Battle_AllyUnit::BattleManager() const {
    return Obj_MainCamera ? Obj_MainCamera->GetComponent<BattleFlow>() : nullptr;
}

// The strings are the keys by which routines are started and stopped, so renaming a method leaves
// its key alone, while changing a key breaks callers that use the old one. Each lambda captures
// this and therefore stays bound to this very unit; a copied object would need its own
// registrations.
void C_Battle_AllyUnit::DefineUnitRoutines() {
    DefineRoutine("Play_Unit_Divine", [this] { return Play_Unit_Divine(); });
    DefineRoutine("Unit_HitEffect", [this] { return Unit_HitEffect(); });
    DefineRoutine("Unit_HitEffectGround", [this] { return Unit_HitEffectGround(); });
    DefineRoutine("Unit_DamageDivineCooldown", [this] { return Unit_DamageDivineCooldown(); });
    DefineRoutine("Play_Unit_BombDivine_CoolTime", [this] { return Play_Unit_BombDivine_CoolTime(); });
    DefineRoutine("Play_Unit_Death", [this] { return Play_Unit_Death(); });
    // The call passes no argument, so a start by name runs with snapshot = true. The form without
    // a snapshot has to be reached by calling Play_Arise(false) directly.
    DefineRoutine("Play_Arise", [this] { return Play_Arise(); });
    DefineRoutine("Play_RevivalON", [this] { return Play_RevivalON(); });
    DefineRoutine("Play_HurtGround", [this] { return Play_HurtGround(); });
    // Its callers start it by name; being a plain operation it runs at once and ends.
    DefineRoutine("Unit_ShieldChargeDivine", [this] { return Run_ShieldChargeDivine(); });
}

// A new UnitBase_* field needs a line in one of these writers; otherwise it keeps its initial
// value from the class and is not reset on a recompute.
void C_Battle_AllyUnit::StartInformation_A() {
    WriteBodyDefaults();
    WriteSkillDefaults_MagicBulletToThunder();
    WriteSkillDefaults_ShieldToSatellite();
    WriteSkillDefaults_MeteorToElectric();
    WriteSkillDefaults_ArmageddonToLavaField();
    // These two have no UnitBase_* counterpart, so the applied value is written directly, even
    // outside a battle.
    UnitApply_ArcaneRaySpeed_Angle = 1.8f;
    UnitApply_TornadoDelay = 0.33f;
    // Cleared on each pass, before StartInformation_B can run, so that amounts from an earlier
    // pass do not carry over into the new one.
    SpecialValue_ElectricZone = 0.0f;
    SpecialValue_GhostManaRatioNum = 0.0f;
    SpecialValue_GhostVampireRatioNum = 0.0f;

    // Has to come last, since the derivation needs the complete set of defaults. In any other
    // scene the defaults are fresh, but the remaining applied values stay as they were.
    if (Z_Database::Scene_Present == "Battle") StartInformation_B();
}

// UnitBase_CriRan is the only whole-number field in this group; the others are floats and can take
// fractions.
void C_Battle_AllyUnit::WriteBodyDefaults() {
    UnitBase_MagicDamagePowerRatio = 0.0f;
    UnitBase_CriRan = 3;
    UnitBase_CriMultiplier = 200.0f;
    UnitBase_HpMax = 200.0f;
    UnitBase_HitDamageRatio = 1.0f;
    UnitBase_HpRegenRate = 0.0f;
    UnitBase_EvasionChance = 0.0f;
    UnitBase_MoveSpeed = 85.0f;
    UnitBase_UnitSize = 100.0f;
    UnitBase_Vision = 7.4f;
    UnitBase_ItemObtainArea = 0.0f;
    UnitBase_PassON = 0.0f;
    UnitBase_TranscendenceON = 0.0f;
}

void C_Battle_AllyUnit::WriteSkillDefaults_MagicBulletToThunder() {
    // Magic bullet is the one skill whose _P value starts at 1; every other skill in these writers
    // starts at 0.
    UnitBase_MagicBullet_P = 1.0f;
    UnitBase_MagicBulletDamage = 30.0f;
    UnitBase_MagicBulletNum = 1.0f;
    UnitBase_MagicBulletShotNum = 1.0f;
    UnitBase_MagicBulletASpeed = 0.62f;
    UnitBase_MagicBulletDSpeed = 0.28f;
    UnitBase_MagicBulletSize = 100.0f;
    UnitBase_MagicBulletMSpeed = 145.0f;
    UnitBase_MagicBulletPierceNum = 0.0f;
    UnitBase_MagicBulletAdditionalFireRan = 0.0f;
    UnitBase_MagicBulletRandomRan = 0.0f;
    UnitBase_MagicBulletTargetNum = 1.0f;

    // Fire bullet has only an area here, with no damage default of its own.
    UnitBase_FireBullet_P = 0.0f;
    UnitBase_FireBulletArea = 100.0f;

    UnitBase_Fireball_P = 0.0f;
    UnitBase_FireballDamage = 70.0f;
    UnitBase_FireballPierceNum = 0.0f;
    UnitBase_FireballNum = 1.0f;
    UnitBase_FireballArea = 100.0f;
    UnitBase_FireballSize = 100.0f;
    UnitBase_FireballMSpeed = 80.0f;
    UnitBase_FireballPSpeed = 0.95f;
    UnitBase_FireballSubNum = 0.0f;

    UnitBase_Thunder_P = 0.0f;
    UnitBase_ThunderDamage = 100.0f;
    UnitBase_ThunderNum = 1.0f;
    UnitBase_ThunderArea = 100.0f;
    UnitBase_ThunderPSpeed = 2.2f;
}

void C_Battle_AllyUnit::WriteSkillDefaults_ShieldToSatellite() {
    UnitBase_Shield_P = 0.0f;
    // This and UnitBase_ShieldProductNum are ints, unlike the other shield fields, so a default of
    // 2.5 would be stored as 2.
    UnitBase_ShieldMaxNum = 2;
    UnitBase_ShieldPSpeed = 33.0f;
    UnitBase_ShieldProductNum = 1;
    UnitBase_ShieldDTime = 10.0f;
    UnitBase_ShieldHpRegenRate = 0.0f;
    UnitBase_ShieldAttackNum = 0.0f;
    UnitBase_ShieldChargeDTime = 0.0f;

    UnitBase_Tsunami_P = 0.0f;
    UnitBase_TsunamiDamage = 66.0f;
    UnitBase_TsunamiNum = 10.0f;
    UnitBase_TsunamiSize = 100.0f;
    UnitBase_TsunamiPSpeed = 9.0f;
    UnitBase_TsunamiFlowSpeed = 100.0f;

    UnitBase_Spirit_P = 0.0f;
    // Starts at 0, as the satellite count does, whereas fireball, thunder, meteor and tornado
    // start with a count of 1.
    UnitBase_SpiritNum = 0.0f;
    UnitBase_SpiritDamage = 55.0f;
    UnitBase_SpiritBulletSize = 100.0f;
    UnitBase_SpiritBulletMSpeed = 180.0f;
    UnitBase_SpiritASpeed = 1.0f;
    UnitBase_SpiritDSpeed = 0.133f;
    UnitBase_SpiritAdditionalFireRan = 0.0f;

    UnitBase_ElectricZone_P = 0.0f;
    UnitBase_ElectricZoneDamage = 20.0f;
    UnitBase_ElectricZoneArea = 100.0f;
    UnitBase_ElectricZoneADelay = 0.2f;
    UnitBase_ElectricZoneDamagePlusRatioNum = 0.0f;

    UnitBase_Satellite_P = 0.0f;
    UnitBase_SatelliteDamage = 38.0f;
    UnitBase_SatelliteNum = 0.0f;
    UnitBase_SatelliteSpeed = 0.028f;
    // Not every size starts from 100: this one is 92 and UnitBase_ArcaneRaySize is 55, so do not
    // assume a common baseline when tuning sizes.
    UnitBase_SatelliteSize = 92.0f;
    UnitBase_SatelliteExplosionArea = 0.0f;
}

void C_Battle_AllyUnit::WriteSkillDefaults_MeteorToElectric() {
    UnitBase_Meteor_P = 0.0f;
    UnitBase_MeteorDamage = 220.0f;
    UnitBase_MeteorNum = 1.0f;
    UnitBase_MeteorArea = 100.0f;
    UnitBase_MeteorPSpeed = 3.6f;
    UnitBase_MeteorAddCastRan = 0.0f;

    // Ghost gets no damage default; its explosion damage exists only as an applied value and its
    // snapshot.
    UnitBase_Ghost_P = 0.0f;
    UnitBase_GhostTime = 2.0f;
    UnitBase_GhostSpeed = 15.0f;
    UnitBase_GhostPSpeed = 45.0f;
    UnitBase_GhostExplosionArea = 0.0f;

    UnitBase_IceNova_P = 0.0f;
    UnitBase_IceNovaDamage = 100.0f;
    UnitBase_IceNovaTime = 0.8f;
    UnitBase_IceNovaArea = 100.0f;
    UnitBase_IceNovaPSpeed = 5.8f;
    UnitBase_IceNovaFreezeTime = 1.0f;

    UnitBase_Tornado_P = 0.0f;
    UnitBase_TornadoDamage = 60.0f;
    UnitBase_TornadoNum = 1.0f;
    UnitBase_TornadoTime = 1.9f;
    UnitBase_TornadoSize = 100.0f;
    UnitBase_TornadoSizeExpand = 0.009f;
    UnitBase_TornadoADelay = 0.25f;
    UnitBase_TornadoMoveSpeed = 20.0f;
    UnitBase_TornadoPSpeed = 2.8f;
    UnitBase_TornadoAddCastRan = 0.0f;

    UnitBase_Electric_P = 0.0f;
    UnitBase_ElectricDamage = 65.0f;
    // The three electric counts are ints. The maximum of 3 and the minimum of 1 form a pair, so
    // keep them in that order when changing either.
    UnitBase_ElectricAttackNum = 1;
    UnitBase_ElectricNumMax = 3;
    UnitBase_ElectricNumMin = 1;
    UnitBase_ElectricSize = 100.0f;
    UnitBase_ElectricPSpeed = 1.5f;
}

void C_Battle_AllyUnit::WriteSkillDefaults_ArmageddonToLavaField() {
    // Armageddon has no damage, size or count default, only timing and mana values.
    UnitBase_Armageddon_P = 0.0f;
    UnitBase_ArmageddonDelay = 0.33f;
    UnitBase_ArmageddonPSpeed = 100.0f;
    UnitBase_ArmageddonManaObtain = 0.0f;
    UnitBase_ArmageddonManaBallPSpeedNum = 0.0f;

    UnitBase_Incinerate_P = 0.0f;
    UnitBase_IncinerateDamage = 33.0f;
    UnitBase_IncinerateFireNum = 18.0f;
    UnitBase_IncinerateASpeed = 0.07f;
    UnitBase_IncinerateSize = 100.0f;
    UnitBase_IncineratePSpeed = 4.0f;
    UnitBase_IncinerateBSpeed = 62.0f;

    UnitBase_EnergyBullet_P = 0.0f;
    UnitBase_EnergyBulletDamage = 75.0f;
    UnitBase_EnergyBulletSize = 100.0f;
    UnitBase_EnergyBulletFireNum = 6.0f;
    UnitBase_EnergyBulletTime = 25.0f;
    UnitBase_EnergyBulletMSpeed = 125.0f;
    UnitBase_EnergyBulletPSpeed = 3.3f;
    UnitBase_EnergyBulletDSpeed = 0.07f;
    UnitBase_EnergyBulletSplitRan = 0.0f;

    UnitBase_Blizzard_P = 0.0f;
    UnitBase_BlizzardDamage = 90.0f;
    UnitBase_BlizzardNum = 22.0f;
    UnitBase_BlizzardASpeed = 0.065f;
    UnitBase_BlizzardArea = 100.0f;
    UnitBase_BlizzardPSpeed = 4.5f;

    UnitBase_ArcaneRay_P = 0.0f;
    UnitBase_ArcaneRayDamage = 110.0f;
    // An int, so fractions are cut off here, while the otherwise similar UnitBase_LavaFieldNum is
    // a float and keeps them.
    UnitBase_ArcaneRayNum = 1;
    UnitBase_ArcaneRayTime = 0.8f;
    UnitBase_ArcaneRaySize = 55.0f;
    UnitBase_ArcaneRayPSpeed = 3.8f;
    UnitBase_ArcaneRayASpeed = 0.2f;
    UnitBase_ArcaneRayPSpeedResetRan = 0.0f;
    UnitBase_ArcaneRayTimePowerRan = 0.0f;

    UnitBase_MagicCircle_P = 0.0f;
    UnitBase_MagicCircleEffectNum = 25.0f;
    UnitBase_MagicCircleTime = 4.8f;
    UnitBase_MagicCirclePSpeed = 20.0f;
    UnitBase_MagicCirclePSpeedEffectNum = 0.0f;
    // Also an int, in contrast to UnitBase_MagicCirclePSpeedEffectNum just above; both start at 0.
    UnitBase_MagicCircleManaBallCreateNum = 0;

    UnitBase_LavaField_P = 0.0f;
    UnitBase_LavaFieldDamage = 90.0f;
    UnitBase_LavaFieldNum = 1.0f;
    UnitBase_LavaFieldTime = 3.8f;
    UnitBase_LavaFieldSize = 100.0f;
    UnitBase_LavaFieldPSpeed = 5.0f;
    UnitBase_LavaFieldHitDamageRatioNum = 0.0f;
    UnitBase_LavaFieldSizeExpandRatioNum = 0.0f;
}
