#pragma once

// The pooled arcane ray: a straight beam with a flare at its root, turned from its start point
// to its aim point, hitting everything along it until its 22nd time step and fading out by its
// 25th. Kinds by bullet id: 4, 51 and 67 hit each enemy once; 40 flickers and re-arms every
// half second. BuildAllyArcaneRay (AllyPrefabs.h) makes its objects: the pooled root is the
// turning body, its first child the beam with this component and the hit box, then the flare.

#include "engine/core/Math.h"
#include "game/projectiles/AllyAttack.h"
#include "game/projectiles/Shot.h"

#include <array>

class C_Battle_AllyArcaneRay : public AllyAttack<C_Battle_AllyArcaneRay> {
public:
    // The long form of the launch; it forwards to the value form.
    void BulletAttack(int PApply_BulletID, int PApply_ExplosionID, int PApply_MagicID, float PUnit_VectorX,
                      float PUnit_VectorY, float PUnit_VectorZ, float EUnit_VectorX, float EUnit_VectorY,
                      float EUnit_VectorZ, float EUnitApply_Attack, float EUnitApply_AccuracyAim,
                      float EUnitApply_AccuracyAimPlus, int EUnitApply_CriRan, float EUnitApply_CriMultiplier,
                      float EUnitApply_PierceNum, float EUnitApply_ExplosionArea, float EUnitApply_BulletSize,
                      float EUnitApply_BulletSpeed, float EUnitApply_ArcaneRayTime, float EUnitApply_SpecialVar01,
                      float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03, float EUnitApply_SpecialVar04,
                      float EUnitApply_StunTime, float EUnitApply_FreezeTime);
    void BulletAttack(const ally_attack::Shot& shot);
    void OnContactEnter(engine::Collider& other) override;

    // ---- Scene references (set by the builder).
    engine::GameObject* Obj_Bullet = nullptr;
    engine::Transform* Transform_ObjBullet = nullptr;
    engine::Transform* Transform_ObjBulletSprite = nullptr;
    engine::Transform* Transform_ObjBulletFireSprite = nullptr;
    engine::BoxCollider* BoxCollider_ObjArcaneRaySprite = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Bullet = nullptr;
    engine::SpriteRenderer* SpriteRenderer_BulletFire = nullptr;
    // Sprite_Bullet01 .. Sprite_Bullet06; item 0 unused.
    std::array<const engine::Sprite*, 7> Sprite_Bullet{};

    // ---- Set by BulletAttack.
    int Apply_BulletID = 0;
    int Apply_MagicID = 0;
    float UnitApply_Attack = 0.0f;
    float UnitApply_AccuracyAimPlus = 0.0f;
    int UnitApply_CriRan = 0;
    float UnitApply_CriMultiplier = 0.0f;
    float UnitApply_BulletSize = 0.0f;
    float UnitApply_ArcaneRayTime = 0.0f;
    float UnitApply_SpecialVar01 = 0.0f, UnitApply_SpecialVar02 = 0.0f, UnitApply_SpecialVar03 = 0.0f,
          UnitApply_SpecialVar04 = 0.0f;
    float UnitApply_StunTime = 0.0f, UnitApply_FreezeTime = 0.0f;
    bool IsCollisionON = false;

private:
    void SetColour(engine::Color c);
    void ShowFrames(int beam, int flare);
    void OpenWindow();

    engine::Routine ArcaneRay_Animation();
    engine::Routine ArcaneRayB_Animation();
    engine::Routine ArcaneRay_Time();
};
