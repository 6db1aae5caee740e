#pragma once

// The pooled ally projectile. BuildAllyBullet (AllyPrefabs.h) makes its objects; the
// projectile factory (C_Battle_AllyUnit::Bullet_Create) takes one, places it and calls
// BulletAttack. Built types: magic bullets 1, 3, 8, 10; fireballs 6, 52; constellation star
// 75; energy bullets 16, 33, 36, 66; electric bolts 2, 57, 59 and ball lightning 61; tsunami
// waves 14, 37, 49, 63; incinerate flames 15, 47, 64, 65. Any other type goes straight back to
// its pool.

#include "engine/core/Math.h"
#include "game/projectiles/AllyAttack.h"
#include "game/projectiles/Shot.h"

#include <array>

class C_Battle_AllyBullet : public AllyAttack<C_Battle_AllyBullet> {
public:
    // The long form of the launch; it forwards to the value form.
    void BulletAttack(int PApply_BulletID, int PApply_ExplosionID, int PApply_MagicID, float PUnit_VectorX,
                      float PUnit_VectorY, float PUnit_VectorZ, float EUnit_VectorX, float EUnit_VectorY,
                      float EUnit_VectorZ, float EUnitApply_Attack, float EUnitApply_AccuracyAim,
                      float EUnitApply_AccuracyAimPlus, int EUnitApply_CriRan, float EUnitApply_CriMultiplier,
                      float EUnitApply_PierceNum, float EUnitApply_ExplosionArea, float EUnitApply_BulletSize,
                      float EUnitApply_BulletSpeed, float EUnitApply_SpecialVar01, float EUnitApply_SpecialVar02,
                      float EUnitApply_SpecialVar03, float EUnitApply_SpecialVar04, float EUnitApply_StunTime,
                      float EUnitApply_FreezeTime);
    void BulletAttack(const ally_attack::Shot& shot);
    void OnContactEnter(engine::Collider& other) override;
    // Switches the bullet off and returns it to its type's pool (once, however often called).
    void Bullet_Destroy();
    // One smoke puff where the bullet is.
    void Create_BulletSmoke();

    // ---- Scene references (set by the builder).
    engine::GameObject* Obj_Bullet = nullptr;
    engine::GameObject* Obj_AllyUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjBullet = nullptr;
    engine::Transform* Transform_ObjBullet = nullptr;
    engine::Transform* Transform_ObjBulletSprite = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Bullet = nullptr;
    // The spear's ground glow (on the objects of the bullets built with a child).
    engine::GameObject* Obj_EffectGround_Gaebolg = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_Gaebolg = nullptr;
    // Markers on the electric bolts: the start of the next chain link, and where a link whose
    // counter ends in 1 aims.
    engine::Transform* Transform_ObjElectric_EndPoint01 = nullptr;
    engine::Transform* Transform_ObjElectric_EndPoint02 = nullptr;
    // Sprite_Bullet00 .. Sprite_Bullet11; item 0 is never shown.
    std::array<const engine::Sprite*, 12> Sprite_Bullet{};

    // ---- Set by BulletAttack.
    engine::Vec3 BulletPosition{};
    float BulletAngle = 0.0f;
    float BulletSmokeAngle = 0.0f;
    float ApplyPUnit_VectorX = 0.0f, ApplyPUnit_VectorY = 0.0f;
    float BulletSmoke_ColorR = 1.0f, BulletSmoke_ColorG = 1.0f, BulletSmoke_ColorB = 1.0f;
    int Apply_BulletID = 0;
    int Apply_BulletSmokeID = 0;
    int Apply_BulletHitID = 0;
    int Apply_ExplosionID = 0;
    int Apply_MagicID = 0;
    float UnitApply_FirstAttack = 0.0f;
    float UnitApply_Attack = 0.0f;
    float UnitApply_AccuracyAim = 0.0f;
    float UnitApply_AccuracyAimPlus = 0.0f;
    int UnitApply_CriRan = 0;
    float UnitApply_CriMultiplier = 0.0f;
    float UnitApply_PierceNum = 0.0f;
    float UnitApply_ExplosionArea = 0.0f;
    float UnitApply_BulletSize = 0.0f;
    float UnitApply_BulletSpeed = 0.0f;
    float UnitApply_SpecialVar01 = 0.0f, UnitApply_SpecialVar02 = 0.0f, UnitApply_SpecialVar03 = 0.0f,
          UnitApply_SpecialVar04 = 0.0f;
    float UnitApply_StunTime = 0.0f, UnitApply_FreezeTime = 0.0f;
    float EnergyBullet_Time = 0.0f;
    // Waves and flames (C_Battle_AllyBullet_Waves.cpp).
    float TsunamiDelayRan = 0.0f;
    float Incinerate_ColorR = 1.0f, Incinerate_ColorG = 1.0f, Incinerate_ColorB = 1.0f;
    float Incinerate_DColorR = 0.0f, Incinerate_DColorG = 0.0f, Incinerate_DColorB = 0.0f;
    float Incinerate_SpreadPower_Damage = 1.0f, Incinerate_SpreadPower_Size = 1.0f;
    float BulletSizeUpRatio = 1.0f;
    float BulletAniDeley = 0.05f;
    bool EnergyBullet_SplitON = false;
    int ApplyConstellationTime = 0;
    float ApplyDirectAttack = 0.0f;
    // 0 no spark, 1 at the bullet, 2 at the struck enemy.
    int BulletHit_TargetNum = 0;
    float BulletHit_TargetPositionX = 0.0f, BulletHit_TargetPositionY = 0.0f, BulletHit_TargetPositionZ = 0.0f;

private:
    void Wire();
    // Turns the bullet to `degrees` about z; every move follows this facing.
    void Face(float degrees);
    void Move(float distance);
    void SetTint(float a);
    engine::Vec3 Position() const;
    void MakeSmoke();
    // Takes a general explosion and starts `explosionId` at the bullet's x, y and depth 10.
    void LaunchExplosion(int explosionId, float damage, float sv01, float sv02, float sv03, float sv04);
    void SplitEnergyBullet();
    // An energy bullet's flight time, and whether it splits (a split child never does).
    void EnergySetUp();
    enum class Flight { None, Straight, MagicB, Fireball, Fireball52, Constellation, EnergyA, EnergyB, EnergyC, Electric };
    // The set-up of the types that fly here (None for any other), then the routines of the flight.
    Flight SetUpFlight();
    void StartFlight(Flight flight);
    // The spear (69) and the spirit bullets (19, 31, 43, 56): their whole set-up and start;
    // false for any other type (C_Battle_AllyBullet_Companion.cpp).
    bool StartSpearOrSpirit(int id);

    engine::Routine Play_BulletSmoke();
    engine::Routine Bullet_Moving();
    engine::Routine MagicBulletB_Animation();
    engine::Routine Fireball_Animation();
    engine::Routine Constellation_Smoke();
    engine::Routine Constellation_Moving();
    engine::Routine EnergyBullet_MovingA();
    engine::Routine EnergyBullet_MovingB();
    engine::Routine EnergyBullet_AnimationC();
    engine::Routine Gaebolg_Animation();
    engine::Routine SpiritBulletD_Animation();
    engine::Routine SpiritBullet_Animation();
    engine::Routine SpiritBullet_Moving();
    // The electric bolts and the ball lightning (C_Battle_AllyBullet_Electric.cpp).
    void ElectricSetUp(int id, float s);
    void ChainLink();
    engine::Routine Electric_Animation(int id);
    // The set-up and routines of the waves and flames; false for any other type.
    bool SetUpWaveOrFlame();
    engine::Routine Tsunami_AnimationA();
    engine::Routine Tsunami_AnimationC();
    engine::Routine Tsunami_MovingA();
    engine::Routine Tsunami_MovingC();
    engine::Routine Incinerate_Animation(bool withBlasts);
    engine::Routine Incinerate_Moving();
    void IncinerateBlast(float spread);

    float facingX_ = 1.0f, facingY_ = 0.0f;
};
