/*
 * Runs the ground patches that meteors and lava attacks leave behind, from the pool and back to
 * it. A launcher calls TakePlaced and then Start_MeteorLand, which stores the values, sets up
 * scale, picture and box for the type and starts its routines. Marks without damage need a single
 * fading routine. Damaging patches run two side by side: an endless attack loop that opens and
 * closes the hit box, and a timed routine that decides how long the patch lives. The two share
 * MeteorLandAttackON, which the loop reads at the start of each cycle and the contact handler
 * reads on each hit.
 */
#include "game/projectiles/C_Battle_AllyMeteorLand.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/BattleBoard.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

using ally_attack::Hit;
using engine::Wait;
using DB = Z_Database;

// The patch comes back switched on but not started. The caller has to call Start_MeteorLand next,
// since that is what starts the routine that later returns it to the pool.
C_Battle_AllyMeteorLand* C_Battle_AllyMeteorLand::TakePlaced(float x, float y, float z) {
    engine::GameObject* o = ally_pools::Take(BattleBoard::List_MeteorLand_Empty);
    if (!o) return nullptr;
    C_Battle_AllyMeteorLand* patch = Adopt(BattleBoard::List_MeteorLand_Empty, o);
    if (!patch) return nullptr;
    // Placed before it is switched on, so it does not appear for a moment at its previous spot.
    o->transform().setPosition({x, y, z});
    o->SetActive(true);
    return patch;
}

// Looks up what is not yet set, so it can run at every start: references found earlier or assigned
// from outside are kept, and a reused patch skips the searches.
void C_Battle_AllyMeteorLand::Wire() {
    if (!pooledRoot_) pooledRoot_ = gameObject();
    if (!Transform_ObjMeteorLand) Transform_ObjMeteorLand = transform();
    if (!SpriteRenderer_MeteorLand) SpriteRenderer_MeteorLand = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!BoxCollider_ObjMeteorLand) BoxCollider_ObjMeteorLand = gameObject()->GetComponent<engine::BoxCollider>();
    if (!Script_SoundManager) Script_SoundManager = frames::SceneSoundPlayer(*gameObject());
}

void C_Battle_AllyMeteorLand::SetColour(float r, float g, float b, float a) {
    if (SpriteRenderer_MeteorLand) SpriteRenderer_MeteorLand->setColor({r, g, b, a});
}

void C_Battle_AllyMeteorLand::Picture(const engine::Sprite* sprite) {
    if (SpriteRenderer_MeteorLand) SpriteRenderer_MeteorLand->setSprite(sprite);
}

void C_Battle_AllyMeteorLand::Start_MeteorLand(int PApply_MeteorLandID, int PApply_MagicID,
                                               float PApplyMeteorLand_Attack, int PApplyMeteorLand_CriRan,
                                               float PApplyMeteorLand_CriMultiplier, float PApplyMeteorLand_Size,
                                               float PApplyMeteorLand_Time, float PApplyMeteorLand_SpecialVar01,
                                               float PApplyMeteorLand_SpecialVar02,
                                               float PApplyMeteorLand_SpecialVar03,
                                               float PApplyMeteorLand_SpecialVar04) {
    // Packs the separate arguments into one value, so both forms of the start share the same
    // set-up.
    ally_attack::Patch v;
    v.patchId = PApply_MeteorLandID;
    v.magicId = PApply_MagicID;
    v.attack = PApplyMeteorLand_Attack;
    v.criRan = PApplyMeteorLand_CriRan;
    v.criMul = PApplyMeteorLand_CriMultiplier;
    v.size = PApplyMeteorLand_Size;
    v.time = PApplyMeteorLand_Time;
    v.sv1 = PApplyMeteorLand_SpecialVar01;
    v.sv2 = PApplyMeteorLand_SpecialVar02;
    v.sv3 = PApplyMeteorLand_SpecialVar03;
    v.sv4 = PApplyMeteorLand_SpecialVar04;
    Start_MeteorLand(v);
}

void C_Battle_AllyMeteorLand::Start_MeteorLand(const ally_attack::Patch& v) {
    Wire();
    // Marks the patch as in use again after its stay in the pool.
    pooled_ = false;
    Apply_MeteorLand_ID = v.patchId;
    Apply_MagicID = v.magicId;
    ApplyMeteorLand_Attack = v.attack;
    ApplyMeteorLand_CriRan = v.criRan;
    ApplyMeteorLand_CriMultiplier = v.criMul;
    ApplyMeteorLand_Size = v.size;
    ApplyMeteorLand_Time = v.time;
    ApplyMeteorLand_SpecialVar01 = v.sv1;
    ApplyMeteorLand_SpecialVar02 = v.sv2;
    ApplyMeteorLand_SpecialVar03 = v.sv3;
    ApplyMeteorLand_SpecialVar04 = v.sv4;
    // The box starts closed for every type. The marks 1 and 3 leave it so, and for 2 and 4 the
    // attack loop opens it.
    if (BoxCollider_ObjMeteorLand) BoxCollider_ObjMeteorLand->setEnabled(false);

    const float size = ApplyMeteorLand_Size;
    // The hit box sits 40 units in front of the picture, at the depth of the enemies.
    auto hitBox = [this] {
        if (!BoxCollider_ObjMeteorLand) return;
        BoxCollider_ObjMeteorLand->center = {0.0f, 0.0f, -40.0f};
        BoxCollider_ObjMeteorLand->size = {2.5f, 2.5f, 4.0f};
    };
    switch (Apply_MeteorLand_ID) {
        case 1:
        case 3:
            Transform_ObjMeteorLand->setLocalScale({size * 1.1f, size * 1.1f, 1.0f});
            Picture(Apply_MeteorLand_ID == 1 ? DB::Sprite_MeteorLand01 : DB::Sprite_MeteorLand03);
            StartRoutine("MeteorLand_Animation_A", MeteorLand_Animation_A());
            break;
        case 2:
            // The flag has to be set before the attack loop starts, because the loop checks it in
            // its first step. Set later, the first cycle would pass without a hit.
            MeteorLandAttackON = true;
            Transform_ObjMeteorLand->setLocalScale({size * 0.6f, size * 0.6f, 1.0f});
            SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            Picture(DB::Sprite_MeteorLand02A);
            hitBox();
            StartRoutine("MeteorLand_Attack_B", MeteorLand_Attack(false));
            StartRoutine("MeteorLand_Animation_B", MeteorLand_Animation_B());
            break;
        case 4:
            // A lava field does no harm while it fades in. The attack loop already runs and
            // changes the pictures, but keeps the box closed until MeteorLand_Animation_C sets the
            // flag.
            MeteorLandAttackON = false;
            Transform_ObjMeteorLand->setLocalScale({size, size, 1.0f});
            // The amount added to the scale after each attack cycle. A size of 1 with a ratio of
            // 0.5 adds 0.2, so the field goes from 1.0 to 1.2 and then 1.4.
            MeteorLandSizeExpand = size * 0.4f * C_Battle_AllyUnit::UnitApply_LavaFieldSizeExpandRatioNum;
            // Fully transparent at first, as MeteorLand_Animation_C fades the field in from there.
            SetColour(0.0f, 0.0f, 0.0f, 0.0f);
            Picture(DB::Sprite_MeteorLand04A);
            hitBox();
            StartRoutine("MeteorLand_Attack_C", MeteorLand_Attack(true));
            StartRoutine("MeteorLand_Animation_C", MeteorLand_Animation_C());
            break;
        default:
            // No launcher passes another type; rather than stay out of the pool for the rest of
            // the battle, the patch goes straight back.
            End();
            break;
    }
}

void C_Battle_AllyMeteorLand::OnContactEnter(engine::Collider& other) {
    if (!MeteorLandAttackON || !C_Battle_AllyUnit::Unit_IsLive) return;
    C_Battle_EnemyUnit* enemy = nullptr;
    // The hit list goes along with the enemy test, and the attack loop empties it for each cycle,
    // so an enemy that stays on the patch can be hit again in the next one.
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *other.gameObject(), enemy)) return;
    // The counter starts each cycle at 0 and passes at 0, 1, 2 and 3, so at most four hits per
    // cycle make a sound. Further hits still deal their damage.
    if (MeteorLand_HitSoundNum <= 3) {
        ++MeteorLand_HitSoundNum;
        if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", 31);
    }
    if (enemy)
        enemy->Unit_Damage(Hit{.magicId = Apply_MagicID,
                               .damage = ApplyMeteorLand_Attack,
                               .criRan = ApplyMeteorLand_CriRan,
                               .criMul = ApplyMeteorLand_CriMultiplier,
                               .sv1 = ApplyMeteorLand_SpecialVar01,
                               .sv2 = ApplyMeteorLand_SpecialVar02,
                               .sv3 = ApplyMeteorLand_SpecialVar03,
                               .sv4 = ApplyMeteorLand_SpecialVar04});
}

// "MeteorLand_Attack_B" (burning ground) and "MeteorLand_Attack_C" (lava field, which grows).
engine::Routine C_Battle_AllyMeteorLand::MeteorLand_Attack(bool lava) {
    const engine::Sprite* a = lava ? DB::Sprite_MeteorLand04A : DB::Sprite_MeteorLand02A;
    const engine::Sprite* b = lava ? DB::Sprite_MeteorLand04B : DB::Sprite_MeteorLand02B;
    const engine::Sprite* c = lava ? DB::Sprite_MeteorLand04C : DB::Sprite_MeteorLand02C;
    // One cycle is three pictures of 0.166 s, with the box open during the first. The loop has no
    // exit and goes on until the routine is stopped from outside.
    for (;;) {
        MeteorLand_HitSoundNum = 0;
        List_EnemyUnitID_Damage.clear();
        Picture(a);
        // The flag is read here once per cycle. Clearing it does not close a box that is already
        // open, which is why the timed routines also switch the box off themselves.
        if (MeteorLandAttackON && BoxCollider_ObjMeteorLand) BoxCollider_ObjMeteorLand->setEnabled(true);
        co_await Wait(0.166f);
        if (BoxCollider_ObjMeteorLand) BoxCollider_ObjMeteorLand->setEnabled(false);
        Picture(b);
        co_await Wait(0.166f);
        Picture(c);
        co_await Wait(0.166f);
        if (lava) {
            // Growth is added and not multiplied, so the field gains the same amount each cycle,
            // also during the fade-in.
            const engine::Vec3 s = Transform_ObjMeteorLand->localScale();
            Transform_ObjMeteorLand->setLocalScale({s.x + MeteorLandSizeExpand, s.y + MeteorLandSizeExpand, 1.0f});
        }
    }
}

engine::Routine C_Battle_AllyMeteorLand::MeteorLand_Animation_A() {
    // A dark tint whose alpha falls from 20 / 25 = 0.8 to 0 in 21 steps, about 1.05 s in all.
    for (int i = 0; i <= 20; ++i) {
        SetColour(0.1f, 0.1f, 0.1f, static_cast<float>(20 - i) / 25.0f);
        co_await Wait(0.05f);
    }
    End();
}

engine::Routine C_Battle_AllyMeteorLand::MeteorLand_Animation_B() {
    // The patch burns for this time while the attack loop runs beside it. With 1.2 s the box opens
    // at about 0, 0.498 and 0.996 s, so there are three attack windows.
    co_await Wait(ApplyMeteorLand_Time);
    MeteorLandAttackON = false;
    if (BoxCollider_ObjMeteorLand) BoxCollider_ObjMeteorLand->setEnabled(false);
    for (int i = 0; i <= 20; ++i) {
        // The colour darkens twice as fast as the patch fades: at step 10 it has reached 0 while
        // the alpha is still 0.5, so the fire turns black before it vanishes.
        const float g = static_cast<float>(10 - i) / 10.0f;
        SetColour(g, g, g, static_cast<float>(20 - i) / 20.0f);
        co_await Wait(0.02f);
    }
    End();
}

engine::Routine C_Battle_AllyMeteorLand::MeteorLand_Animation_C() {
    // Fades in over about 0.525 s. At step 10 the picture has its own colours at half alpha, and
    // after that it brightens beyond them until it is opaque.
    for (int i = 0; i <= 20; ++i) {
        const float g = static_cast<float>(i) / 10.0f;
        SetColour(g, g, g, static_cast<float>(i) / 20.0f);
        co_await Wait(0.025f);
    }
    // The attack loop notices this at its next cycle. The fade-in ends at about 0.525 s, just
    // after the second cycle began at 0.498 s, so the first harmful cycle starts at about 0.996 s.
    MeteorLandAttackON = true;
    co_await Wait(ApplyMeteorLand_Time);
    // The flag goes down before the fade-out, so neither a new cycle nor a late contact deals
    // damage while the field disappears.
    MeteorLandAttackON = false;
    if (BoxCollider_ObjMeteorLand) BoxCollider_ObjMeteorLand->setEnabled(false);
    for (int j = 0; j <= 20; ++j) {
        const float g = static_cast<float>(10 - j) / 10.0f;
        SetColour(g, g, g, static_cast<float>(20 - j) / 20.0f);
        co_await Wait(0.025f);
    }
    End();
}

// Does not touch the hit box. Each path that leads here has already closed it: Start_MeteorLand
// for the marks and unknown types, the timed routines for the damaging patches. A new path has to
// do the same.
void C_Battle_AllyMeteorLand::End() {
    Picture(DB::Sprite_Trans);
    ReturnTo(&BattleBoard::List_MeteorLand_Empty, pooledRoot_ ? pooledRoot_ : gameObject());
}
