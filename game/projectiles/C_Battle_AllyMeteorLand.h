#pragma once

// A pooled ground patch: scorch mark (1), burning ground (2), crater (3) or lava field (4).
// EquipMeteorLand (AllyPrefabs.h) makes its object with picture, collider and this component on
// the one object; a launcher takes it from List_MeteorLand_Empty, places and activates it and
// calls Start_MeteorLand. Burning ground and lava fields hit in cycles of 0.498 s; every patch
// fades out and returns itself to the pool.

#include "game/projectiles/AllyAttack.h"
#include "game/projectiles/Shot.h"

class C_Battle_AllyMeteorLand : public AllyAttack<C_Battle_AllyMeteorLand> {
public:
    // The long form of the start; it forwards to the value form.
    void Start_MeteorLand(int PApply_MeteorLandID, int PApply_MagicID, float PApplyMeteorLand_Attack,
                          int PApplyMeteorLand_CriRan, float PApplyMeteorLand_CriMultiplier,
                          float PApplyMeteorLand_Size, float PApplyMeteorLand_Time,
                          float PApplyMeteorLand_SpecialVar01, float PApplyMeteorLand_SpecialVar02,
                          float PApplyMeteorLand_SpecialVar03, float PApplyMeteorLand_SpecialVar04);
    void Start_MeteorLand(const ally_attack::Patch& patch);
    void OnContactEnter(engine::Collider& other) override;

    // Takes an idle patch, puts it at `at` (world), switches it on and returns its component;
    // null when the pool is empty, and the caller then lays no patch.
    static C_Battle_AllyMeteorLand* TakePlaced(float x, float y, float z);

    // ---- Scene references.
    V_SoundManager* Script_SoundManager = nullptr;
    engine::BoxCollider* BoxCollider_ObjMeteorLand = nullptr;
    engine::Transform* Transform_ObjMeteorLand = nullptr;
    engine::SpriteRenderer* SpriteRenderer_MeteorLand = nullptr;

    // ---- State.
    int Apply_MeteorLand_ID = 0;
    int Apply_MagicID = 0;
    float ApplyMeteorLand_Attack = 0.0f;
    int ApplyMeteorLand_CriRan = 0;
    float ApplyMeteorLand_CriMultiplier = 0.0f;
    float ApplyMeteorLand_SpecialVar01 = 0.0f, ApplyMeteorLand_SpecialVar02 = 0.0f,
          ApplyMeteorLand_SpecialVar03 = 0.0f, ApplyMeteorLand_SpecialVar04 = 0.0f;
    float ApplyMeteorLand_Size = 0.0f;
    float ApplyMeteorLand_Time = 0.0f;
    bool MeteorLandAttackON = false;
    float MeteorLandSizeExpand = 0.0f;
    int MeteorLand_HitSoundNum = 0;

private:
    void Wire();
    void SetColour(float r, float g, float b, float a);
    void Picture(const engine::Sprite* sprite);
    void End();

    engine::Routine MeteorLand_Attack(bool lava);
    engine::Routine MeteorLand_Animation_A();
    engine::Routine MeteorLand_Animation_B();
    engine::Routine MeteorLand_Animation_C();
};
