/*
 * Holds the state of one pooled enemy and declares the calls that act on it. A hit enters through
 * Unit_Damage, which changes HP and status fields and then calls Unit_Death. Freeze, stun and slow
 * run as routines over shared timers and flags, and they stop and restart walking and movement.
 * Several UnitApply_ values are worked out again from their BUnitApply_ partners when a wound or
 * freeze changes them, so such changes do not pile up.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleCalls.h"
#include "game/battle/Hit.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class Shader;
class BoxCollider;
class Rigidbody;
struct Sprite;
}  // namespace engine
namespace enemy_kinds {
struct Row;
}

// One pooled enemy body. A spawner places it and calls Start_Unit, which re-arms it for a kind;
// a death or removal parks it at depth 999 and appends it to its pool again.
class C_Battle_EnemyUnit : public engine::Component {
public:
    C_Battle_EnemyUnit();

    void Start_Unit(int PUnitID, float PUnit_SpecialVarA, float PUnit_SpecialVarB);

    void Unit_Damage(int EApply_MagicID, float EUnitApply_Damage, int EUnitApply_CriRan, float EUnitApply_CriMultiplier,
                     float EUnitApply_SpecialVar01, float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03,
                     float EUnitApply_SpecialVar04, float EUnitApply_StunTime, float EUnitApply_FreezeTime);
    // Unpacks the hit in the exact parameter order of the long overload. Most of these arguments
    // are floats, so a swapped pair would still compile.
    void Unit_Damage(const ally_attack::Hit& h) {
        Unit_Damage(h.magicId, h.damage, h.criRan, h.criMul, h.sv1, h.sv2, h.sv3, h.sv4, h.stun, h.freeze);
    }
    // Expects a time already scaled by the unit's resistance, as Unit_Damage passes it; no
    // resistance is applied inside. The same holds for Status_Stun.
    void Status_Freeze(float EUnitApply_FreezeTime);
    void Status_Stun(float EUnitApply_StunTime);
    void ColdSeasonSlow_Start();
    void ColdSeasonSlow_End();
    void Unit_StatBuff();

    void Unit_Death();
    void Unit_InstantDeath();
    void Unit_Destroy();
    void Unit_Destroy_Simple();
    void Unit_Destroy_Simple_All();
    void Unit_Destroy_Ghost();
    void Unit_Destroy_DeathTime();
    void Unit_Destroy_Armageddon();
    void Unit_DetonateDead();
    void Unit_Attack();
    void Unit_AttackShield();

    bool HasSpecialEffect(int code) const;
    // The mana a paid kill hands to the level-up code, from the kind's table mana.
    static float KillMana(float manaGainNum);

    // References set in the enemy template.
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_PlayUnit = nullptr;
    engine::GameObject* Obj_PlayUnitShield = nullptr;
    engine::GameObject* Obj_Unit = nullptr;
    engine::GameObject* Obj_UnitSprite = nullptr;
    engine::Rigidbody* Rigidbody_ObjUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::Transform* Transform_ObjUnit = nullptr;
    engine::Transform* Transform_ObjEGUnit = nullptr;
    engine::Transform* Transform_ObjUnitSprite = nullptr;
    const engine::Sprite* Sprite_Trans = nullptr;
    std::array<engine::GameObject*, 5> Array_ObjUnitSpecialDummy{};
    std::array<engine::SpriteRenderer*, 5> Array_SpriteRendererUnitSpecialDummy{};

    // Holds effect codes and changes during a life: the first hit erases code 3, so its enrage
    // cannot apply twice from one entry.
    std::vector<int> List_UnitSpecialEffect;
    std::vector<const engine::Sprite*> List_UnitMotionAction;
    // The enrage rewrites List_UnitMotionAction first and then copies it here, so both lists show
    // the new pictures.
    std::vector<const engine::Sprite*> List_ApplyUnitMotionAction;
    std::array<int, 5> List_Coroutine{};

    int UnitID = 0;
    int DeathMotionID = 0;
    int Unit_NameInt = 0;
    int Unit_Cal_NameInt = 0;
    float Unit_SpecialVarA = 0.0f;
    float Unit_SpecialVarB = 0.0f;

    bool Unit_IsLive = false;
    bool IsDestroy = false, IsDestroySimple = false, IsDeathAttack = false, IsAttackON = false;
    // Unit_AttackDelay sets this back to 0 after 0.15 s.
    int AttackNum = 0;
    // The two states exclude each other: the freeze routine quits at once while IsStun is set, and
    // the stun routine does the same for IsFreeze.
    bool IsFreeze = false, IsStun = false;
    // Time_Freeze and Time_Stun count down frame by frame. Time_FreezeSlow keeps the full freeze
    // length, because the slow that follows a freeze needs it when Time_Freeze has already run
    // out.
    float Time_Freeze = 0.0f, Time_FreezeSlow = 0.0f, Time_Stun = 0.0f;
    bool IsAbsoluteZero_Slow = false;
    int ColdSeason_SlowStackNum = 0;
    bool IsAtlas_DestroyArmageddon = false;

    int UnitBase_ExplosionID = 0;
    float UnitBase_Attack = 0.0f, UnitBase_ExplosionArea = 0.0f, UnitBase_HpMax = 0.0f, UnitBase_HitDamageRatio = 1.0f,
          UnitBase_DebuffResistance = 0.0f, UnitBase_MoveSpeed = 0.0f, UnitBase_UnitSize = 0.0f;
    float ManaGainNum = 0.0f;

    float UnitApply_Attack = 0.0f, UnitApply_ExplosionArea = 0.0f, UnitApply_HpMax = 0.0f, Unit_Hp = 0.0f;
    float Unit_HpMaxRatio_Bonus = 1.0f;
    // UnitApply_HitDamageRatio multiplies incoming damage, so 1.5 means half as much again and a
    // smaller value means a tougher unit.
    float UnitApply_HitDamageRatio = 1.0f, UnitApply_DebuffResistance = 1.0f;
    // These are factors on the duration, not amounts taken off it: 1 lets the full time through
    // and 0 makes the unit immune. Each use shrinks the factor to 0.67 of itself.
    float UnitApply_FreezeResistance = 1.0f, UnitApply_StunResistance = 1.0f;
    float UnitApply_MoveSpeed = 0.0f, UnitApply_MoveDelay = 0.0f, UnitApply_UnitSize = 1.0f;
    // Slows are kept apart from UnitApply_MoveSpeed, so ending one means working out this factor
    // again and not undoing a multiplication.
    float UnitApply_MoveSpeed_Buff = 1.0f;
    float ApplyUnitSizeRatio = 1.0f, ApplyUnitSizeRatio_Min = 0.95f, ApplyUnitSizeRatio_Max = 1.05f;
    // Reference values for the current life. Wounds, melt stacks and freezes multiply these and
    // store the result in the UnitApply_ fields.
    float BUnitApply_Attack = 0.0f, BUnitApply_ExplosionArea = 0.0f, BUnitApply_HitDamageRatio = 1.0f,
          BUnitApply_MoveSpeed = 0.0f, BUnitApply_MoveDelay = 0.0f, BUnitApply_UnitSize = 1.0f;
    // HP that falls below this after a hit is set to 0. At 0 the rule has no effect, since HP is
    // clamped at 0 from below.
    float Unit_DeathdoorEnemyKillHpNum = 0.0f;
    float HpAlmostDamageUp_HpNum = 0.0f;
    float DetonateDead_Area = 0.0f, DetonateDead_Damage = 0.0f;

    // Per-unit hit counters that Unit_Damage advances; they must not carry over to the next life
    // of a pooled body.
    int ElectricZoneDamagePlus_Count = 0, EMP_StunCount = 0, Melt_DebuffCount = 0, SatelliteDamageCriRanSumNum = 0,
        Unit_CriTriggerHitNum = 0, DragonBreathDamageMulSumNum = 0;
    // The cast number last seen by the growing damage bonus; a higher one starts the bonus over.
    float DragonBreathDamageMulSumNum_CastNum = 0.0f;

    float MoveRan_Min = 0.0f, MoveRan_Max = 0.0f;
    engine::Vec3 UnitPosition{};
    engine::Vec3 UnitBaseScale{1.0f, 1.0f, 1.0f};

    engine::SpriteRenderer* Motion_Unit = nullptr;
    const engine::Shader* ShaderGUItext = nullptr;
    const engine::Shader* ShaderSpritesDefault = nullptr;
    // The resting tint. Flashes and freezes set the sprite directly and return to these values, so
    // a lasting colour change has to be stored here too.
    float Unit_ColorR = 1.0f, Unit_ColorG = 1.0f, Unit_ColorB = 1.0f;
    float UnitHitEffectValue_R = 1.0f, UnitHitEffectValue_G = 1.0f, UnitHitEffectValue_B = 1.0f;
    float UnitHitEffectValue_R_Hydra = 0.0f, UnitHitEffectValue_G_Hydra = 0.15f, UnitHitEffectValue_B_Hydra = 0.0f;
    float UnitDeathMotionDelay = 0.18f;

    // Set by the scene builder: the battle controller, so a death needs no lookup.
    class C_Battle_Manager* Script_BattleManager = nullptr;

private:
    // The values index the array of timer names in Unit_HitEffect, so their order must match it.
    enum class Flash { Normal, Cri, Hydra };

    void ResetSpecialParts();
    void ReadUnitStatRow();
    void ResetStatus();
    void ApplyKindTuning(const enemy_kinds::Row& kind);
    void PlaceTrapParts();
    void SetUpLayers();
    void RollSizeRatio();
    void ApplyEnemyStatVariables();
    void LoadMotion();
    void ApplyEnrageAndWoundedForm();
    void StartWalk(bool afterStatus);
    void StartMovement();
    void StopWalkAndMovement();
    void SetColliderOn(bool on);
    void SetKinematic(bool kinematic);
    void SetTint(float r, float g, float b, float a);
    void ParkInPool();
    void LeaveField();
    bool PayKill();
    void DismissTraps();
    void Blast(bool toShield);

    engine::Routine Unit_Action(int frames, float wait);
    engine::Routine Unit_Action02();
    engine::Routine Unit_Action04();
    engine::Routine Unit_Move();
    engine::Routine Unit_MoveRush();
    engine::Routine Unit_MinionDivine();
    engine::Routine Unit_Expand();
    // Status_Freeze and Status_Stun set the remaining time before they start these routines; with
    // no time left the wait loop would end at once.
    engine::Routine Play_Status_Freeze();
    engine::Routine Play_Status_Stun();
    engine::Routine Play_IceNovaFreezeSlow();
    void Unit_HitEffect(Flash kind);
    engine::Routine Unit_AttackDelay();
    engine::Routine Play_Unit_Death();
    engine::Routine Play_Unit_DeathTime();
    void TerraFadeStep(int i);
    void TerraFadeEnd();
};
