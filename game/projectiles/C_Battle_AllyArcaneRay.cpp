/*
 * Turns a shot into a stationary beam that hurts what it touches until its timer ends. The value
 * form of BulletAttack copies the shot, sizes and turns the beam, loads the frames of its kind,
 * opens the hit box and starts two routines side by side. The animation routine loops without an
 * exit, so the time routine alone closes the box and hands the ray back. The two meet in
 * IsCollisionON and the hit box. Contacts arrive separately through OnContactEnter, which uses the
 * values copied at launch and the list that OpenWindow empties.
 */
#include "game/projectiles/C_Battle_AllyArcaneRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"

#include <cmath>

using ally_attack::Shot;
using ally_attack::Hit;
using engine::Color;
using engine::Vec3;
using engine::Wait;

void C_Battle_AllyArcaneRay::SetColour(Color c) {
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setColor(c);
    if (SpriteRenderer_BulletFire) SpriteRenderer_BulletFire->setColor(c);
}

// Both arguments index Sprite_Bullet and must lie in 1 to 6, with no range check here. The slots
// have to be loaded by BulletAttack before an animation starts.
void C_Battle_AllyArcaneRay::ShowFrames(int beam, int flare) {
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[static_cast<std::size_t>(beam)]);
    if (SpriteRenderer_BulletFire) SpriteRenderer_BulletFire->setSprite(Sprite_Bullet[static_cast<std::size_t>(flare)]);
}

// The list is emptied before the box goes on, so a contact raised by the opening is not judged
// against enemies from an earlier window or an earlier flight.
void C_Battle_AllyArcaneRay::OpenWindow() {
    List_EnemyUnitID_Damage.clear();
    if (BoxCollider_ObjArcaneRaySprite) BoxCollider_ObjArcaneRaySprite->setEnabled(true);
}

void C_Battle_AllyArcaneRay::BulletAttack(int PApply_BulletID, int PApply_ExplosionID, int PApply_MagicID,
                                          float PUnit_VectorX, float PUnit_VectorY, float PUnit_VectorZ,
                                          float EUnit_VectorX, float EUnit_VectorY, float EUnit_VectorZ,
                                          float EUnitApply_Attack, float EUnitApply_AccuracyAim,
                                          float EUnitApply_AccuracyAimPlus, int EUnitApply_CriRan,
                                          float EUnitApply_CriMultiplier, float EUnitApply_PierceNum,
                                          float EUnitApply_ExplosionArea, float EUnitApply_BulletSize,
                                          float EUnitApply_BulletSpeed, float EUnitApply_ArcaneRayTime,
                                          float EUnitApply_SpecialVar01, float EUnitApply_SpecialVar02,
                                          float EUnitApply_SpecialVar03, float EUnitApply_SpecialVar04,
                                          float EUnitApply_StunTime, float EUnitApply_FreezeTime) {
    Shot v = ally_attack::LongFormShot(
        PApply_BulletID, PApply_ExplosionID, PApply_MagicID, PUnit_VectorX, PUnit_VectorY, PUnit_VectorZ, EUnit_VectorX,
        EUnit_VectorY, EUnit_VectorZ, EUnitApply_Attack, EUnitApply_AccuracyAim, EUnitApply_AccuracyAimPlus,
        EUnitApply_CriRan, EUnitApply_CriMultiplier, EUnitApply_PierceNum, EUnitApply_ExplosionArea,
        EUnitApply_BulletSize, EUnitApply_BulletSpeed, EUnitApply_SpecialVar01, EUnitApply_SpecialVar02,
        EUnitApply_SpecialVar03, EUnitApply_SpecialVar04, EUnitApply_StunTime, EUnitApply_FreezeTime);
    // LongFormShot takes no ray time, so it has to be added by hand before forwarding.
    v.rayTime = EUnitApply_ArcaneRayTime;
    BulletAttack(v);
}

// The explosion id, spread, pierce, area and speed of the shot mean nothing to a ray.
void C_Battle_AllyArcaneRay::BulletAttack(const ally_attack::Shot& v) {
    // These references are resolved once and kept for later launches. The root comes first because
    // the turning transform is taken from it.
    if (!Obj_Bullet) Obj_Bullet = pooledRoot_ ? pooledRoot_ : gameObject();
    if (!Transform_ObjBullet) Transform_ObjBullet = &Obj_Bullet->transform();
    if (!Transform_ObjBulletSprite) Transform_ObjBulletSprite = transform();
    pooled_ = false;
    Apply_BulletID = v.bulletId;
    Apply_MagicID = v.magicId;
    UnitApply_Attack = v.attack;
    UnitApply_AccuracyAimPlus = v.aimPlus;
    UnitApply_CriRan = v.criRan;
    UnitApply_CriMultiplier = v.criMul;
    UnitApply_BulletSize = v.size;
    UnitApply_ArcaneRayTime = v.rayTime;
    UnitApply_SpecialVar01 = v.sv1;
    UnitApply_SpecialVar02 = v.sv2;
    UnitApply_SpecialVar03 = v.sv3;
    UnitApply_SpecialVar04 = v.sv4;
    UnitApply_StunTime = v.stun;
    UnitApply_FreezeTime = v.freeze;
    // The box stays off while the ray is resized and turned, so it cannot touch anything at its
    // old angle. An unknown kind leaves before OpenWindow and never turns it on.
    if (BoxCollider_ObjArcaneRaySprite) BoxCollider_ObjArcaneRaySprite->setEnabled(false);
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setColor({1.0f, 1.0f, 1.0f, 1.0f});

    const float s = UnitApply_BulletSize;
    // Size only thickens the beam: size 2 gives a y scale of 1.4 while the length stays at 1.
    Transform_ObjBulletSprite->setLocalScale({1.0f, s * 0.7f, 1.0f});
    // The flare follows 80% of the size change. Size 1 gives 0.7, and size 2 gives 1.8 * 0.7 =
    // 1.26, a little less than the beam's 1.4.
    const float f = (1.0f + (s - 1.0f) * 0.8f) * 0.7f;
    if (Transform_ObjBulletFireSprite) Transform_ObjBulletFireSprite->setLocalScale({f, f, 1.0f});

    // No spread: the aim spread passed in has no effect on a ray.
    const Vec3 d = Vec3{v.to.x - v.from.x, v.to.y - v.from.y, 0.0f}.Normalized();
    // With start and target at the same place there is no direction, so the angle falls back to 0.
    // Otherwise an offset of (3, 3) gives 45 degrees, and an aim plus of 10 turns the ray to 55.
    const float toAim = (d.x == 0.0f && d.y == 0.0f) ? 0.0f : std::atan2(d.y, d.x) * engine::kRad2Deg;
    Transform_ObjBullet->setEulerZ(UnitApply_AccuracyAimPlus + toAim);

    const char* animation = nullptr;
    const char* time = nullptr;
    int column = 13;
    switch (Apply_BulletID) {
        case 4: animation = "ArcaneRayA_Animation", time = "ArcaneRayA_Time"; break;
        case 40: animation = "ArcaneRayB_Animation", time = "ArcaneRayB_Time", column = 14; break;
        case 51: animation = "ArcaneRayC_Animation", time = "ArcaneRayC_Time"; break;
        case 67: animation = "ArcaneRayD_Animation", time = "ArcaneRayD_Time"; break;
        default: {
            // No such kind: straight back to the pool.
            if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Z_Database::Sprite_Trans);
            ReturnTo(HomePool ? HomePool : &BattleBoard::List_BulletArcaneRay_Empty, Obj_Bullet);
            return;
        }
    }
    // Loaded at each launch, because a reused ray may have shown another kind's column last time.
    for (int k = 1; k <= 6; ++k)
        Sprite_Bullet[static_cast<std::size_t>(k)] = frames::Of(*frames::kColumn[static_cast<std::size_t>(k)], column);
    // Must be true before the routines start, since an earlier flight of kind 40 left it false and
    // its animation would then never re-arm.
    IsCollisionON = true;
    OpenWindow();
    if (Apply_BulletID == 40)
        StartRoutine(animation, ArcaneRayB_Animation());
    else
        StartRoutine(animation, ArcaneRay_Animation());
    StartRoutine(time, ArcaneRay_Time());
}

namespace {

// The colour of time step i of a kind.
Color StepColour(int kind, int i) {
    // Alpha starts well above 1, which holds off the visible fade. Kind 4 comes down to 1 at step
    // 16 and 0 at step 24; kinds 40 and 51 reach 0 at step 20, and kind 67 at step 25.
    const float f = static_cast<float>(i);
    switch (kind) {
        case 4: return {0.85f + 0.015f * f, 0.3f + 0.03f * f, 1.0f, 3.0f - 0.125f * f};
        case 40: return {1.0f, 1.0f, 1.0f, 3.0f - 0.15f * f};
        case 51: return {0.9f, 0.804f, 0.2f + 0.02f * f, 3.0f - 0.15f * f};
        default: return {1.0f, 0.02f * f, 0.0f, 5.0f - 0.2f * f};
    }
}

}  // namespace

engine::Routine C_Battle_AllyArcaneRay::ArcaneRay_Time() {
    // Copied so that the whole routine keeps to one kind across its waits.
    const int kind = Apply_BulletID;
    if (kind == 4) {
        SetColour({1.0f, 1.0f, 1.0f, 1.0f});
        co_await Wait(0.1f);
    } else if (kind == 51) {
        SetColour({1.0f, 1.0f, 1.0f, 1.0f});
        co_await Wait(0.05f);
    } else if (kind == 67) {
        SetColour({1.0f, 1.0f, 0.9f, 1.0f});
        co_await Wait(0.05f);
    }
    for (int i = 1; i <= 25; ++i) {
        // Steps 1 to 22 can hit. For kind 4 with a ray time of 0.02 the box is open for 0.1 + 22 *
        // 0.02 = 0.54 seconds. Kind 40 must also drop the flag, or its animation would open the
        // box again during the fade.
        if (i == 23) {
            if (BoxCollider_ObjArcaneRaySprite) BoxCollider_ObjArcaneRaySprite->setEnabled(false);
            if (kind == 40) IsCollisionON = false;
        }
        SetColour(StepColour(kind, i));
        // The ray time is the length of one step, not of the whole ray: 0.02 makes the 25 steps
        // last half a second.
        co_await Wait(UnitApply_ArcaneRayTime);
    }
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Z_Database::Sprite_Trans);
    ReturnTo(HomePool ? HomePool : &BattleBoard::List_BulletArcaneRay_Empty, Obj_Bullet);
}

engine::Routine C_Battle_AllyArcaneRay::ArcaneRay_Animation() {
    for (;;) {
        ShowFrames(3, 1);
        co_await Wait(0.05f);
        ShowFrames(4, 2);
        co_await Wait(0.05f);
    }
}

engine::Routine C_Battle_AllyArcaneRay::ArcaneRayB_Animation() {
    int choices[3] = {1, 2, 3};
    int count = 3;
    for (int cycle = 1;; ++cycle) {
        // The first cycle draws from three pairs, later ones from the two left over.
        const int k = choices[engine::Random::Range(0, count - 1)];
        ShowFrames(k + 3, k);
        // The next cycle never shows the same pair.
        count = 0;
        // After k = 2 the choices become {1, 3} and count ends at 2.
        for (int c = 1; c <= 3; ++c)
            if (c != k) choices[count++] = c;
        co_await Wait(0.07f);
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Z_Database::Sprite_Trans);
        co_await Wait(0.03f);
        // One cycle lasts 0.07 + 0.03 seconds, so every fifth falls on the half second. The box
        // goes off first so that OpenWindow really switches it on again, and the emptied list lets
        // enemies already hit be admitted once more.
        if (cycle % 5 == 0 && IsCollisionON) {
            if (BoxCollider_ObjArcaneRaySprite) BoxCollider_ObjArcaneRaySprite->setEnabled(false);
            OpenWindow();
        }
    }
}

void C_Battle_AllyArcaneRay::OnContactEnter(engine::Collider& other) {
    C_Battle_EnemyUnit* enemy = nullptr;
    // A contact that is admitted but yields no enemy is ignored, as a ray has nothing else to do
    // with it.
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *other.gameObject(), enemy) || !enemy) return;
    // No pierce count is used up and the ray does not end here, so each admitted enemy takes the
    // full attack.
    enemy->Unit_Damage(Hit{Apply_MagicID, UnitApply_Attack, UnitApply_CriRan, UnitApply_CriMultiplier,
                           UnitApply_SpecialVar01, UnitApply_SpecialVar02, UnitApply_SpecialVar03,
                           UnitApply_SpecialVar04, UnitApply_StunTime, UnitApply_FreezeTime});
}
