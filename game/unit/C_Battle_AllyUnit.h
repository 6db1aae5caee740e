#pragma once

#include "engine/core/Component.h"

// The player's unit on the battle scene's Obj_UnitAlly. The statics below are read and written by
// the battle run and the state code; the unit's own behaviour is grown by the player-unit code.
class C_Battle_AllyUnit : public engine::Component {
public:
    // The object is off when the battle loads; switching it on derives the unit once.
    void Start() override { StartInformation_A(); }

    // Writes the defaults and, in a battle, derives the applied values and (re)starts the skills.
    // The player-unit code supplies the derivation.
    void StartInformation_A() {}
    // The unit's damage intake; types: 0 contact, 1 enemy explosion, 2 trap or void zone.
    // The player-unit code supplies the evasion, reduction and HP bookkeeping.
    void Unit_Damage(float EUnitApply_Damage, float EUnitApply_SpecialVar, int EIsDamageType) {
        (void)EUnitApply_Damage;
        (void)EUnitApply_SpecialVar;
        (void)EIsDamageType;
    }
    // Redraws the HP bars and starts the death sequence at 0 HP (player-unit code).
    void Unit_StatBar() {}
    // The final death, which ends in C_Battle_Manager.End_Battle (player-unit code).
    void Unit_DeathON() {}
    // Fills the battle status panel (player-unit code).
    void Display_BattleStatus() {}
    // Recomputes the maximum HP and heals by HpBonus; ApplyID 2 is the HP ball (player-unit code).
    void Unit_HpMaxUp(int ApplyID, float HpBonus) {
        (void)ApplyID;
        (void)HpBonus;
    }
    // Invulnerability from an HP ball and from the charm (player-unit code).
    void Unit_HpBallDivine() {}
    void Unit_ItemDivine() {}
    // Places one element of the ability detail panel by language (player-unit code).
    void UI_AbilityDetail() {}

    static inline bool Unit_IsLive = false;
    static inline float Unit_Hp = 0.0f;
    static inline float UnitApply_HpMax = 0.0f;
    static inline float Unit_HpPlus = 0.0f;
    static inline int Unit_IsArise = 0;
    static inline bool IsDivine = false;
    static inline bool IsGhostProgress = false;
    static inline int ShieldFirstON = 0;
    static inline int ApplyEvolutionTime = 0;
    static inline int ApplyHpballUpHpMaxNum = 0;
    static inline bool IsArtifactShowBattleStatus = false;
    static inline bool IsLevelUpON = false;
    static inline float ApplyShieldHpRegenPlus = 0.0f;
    // Multipliers of every enemy set up from now on; 1 until the first derivation.
    static inline float ApplyEnemyHpRatio = 1.0f;
    static inline float ApplyEnemyMoveSpeedRatio = 1.0f;
    static inline float ApplyDeathdoorEnemyKillHpRatio = 0.0f;
    static inline float ApplyStunTime = 0.0f;
    static inline float ApplyHpAlmostDamageUpRatio = 0.0f;
    static inline int ApplyCriTriggerHitNum = 0;
    static inline float ApplyHydraHpRatio = 0.0f;
    static inline int UnitApply_SatelliteDamageCriRanSumNum = 0;
    static inline float UnitApply_IncinerateDamageMulSumNum = 0.0f;
    static inline float UnitApply_IncinerateDamageMulSumNum_CastNum = 0.0f;
    static inline float UnitApply_BlizzardSlowRatioNum = 0.0f;
    static inline float UnitApply_IceNovaFreezeSlowRatioNum = 0.0f;
    static inline float SpecialValue_GhostVampireRatioNum = 0.0f;
    static inline float SpecialValue_GhostManaRatioNum = 0.0f;
    static inline int UnitApply_GhostDestroyRan = 0;
    static inline int UnitApply_DetonateDeadRan = 0;
    static inline float UnitApply_DetonateDeadDamageRatioNum = 0.0f;
    static inline float ApplyBombDamageRatio = 0.0f;
    static inline float ApplyTrapDamageRatio = 0.0f;
    static inline float ApplyHpballExcessRatio = 0.0f;
    static inline float ApplyHpBallDivineTime = 0.0f;
    static inline int ApplyHpBallCreateRan = 0;
    static inline float UnitApply_ArmageddonManaObtain = 0.0f;
    static inline float UnitApply_ArmageddonManaBallPSpeedNum = 0.0f;
    static inline float UnitApply_ArmageddonPSpeed = 0.0f;
    static inline float UnitApply_ArmageddonDelay = 0.0f;
    static inline float UnitApply_ArmageddonEnemyHpRatioMax = 0.0f;
    static inline float UnitApply_ArmageddonEnemyHpRatioSec = 0.0f;
    static inline bool IsRapture_P = false;
};
