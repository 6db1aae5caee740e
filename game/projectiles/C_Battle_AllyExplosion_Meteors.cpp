// The meteors: 9 falls straight in and leaves a scorch mark, 32 strikes after a short delay and
// leaves burning ground, 54 falls in diagonally and leaves a crater. Each impact runs the same
// hit routine with its centre or stun variant.
#include "game/projectiles/C_Battle_AllyExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>

using engine::Wait;
using DB = Z_Database;

namespace {

// Core and full hit boxes of the centre variant: size x, y and centre x, y.
struct ImpactBoxes {
    // The id is matched against the explosion id of the blast, so a further meteor type needs its
    // own row to get boxes of its own.
    int id;
    float coreX, coreY, coreCx, coreCy;
    float fullX, fullY, fullCx, fullCy;
};
// In each row the full box contains the core box. For 54 the core spans y from -1.35 to 0.35 and
// the full box from -2.0 to 3.0, so growing from one to the other leaves nothing uncovered that
// was covered before.
constexpr std::array<ImpactBoxes, 3> kImpact = {{
    {9, 1.1f, 0.85f, 0.0f, -0.22f, 3.0f, 2.5f, 0.0f, -0.05f},
    {32, 1.1f, 0.85f, 0.0f, -0.38f, 3.15f, 2.625f, 0.0f, -0.05f},
    {54, 2.0f, 1.7f, 0.0f, -0.5f, 6.8f, 5.0f, 0.0f, 0.5f},
}};

const ImpactBoxes& BoxesOf(int id) {
    for (const ImpactBoxes& b : kImpact)
        if (b.id == id) return b;
    // An id without a row gets the boxes of 9, so the caller can use the reference without a
    // check.
    return kImpact[0];
}

}  // namespace

// Sets width, height and the x and y of the centre. The depth is fixed at 4, and the z of the
// centre is kept as it was.
void C_Battle_AllyExplosion::SetBox(float x, float y, float cx, float cy) {
    if (!BoxCollider_ObjExplosionSprite) return;
    BoxCollider_ObjExplosionSprite->size = {x, y, 4.0f};
    BoxCollider_ObjExplosionSprite->center = {cx, cy, BoxCollider_ObjExplosionSprite->center.z};
}

// Blanks the picture as well as switching the object off, so that the last meteor frame is not
// what shows when the object is next switched on.
void C_Battle_AllyExplosion::HideMeteor() {
    if (SpriteRenderer_Meteor) SpriteRenderer_Meteor->setSprite(DB::Sprite_Trans);
    if (Obj_MeteorSprite) Obj_MeteorSprite->SetActive(false);
}

// The common moment of impact, reached from the falling routines of 9 and 54 and the delay routine
// of 32. It starts the blast beside the caller, which then carries on with its own remaining
// steps.
void C_Battle_AllyExplosion::MeteorImpact() {
    // The hit routine's first step runs before the sound and the patch, so burning ground reads
    // the damage as the centre variant left it.
    StartRoutine("Explosion9_Animation", Explosion9_Animation());
    const int id = Apply_ExplosionID;
    // The ground flash of 54 is left out once UnitApply_MeteorNum is above 1.
    if (id == 54 && C_Battle_AllyUnit::UnitApply_MeteorNum <= 1.0f)
        StartRoutine("MeteorC_AnimationC", MeteorC_AnimationC());
    PlayExplosionSound(id);
    const engine::Vec3 p = Transform_ObjExplosion->localPosition();
    // An empty patch pool lays no patch; the blast runs on regardless.
    if (id == 9) {
        if (auto* patch = C_Battle_AllyMeteorLand::TakePlaced(p.x, p.y, 50.08f))
            patch->Start_MeteorLand({.patchId = 1, .magicId = Apply_MagicID, .size = ApplyExplosionArea});
    } else if (id == 32) {
        // The burning ground lies 0.92 below the blast and takes a third of the damage held at
        // this moment. With a damage of 100 that is 33, or 66 in the centre variant, which has
        // already doubled it. The stun variant sets the damage to 0 only after its first wait, so
        // the patch still gets 33 there.
        if (auto* patch = C_Battle_AllyMeteorLand::TakePlaced(p.x, p.y - 0.92f, 50.08f))
            patch->Start_MeteorLand({.patchId = 2,
                                     .magicId = Apply_MagicID,
                                     .attack = UnitApply_Damage * 0.33f,
                                     .criRan = UnitApply_CriRan,
                                     .criMul = UnitApply_CriMultiplier,
                                     .size = ApplyExplosionArea,
                                     .time = C_Battle_AllyUnit::VolcanoTime});
    } else {
        if (auto* patch = C_Battle_AllyMeteorLand::TakePlaced(p.x, p.y, 50.02f))
            patch->Start_MeteorLand({.patchId = 3, .magicId = Apply_MagicID, .size = ApplyExplosionArea});
    }
}

// Shows 17 frames of 0.02 s. The impact comes after the eleventh, at 0.22 s, and the last six
// frames play over the blast that has begun.
engine::Routine C_Battle_AllyExplosion::MeteorA_Animation() {
    if (Obj_MeteorSprite) Obj_MeteorSprite->SetActive(true);
    for (int i = 1; i <= 17; ++i) {
        if (SpriteRenderer_Meteor) SpriteRenderer_Meteor->setSprite(frames::Of(DB::SpriteList_MeteorA, i));
        co_await Wait(0.02f);
        if (i == 11) MeteorImpact();
    }
    HideMeteor();
}

engine::Routine C_Battle_AllyExplosion::MeteorB_Animation() {
    // UnitApply_SpecialVar01 staggers the strikes: a value of 0 gives no delay, a value of 3 gives
    // 0.45 s.
    co_await Wait(UnitApply_SpecialVar01 * 0.15f);
    MeteorImpact();
}

engine::Routine C_Battle_AllyExplosion::MeteorC_AnimationA() {
    // Runs through frames 1 to 5 and back to 1, since 5 % 5 + 1 is 1. The loop has no exit, so it
    // runs until the routine is stopped from outside.
    for (int i = 1;; i = i % 5 + 1) {
        if (SpriteRenderer_Meteor) SpriteRenderer_Meteor->setSprite(frames::Of(DB::SpriteList_MeteorC, i));
        co_await Wait(0.07f);
    }
}

engine::Routine C_Battle_AllyExplosion::MeteorC_AnimationB() {
    if (Transform_Meteor) {
        Transform_Meteor->setLocalPosition({-4.88f, 9.76f, -4.0f});
        Transform_Meteor->setLocalScale({ApplyExplosionArea * 0.8f, ApplyExplosionArea * 0.8f, 1.0f});
    }
    if (Obj_MeteorSprite) Obj_MeteorSprite->SetActive(true);
    // Each position is worked out from the start point, so no rounding error builds up. Step 22
    // ends at x = -4.88 + 4.84 = -0.04 and y = 9.76 - 9.68 = 0.08, almost on the blast centre,
    // after 0.44 s.
    for (int i = 1; i <= 22; ++i) {
        const float k = static_cast<float>(i);
        if (Transform_Meteor) Transform_Meteor->setLocalPosition({-4.88f + 0.22f * k, 9.76f - 0.44f * k, -4.0f});
        co_await Wait(0.02f);
    }
    MeteorImpact();
    HideMeteor();
}

engine::Routine C_Battle_AllyExplosion::MeteorC_AnimationC() {
    // The alpha is set to 0 before the object is switched on, so no colour from an earlier use
    // shows. The flash then fades from 0.22 to 0 in eleven steps, about 0.275 s.
    if (SpriteRenderer_EffectGround_MeteorC) SpriteRenderer_EffectGround_MeteorC->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (Obj_EffectGround_MeteorC) Obj_EffectGround_MeteorC->SetActive(true);
    for (int i = 0; i <= 10; ++i) {
        if (SpriteRenderer_EffectGround_MeteorC)
            SpriteRenderer_EffectGround_MeteorC->setColor({1.0f, 1.0f, 0.8f, 0.22f - 0.022f * static_cast<float>(i)});
        co_await Wait(0.025f);
    }
    if (SpriteRenderer_EffectGround_MeteorC) SpriteRenderer_EffectGround_MeteorC->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    if (Obj_EffectGround_MeteorC) Obj_EffectGround_MeteorC->SetActive(false);
}

engine::Routine C_Battle_AllyExplosion::Explosion9_Animation() {
    const int look = Apply_ExplosionID;
    ScaleFromBase();
    // The centre variant is tested first and wins when both settings are on. Both variants keep
    // the hit window open for 0.07 s in all.
    if (Z_Database::AllyUnitVar_MeteorAreaCenterON > 0.0f) {
        // The core hits at double damage first; the full box then reaches the rest, with the
        // hit list kept, so nobody is hit twice.
        const ImpactBoxes& b = BoxesOf(look);
        Show(1, look);
        UnitApply_Damage *= 2.0f;
        SetBox(b.coreX, b.coreY, b.coreCx, b.coreCy);
        OpenWindow();
        co_await Wait(0.03f);
        // Takes back the doubling before the box grows, so enemies reached by the full box take
        // the plain damage: 100 becomes 200 for the core and 100 again here.
        UnitApply_Damage *= 0.5f;
        SetBox(b.fullX, b.fullY, b.fullCx, b.fullCy);
        co_await Wait(0.04f);
    } else if (Z_Database::AllyUnitVar_MeteorAroundStunON > 0.0f) {
        UnitApply_StunTime = C_Battle_AllyUnit::ApplyStunTime;
        Show(1, look);
        OpenWindow();
        co_await Wait(0.048f);
        // From here on the blast deals no damage but keeps its stun time, and the box grows by a
        // third, for instance from 3.0 to 3.99 wide. The damage must drop before the box grows, or
        // the outer ring would be hit at full strength.
        UnitApply_Damage = 0.0f;
        if (BoxCollider_ObjExplosionSprite) {
            const engine::Vec3 s = BoxCollider_ObjExplosionSprite->size;
            BoxCollider_ObjExplosionSprite->size = {s.x * 1.33f, s.y * 1.33f, 4.0f};
        }
        co_await Wait(0.022f);
    } else {
        Show(1, look);
        OpenWindow();
        co_await Wait(Delay_BoxCollider);
    }
    // The window closes before frame 2, so the remaining 14 frames, 0.98 s in all, are picture
    // only.
    CloseWindow();
    Show(2, look);
    co_await Wait(0.07f);
    for (int k = 3; k <= 15; ++k) {
        Show(k, look);
        co_await Wait(0.07f);
    }
    Blank();
    Explosion_Destroy();
}
