#pragma once

// The pooled ally explosion or strike, on the first child of its pooled object. BuildAllyExplosion
// (AllyPrefabs.h) makes the object with its blast sprite first and the cloud and glow sprites
// after it; the battle's plain placeholder objects work too, without the overlays.
// Built ids: 5, 6, 7, 8, 9, 12, 17, 18, 24, 32, 33, 34, 35, 38, 41, 48, 50, 52, 53, 54, 58, 64,
// 68, 70, 71, 75.

#include "engine/core/Math.h"
#include "game/battle/Blast.h"
#include "game/projectiles/AllyAttack.h"

class C_Battle_AllyExplosion : public AllyAttack<C_Battle_AllyExplosion> {
public:
    // The long form of the launch; it forwards to the value form.
    void ExplosionAttack(int PApply_ExplosionID, int PApply_MagicID, float EUnitApply_Damage, int EUnitApply_CriRan,
                         float EUnitApply_CriMultiplier, float EUnitApply_ExplosionArea, float EUnitApply_SpecialVar01,
                         float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03, float EUnitApply_SpecialVar04,
                         float EUnitApply_StunTime, float EUnitApply_FreezeTime);
    void ExplosionAttack(const ally_attack::Blast& blast);
    void OnContactEnter(engine::Collider& other) override;
    // Switches the explosion off and returns it to the pool of its id (once, however often called).
    void Explosion_Destroy();

    // ---- Scene references (set by the builder; missing overlays are skipped).
    engine::GameObject* Obj_Explosion = nullptr;
    engine::GameObject* Obj_BlizzardSprite = nullptr;
    engine::GameObject* Obj_EffectGround_GhostExplosion = nullptr;
    engine::GameObject* Obj_EffectGround_LevelUpExplosion = nullptr;
    engine::GameObject* Obj_MeteorSprite = nullptr;
    engine::GameObject* Obj_EffectGround_MeteorC = nullptr;
    engine::Transform* Transform_Meteor = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Meteor = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_MeteorC = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::Transform* Transform_ObjExplosion = nullptr;
    engine::Transform* Transform_ObjExplosionSprite = nullptr;
    engine::BoxCollider* BoxCollider_ObjExplosionSprite = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Explosion = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Blizzard = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_GhostExplosion = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_LevelUpExplosion = nullptr;
    // The thunder strikes' bolt over the blast and the ground glow of 58.
    engine::GameObject* Obj_ThunderSprite = nullptr;
    engine::GameObject* Obj_EffectGround_ThunderD = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Thunder = nullptr;
    engine::SpriteRenderer* SpriteRenderer_EffectGround_ThunderD = nullptr;

    // ---- Set by ExplosionAttack and the routines.
    engine::Vec3 BaseExplosionScale{1.0f, 1.0f, 1.0f};
    int Apply_ExplosionID = 0;
    int Apply_MagicID = 0;
    float UnitApply_Damage = 0.0f;
    int UnitApply_CriRan = 0;
    float UnitApply_CriMultiplier = 0.0f;
    float UnitApply_SpecialVar01 = 0.0f, UnitApply_SpecialVar02 = 0.0f, UnitApply_SpecialVar03 = 0.0f,
          UnitApply_SpecialVar04 = 0.0f;
    float UnitApply_StunTime = 0.0f, UnitApply_FreezeTime = 0.0f;
    float UnitApply_ExplosionArea = 0.0f;
    float ApplyExplosionArea = 0.0f;
    float Delay_BoxCollider = 0.07f;

    // Scene data of the template: the world depth the hit box reaches down to (0 = its own).
    float HitDepth = 0.0f;

private:
    void Wire();
    void Show(int frame, int look);
    void Blank();
    void ScaleFromBase(float factor = 1.0f);
    void OpenWindow();
    void ReArm();
    void CloseWindow();
    void PlayExplosionSound(int clip);

    engine::Routine Explosion_Animation();
    engine::Routine Explosion18_Animation();
    engine::Routine Explosion48_Animation();
    engine::Routine Explosion50_Animation();
    engine::Routine Explosion52_Animation_A();
    engine::Routine Explosion52_Animation_B();
    engine::Routine Explosion64_Animation();
    engine::Routine DestroyField_Animation();
    engine::Routine BlizzardA_Animation();
    engine::Routine BlizzardB_Animation();
    engine::Routine GroundGlow(engine::GameObject* glow, engine::SpriteRenderer* renderer);
    engine::Routine GravityOrb_Animation();
    // The thunder strikes (C_Battle_AllyExplosion_Thunder.cpp).
    void ThunderSetUp(int id, float area);
    void StartThunder(int id);
    void ShowBolt(bool on);
    void BoltColour(engine::Color c);
    void ReCastThunder();
    engine::Routine ThunderA_Animation();
    engine::Routine ThunderB_Animation();
    engine::Routine ThunderC_Animation();
    engine::Routine ThunderD_Animation();
    engine::Routine Explosion41_Animation_A();
    engine::Routine Explosion41_Animation_B();
    engine::Routine Explosion58_Animation();
    // The meteors (C_Battle_AllyExplosion_Meteors.cpp).
    engine::Routine MeteorA_Animation();
    engine::Routine MeteorB_Animation();
    engine::Routine MeteorC_AnimationA();
    engine::Routine MeteorC_AnimationB();
    engine::Routine MeteorC_AnimationC();
    engine::Routine Explosion9_Animation();
    // The hit box's size and centre in x and y; its depth stays level with the enemies.
    void SetBox(float x, float y, float cx, float cy);
    // The impact of meteor 9, 32 or 54: the hit routine, the sound and the ground patch.
    void MeteorImpact();
    void HideMeteor();
};
