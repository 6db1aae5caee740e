#pragma once

// The pooled tornado: a body that turns, moves and scales, with its hit box and sprite on it.
// Kinds by tornado id: 13 travels, wanders and grows; 39 (the void) stands, grows and fades;
// 60 travels straight, shrinks and throws ball lightnings that hang under it. BuildAllyTornado
// (AllyPrefabs.h) makes its objects; the projectile factory calls TornadoAttack.

#include "engine/core/Math.h"
#include "game/projectiles/AllyAttack.h"
#include "game/projectiles/Shot.h"

#include <array>

class C_Battle_AllyTornado : public AllyAttack<C_Battle_AllyTornado> {
public:
    // The long form of the launch; it forwards to the value form.
    void TornadoAttack(int PApply_TornadoID, int PApply_MagicID, float PUnit_VectorX, float PUnit_VectorY,
                       float PUnit_VectorZ, float EUnit_VectorX, float EUnit_VectorY, float EUnit_VectorZ,
                       float EUnitApply_Attack, float EUnitApply_AccuracyAim, int EUnitApply_CriRan,
                       float EUnitApply_CriMultiplier, float EUnitApply_TornadoSize,
                       float EUnitApply_TornadoSizeExpand, float EUnitApply_TornadoSpeed,
                       float EUnitApply_TornadoTime, float EUnitApply_SpecialVar01, float EUnitApply_SpecialVar02,
                       float EUnitApply_SpecialVar03, float EUnitApply_SpecialVar04, float EUnitApply_StunTime,
                       float EUnitApply_FreezeTime);
    void TornadoAttack(const ally_attack::Whirl& whirl);
    // Up to two ball lightnings, each only while more than 10 wait in their pool.
    void BallLightningAttack();
    void OnContactEnter(engine::Collider& other) override;

    // ---- Scene references (set by the builder).
    V_SoundManager* Script_SoundManager = nullptr;
    engine::BoxCollider* BoxCollider_ObjTornado = nullptr;
    engine::Transform* Transform_ObjTornado = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Tornado = nullptr;
    // Sprite_Tornado00 .. Sprite_Tornado04.
    std::array<const engine::Sprite*, 5> Sprite_Tornado{};

    // ---- Set by TornadoAttack and the routines.
    float TornadoAngle = 0.0f;
    int Apply_TornadoID = 0;
    int Apply_MagicID = 0;
    float UnitApply_Attack = 0.0f;
    float UnitApply_AccuracyAim = 0.0f;
    int UnitApply_CriRan = 0;
    float UnitApply_CriMultiplier = 0.0f;
    float UnitApply_TornadoSize = 0.0f, UnitApply_TornadoSizeExpand = 0.0f, UnitApply_TornadoSpeed = 0.0f,
          UnitApply_TornadoTime = 0.0f;
    float UnitApply_SpecialVar01 = 0.0f, UnitApply_SpecialVar02 = 0.0f, UnitApply_SpecialVar03 = 0.0f,
          UnitApply_SpecialVar04 = 0.0f;
    float UnitApply_StunTime = 0.0f, UnitApply_FreezeTime = 0.0f;
    float BUnitApply_Attack = 0.0f;
    int ApplyTornadoHitSoundID = 0;
    float ApplyTornadoExpand = 0.0f;
    float ApplyTornadoRetainDamageRatio = 1.0f;
    float ApplyTornadoMoveRan_Min = 0.0f, ApplyTornadoMoveRan_Max = 0.0f;
    int Tornado_HitSoundNum = 0;
    bool BallLightningAttackON = false;

private:
    void Wire();
    void Turn(float degrees);
    void SetAlpha(float a);
    void Show(const engine::Sprite* s);
    // Deactivates the object, blanks it and appends it to its pool (once).
    void Finish();

    engine::Routine Tornado_Attack();
    engine::Routine Tornado_Moving();
    engine::Routine Tornado_AnimationA();
    engine::Routine Tornado_AnimationB();
    engine::Routine Tornado_AnimationC();

    float facingX_ = 1.0f, facingY_ = 0.0f;
};
