#pragma once

// The player unit's shared fields: the applied values, flags and life that enemies,
// projectiles, items and panels read outside the unit. C_Battle_AllyUnit inherits the board, so
// they stay C_Battle_AllyUnit::Unit_Hp and the like; a file that needs only these includes this
// header instead of the unit's.
//
// They keep their values from one battle to the next; the battle set-up puts some of them back,
// and the first recompute of a battle overwrites the applied ones.

#include "game/state/Board.h"

#define EF_ALLY_UNIT_BOARD(X) \
    /* Applied values the recompute derives. */ \
    X(float, UnitApply_HpMax, 0.0f) \
    X(float, UnitApply_MoveSpeed, 0.0f) \
    X(float, UnitApply_Vision, 0.0f) \
    X(float, UnitApply_FireballDirectDamageRatio, 0.0f) \
    X(float, UnitApply_ShieldDTime, 0.0f) \
    X(float, UnitApply_ShieldAttackNum, 0.0f) \
    X(float, UnitApply_ShieldChargeDTime, 0.0f) \
    X(float, UnitApply_TsunamiFlowSpeed, 0.0f) \
    X(float, UnitApply_ElectricZoneDamage, 0.0f) \
    X(float, UnitApply_ElectricZoneDamagePlusRatioNum, 0.0f) \
    X(float, UnitApply_SatelliteDamage, 0.0f) \
    X(float, UnitApply_SatelliteExplosionArea, 0.0f) \
    X(int, UnitApply_SatelliteDamageCriRanSumNum, 0) \
    X(float, UnitApply_MeteorNum, 0.0f) \
    X(float, UnitApply_GhostVampireRatioNum, 0.0f) \
    X(int, UnitApply_GhostDestroyRan, 0) \
    X(float, UnitApply_IceNovaTime, 0.0f) \
    X(float, UnitApply_IceNovaFreezeSlowRatioNum, 0.0f) \
    X(float, UnitApply_TornadoADelay, 0.0f) \
    X(float, UnitApply_TornadoRetainDamageRatio, 0.0f) \
    X(float, UnitApply_ElectricEnforceDamage, 0.0f) \
    X(float, UnitApply_ArmageddonDelay, 0.0f) \
    X(float, UnitApply_ArmageddonPSpeed, 0.0f) \
    X(float, UnitApply_ArmageddonManaObtain, 0.0f) \
    X(float, UnitApply_ArmageddonEnemyHpRatioMax, 0.0f) \
    X(float, UnitApply_ArmageddonEnemyHpRatioSec, 0.0f) \
    X(float, UnitApply_ArmageddonManaBallPSpeedNum, 0.0f) \
    X(int, UnitApply_IncinerateSpreadPowerLvNum, 0) \
    X(float, UnitApply_IncinerateDamageMulSumNum, 0.0f) \
    /* A running counter of the incinerate routine, reset by the battle set-up. */ \
    X(float, UnitApply_IncinerateDamageMulSumNum_CastNum, 0.0f) \
    X(float, UnitApply_EnergyBulletTime, 0.0f) \
    X(int, UnitApply_EnergyBulletSplitRan, 0) \
    X(int, UnitApply_EnergyBulletPowerRan, 0) \
    X(float, UnitApply_EnergyBulletExplosionArea, 0.0f) \
    X(float, UnitApply_BlizzardSlowRatioNum, 0.0f) \
    X(float, UnitApply_LavaFieldSizeExpandRatioNum, 0.0f) \
    X(int, UnitApply_MagicBullet_CriRan, 0) \
    X(int, UnitApply_Fireball_CriRan, 0) \
    X(int, UnitApply_Thunder_CriRan, 0) \
    X(int, UnitApply_Tsunami_CriRan, 0) \
    X(int, UnitApply_Spirit_CriRan, 0) \
    X(int, UnitApply_ElectricZone_CriRan, 0) \
    X(int, UnitApply_Satellite_CriRan, 0) \
    X(int, UnitApply_Meteor_CriRan, 0) \
    X(int, UnitApply_IceNova_CriRan, 0) \
    X(int, UnitApply_Tornado_CriRan, 0) \
    X(int, UnitApply_Electric_CriRan, 0) \
    X(int, UnitApply_Incinerate_CriRan, 0) \
    X(int, UnitApply_EnergyBullet_CriRan, 0) \
    X(int, UnitApply_Blizzard_CriRan, 0) \
    X(int, UnitApply_ArcaneRay_CriRan, 0) \
    X(int, UnitApply_LavaField_CriRan, 0) \
    X(float, UnitApply_ElectricZone_CriMultiplier, 0.0f) \
    X(float, UnitApply_Satellite_CriMultiplier, 0.0f) \
    X(int, UnitApply_DetonateDeadRan, 0) \
    X(float, UnitApply_DetonateDeadDamageRatioNum, 0.0f) \
    /* Running flags. */ \
    X(bool, IsRapture_P, false) \
    X(bool, IsDestroyField_P, false) \
    /* Variant ids. */ \
    X(int, ApplyID_Satellite, 4) \
    X(int, ApplyID_ElectricZone, 1) \
    X(int, ApplyID_ElectricZoneSound, 2) \
    X(int, ApplyID_Tornado, 13) \
    /* Derived values. */ \
    X(float, ApplyEnemyHpRatio, 1.0f) \
    X(float, ApplyEnemyMoveSpeedRatio, 1.0f) \
    X(float, ApplyHydraHpRatio, 0.0f) \
    X(float, ApplyDeathdoorEnemyKillHpRatio, 0.0f) \
    X(float, ApplyHpAlmostDamageUpRatio, 0.0f) \
    X(int, ApplyCriTriggerHitNum, 0) \
    X(float, ApplyBombDamageRatio, 0.0f) \
    X(float, ApplyTrapDamageRatio, 0.0f) \
    X(float, ApplyFreezeTime, 0.0f) \
    X(float, ApplyStunTime, 0.0f) \
    X(int, ApplyHpBallCreateRan, 0) \
    X(float, ApplyHpballExcessRatio, 0.0f) \
    /* HP balls picked that raised the maximum; written by the pick-up and the snapshot restore. */ \
    X(int, ApplyHpballUpHpMaxNum, 0) \
    X(float, ApplyHpBallDivineTime, 0.0f) \
    X(int, ApplyArtifactReinforceRanNum, 0) \
    X(float, ApplyStopHpRegenRateNum, 0.0f) \
    X(float, ApplyShieldHpRegenNum, 0.0f) \
    /* The shield regeneration in effect: ApplyShieldHpRegenNum while charges are held, else 0. */ \
    X(float, ApplyShieldHpRegenPlus, 0.0f) \
    /* Evolution steps reached in this battle (0 to 20). */ \
    X(int, ApplyEvolutionTime, 0) \
    /* Life and battle-wide state. */ \
    X(bool, Unit_IsLive, false) \
    X(float, Unit_Hp, 0.0f) \
    X(float, Unit_HpPlus, 0.0f) /* extra HP above the maximum, taken first */ \
    /* HP an ability choice grants; the next recompute pays it out and puts it back to 0. */ \
    X(float, Unit_HpRecovery, 0.0f) \
    X(int, Unit_IsArise, 0) \
    X(bool, IsDivine, false) \
    X(bool, IsGhostProgress, false) \
    X(float, SpecialValue_GhostManaRatioNum, 0.0f) \
    X(float, SpecialValue_GhostVampireRatioNum, 0.0f) \
    X(bool, IsLevelUpON, false) \
    X(bool, IsArtifactShowBattleStatus, false) \
    X(int, ShieldFirstON, 0) \
    X(float, SpecialValue_ElectricZone, 0.0f) \
    X(float, Satellite_AniDelay, 0.0f) \
    X(float, VolcanoTime, 0.0f) \
    X(int, ConstellationTime, 0)

struct AllyUnitBoard {
    EF_ALLY_UNIT_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_ALLY_UNIT_BOARD(EF_BOARD_RESET) }
};
