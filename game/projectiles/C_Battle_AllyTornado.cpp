/*
 * Runs one pooled tornado from its launch back to its pool. TornadoAttack copies the launch
 * values, aims the body, picks the numbers and the animation for the id, then starts three
 * routines side by side: one pulses the hit box, one moves and scales the body, one changes the
 * picture. They share state through the fields: the animation of id 13 alters the heading the
 * mover reads, and the mover raises the damage that contacts and thrown ball lightnings use. The
 * pulse and animation loops have no end of their own; the flight is over when the mover calls
 * Finish.
 */
#include "game/projectiles/C_Battle_AllyTornado.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>

using ally_attack::Shot;
using ally_attack::Hit;
using engine::Vec3;
using engine::Wait;

// Fills just the references that are still null, so what was set before stays. It has to run
// before Turn and the scaling in TornadoAttack, which use the transform without a null check;
// sprite, box and sound player may stay missing and are tested at each use.
void C_Battle_AllyTornado::Wire() {
    if (!Transform_ObjTornado) Transform_ObjTornado = transform();
    if (!SpriteRenderer_Tornado) SpriteRenderer_Tornado = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!BoxCollider_ObjTornado) BoxCollider_ObjTornado = gameObject()->GetComponent<engine::BoxCollider>();
    if (!Script_SoundManager) Script_SoundManager = frames::SceneSoundPlayer(*gameObject());
}

// Sets the rotation and the unit vector of travel together, because the mover reads the vector and
// not the rotation. 90 degrees gives about (0, 1), 180 gives about (-1, 0).
void C_Battle_AllyTornado::Turn(float degrees) {
    Transform_ObjTornado->setEulerZ(degrees);
    const float r = degrees * engine::kDeg2Rad;
    facingX_ = std::cos(r);
    facingY_ = std::sin(r);
}

void C_Battle_AllyTornado::SetAlpha(float a) {
    if (SpriteRenderer_Tornado) SpriteRenderer_Tornado->setColor({1.0f, 1.0f, 1.0f, a});
}

void C_Battle_AllyTornado::Show(const engine::Sprite* s) {
    if (SpriteRenderer_Tornado) SpriteRenderer_Tornado->setSprite(s);
}

void C_Battle_AllyTornado::TornadoAttack(int PApply_TornadoID, int PApply_MagicID, float PUnit_VectorX,
                                         float PUnit_VectorY, float PUnit_VectorZ, float EUnit_VectorX,
                                         float EUnit_VectorY, float EUnit_VectorZ, float EUnitApply_Attack,
                                         float EUnitApply_AccuracyAim, int EUnitApply_CriRan,
                                         float EUnitApply_CriMultiplier, float EUnitApply_TornadoSize,
                                         float EUnitApply_TornadoSizeExpand, float EUnitApply_TornadoSpeed,
                                         float EUnitApply_TornadoTime, float EUnitApply_SpecialVar01,
                                         float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03,
                                         float EUnitApply_SpecialVar04, float EUnitApply_StunTime,
                                         float EUnitApply_FreezeTime) {
    ally_attack::Whirl v;
    v.tornadoId = PApply_TornadoID;
    v.magicId = PApply_MagicID;
    v.from = {PUnit_VectorX, PUnit_VectorY, PUnit_VectorZ};
    v.to = {EUnit_VectorX, EUnit_VectorY, EUnit_VectorZ};
    v.attack = EUnitApply_Attack;
    v.aim = EUnitApply_AccuracyAim;
    v.criRan = EUnitApply_CriRan;
    v.criMul = EUnitApply_CriMultiplier;
    v.size = EUnitApply_TornadoSize;
    v.sizeExpand = EUnitApply_TornadoSizeExpand;
    v.speed = EUnitApply_TornadoSpeed;
    v.time = EUnitApply_TornadoTime;
    v.sv1 = EUnitApply_SpecialVar01;
    v.sv2 = EUnitApply_SpecialVar02;
    v.sv3 = EUnitApply_SpecialVar03;
    v.sv4 = EUnitApply_SpecialVar04;
    v.stun = EUnitApply_StunTime;
    v.freeze = EUnitApply_FreezeTime;
    TornadoAttack(v);
}

void C_Battle_AllyTornado::TornadoAttack(const ally_attack::Whirl& v) {
    Wire();
    // Cleared first, so that Finish can put the object back for this flight too, even when the id
    // turns out to be unknown.
    pooled_ = false;
    Apply_TornadoID = v.tornadoId;
    Apply_MagicID = v.magicId;
    // BUnitApply_Attack keeps the launch damage; the mover works UnitApply_Attack out from it
    // again at each step.
    UnitApply_Attack = BUnitApply_Attack = v.attack;
    UnitApply_AccuracyAim = v.aim;
    UnitApply_CriRan = v.criRan;
    UnitApply_CriMultiplier = v.criMul;
    UnitApply_TornadoSize = v.size;
    UnitApply_TornadoSizeExpand = v.sizeExpand;
    UnitApply_TornadoSpeed = v.speed;
    UnitApply_TornadoTime = v.time;
    UnitApply_SpecialVar01 = v.sv1;
    UnitApply_SpecialVar02 = v.sv2;
    UnitApply_SpecialVar03 = v.sv3;
    UnitApply_SpecialVar04 = v.sv4;
    UnitApply_StunTime = v.stun;
    UnitApply_FreezeTime = v.freeze;
    // A reused object comes back faded out by its last flight, and its box may still have the
    // offset of id 39, so colour, box centre and box state are reset here.
    SetAlpha(1.0f);
    if (BoxCollider_ObjTornado) {
        BoxCollider_ObjTornado->center = {};
        BoxCollider_ObjTornado->setEnabled(false);
    }

    // Depth is left out, so the heading depends on x and y alone. When start and aim point
    // coincide there is no direction, and the tornado heads along 0 degrees.
    const Vec3 d = Vec3{v.to.x - v.from.x, v.to.y - v.from.y, 0.0f}.Normalized();
    const float toAim = (d.x == 0.0f && d.y == 0.0f) ? 0.0f : std::atan2(d.y, d.x) * engine::kRad2Deg;
    // The accuracy value is a fifth of a degree per unit to either side: with 50 and an aim point
    // straight above, the angle falls between 80 and 100.
    TornadoAngle = engine::Random::Range(-UnitApply_AccuracyAim, UnitApply_AccuracyAim) * 0.2f + toAim;
    Turn(TornadoAngle);

    // Copies the pictures from index first to 4. Ids 13 and 60 start at 1, since their animations
    // do not show index 0; id 39 needs it as its opening picture.
    auto frames = [this](const Z_Database::SpriteList<5>& list, int first) {
        for (int k = first; k <= 4; ++k) Sprite_Tornado[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k)];
    };
    auto box = [this](float side) {
        if (BoxCollider_ObjTornado) BoxCollider_ObjTornado->size = {side, side, 4.0f};
    };
    const char* moving = nullptr;
    const char* animation = nullptr;
    engine::Routine (C_Battle_AllyTornado::*look)() = nullptr;
    float k = 0.0f;
    switch (Apply_TornadoID) {
        case 13:
            frames(Z_Database::SpriteList_TornadoA, 1);
            box(2.5f);
            // k is the starting scale, and the expansion is what each mover step adds to it. Size
            // 2 with an expansion of 0.01 starts at 0.75 and grows by 0.0075 a step, about 0.3 in
            // a second.
            k = UnitApply_TornadoSize * 0.375f;
            ApplyTornadoExpand = k * UnitApply_TornadoSizeExpand;
            ApplyTornadoMoveRan_Min = 0.6f;
            ApplyTornadoMoveRan_Max = 1.4f;
            ApplyTornadoHitSoundID = 8;
            moving = "Tornado_MovingA";
            animation = "Tornado_AnimationA";
            look = &C_Battle_AllyTornado::Tornado_AnimationA;
            break;
        case 39:
            frames(Z_Database::SpriteList_TornadoB, 0);
            box(5.25f);
            if (BoxCollider_ObjTornado) BoxCollider_ObjTornado->center = {0.0f, 0.0f, -40.0f};
            k = UnitApply_TornadoSize * 0.1875f;
            ApplyTornadoExpand = k * UnitApply_TornadoSizeExpand;
            ApplyTornadoHitSoundID = 4;
            moving = "Tornado_MovingB";
            animation = "Tornado_AnimationB";
            look = &C_Battle_AllyTornado::Tornado_AnimationB;
            break;
        case 60:
            frames(Z_Database::SpriteList_TornadoC, 1);
            box(2.5f);
            k = UnitApply_TornadoSize * 0.375f;
            ApplyTornadoHitSoundID = 32;
            BallLightningAttackON = true;
            moving = "Tornado_MovingC";
            animation = "Tornado_AnimationC";
            look = &C_Battle_AllyTornado::Tornado_AnimationC;
            break;
        default:
            // No such kind: nothing to run, so straight back.
            Finish();
            return;
    }
    Transform_ObjTornado->setLocalScale({k, k, 1.0f});
    StartRoutine("Tornado_Attack", Tornado_Attack());
    StartRoutine(moving, Tornado_Moving());
    StartRoutine(animation, (this->*look)());
}

// Each pass is one damage pulse: the box is on for 0.02 seconds, then off for the unit's delay.
// Emptying the hit list first lets an enemy struck by the last pulse be struck again, and
// resetting the counter gives the new pulse its own sounds.
engine::Routine C_Battle_AllyTornado::Tornado_Attack() {
    for (;;) {
        Tornado_HitSoundNum = 0;
        List_EnemyUnitID_Damage.clear();
        if (BoxCollider_ObjTornado) BoxCollider_ObjTornado->setEnabled(true);
        co_await Wait(0.02f);
        if (BoxCollider_ObjTornado) BoxCollider_ObjTornado->setEnabled(false);
        co_await Wait(C_Battle_AllyUnit::UnitApply_TornadoADelay);
    }
}

void C_Battle_AllyTornado::OnContactEnter(engine::Collider& other) {
    C_Battle_EnemyUnit* enemy = nullptr;
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *other.gameObject(), enemy)) return;
    // Caps the noise of a crowd: the counter runs from 0 to 4, so a pulse plays at most four hit
    // sounds while later contacts still do damage.
    if (Tornado_HitSoundNum <= 3) {
        ++Tornado_HitSoundNum;
        if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", ApplyTornadoHitSoundID);
    }
    // An admitted contact may come without an enemy unit; it then makes the sound but has nothing
    // to damage.
    if (enemy)
        enemy->Unit_Damage(Hit{Apply_MagicID, UnitApply_Attack, UnitApply_CriRan, UnitApply_CriMultiplier,
                               UnitApply_SpecialVar01, UnitApply_SpecialVar02, UnitApply_SpecialVar03,
                               UnitApply_SpecialVar04, UnitApply_StunTime, UnitApply_FreezeTime});
}

// Time is counted in steps of 0.025 seconds, about 40 a second. A speed of 2 for 3 seconds makes
// about 120 steps of 0.044, roughly 5.3 units. With a time of zero or less the loop is skipped and
// the tornado goes straight to its ending.
engine::Routine C_Battle_AllyTornado::Tornado_Moving() {
    const int id = Apply_TornadoID;
    float t = 0.0f;
    ApplyTornadoRetainDamageRatio = 1.0f;
    while (UnitApply_TornadoTime > t) {
        if (id != 39) {
            const float step = UnitApply_TornadoSpeed * 0.022f;
            Transform_ObjTornado->Translate({facingX_ * step, facingY_ * step, 0.0f});
        }
        co_await Wait(0.025f);
        t += 0.025f;
        // The ratio grows by a fixed amount and is applied to the launch damage, so the rise is
        // linear and does not compound. At 0.01 a step, 100 damage becomes about 140 after 40
        // steps.
        ApplyTornadoRetainDamageRatio += C_Battle_AllyUnit::UnitApply_TornadoRetainDamageRatio;
        UnitApply_Attack = ApplyTornadoRetainDamageRatio * BUnitApply_Attack;
        const Vec3 s = Transform_ObjTornado->localScale();
        // Id 60 shrinks by a factor, which leaves about 76 percent of its scale after 40 steps and
        // cannot reach zero or turn negative; the others grow by a fixed amount.
        if (id == 60)
            Transform_ObjTornado->setLocalScale({s.x * 0.9933f, s.y * 0.9933f, 1.0f});
        else
            Transform_ObjTornado->setLocalScale({s.x + ApplyTornadoExpand, s.y + ApplyTornadoExpand, 1.0f});
        // The value stays at or above 1 for the first three quarters of the time, then falls to 0.
        // With 2 seconds it is 1 at 1.5 and 0.5 at 1.75, so id 39 needs no separate fade.
        if (id == 39) SetAlpha(4.0f - 4.0f * t / UnitApply_TornadoTime);
    }
    if (id == 39) {
        Finish();
        co_return;
    }
    // Throwing stops before the fade, so that even the last ball lightning has the fade and the
    // wait below to finish in.
    if (id == 60) BallLightningAttackON = false;
    // The pulses go on at the last damage while it fades, and for the thrower through its wait.
    for (int i = 1; i <= 10; ++i) {
        SetAlpha(1.0f - 0.1f * static_cast<float>(i));
        co_await Wait(0.025f);
    }
    if (id == 60) {
        Show(Z_Database::Sprite_Trans);
        // The thrown ball lightnings hang under it and finish within this time.
        co_await Wait(2.0f);
    }
    Finish();
}

// The blank picture keeps the next launch from showing an old frame before its animation picks
// one. Without a home pool or a pooled root, the tornado list and this object itself stand in.
void C_Battle_AllyTornado::Finish() {
    Show(Z_Database::Sprite_Trans);
    BattleBoard::Pool* pool = HomePool ? HomePool : &BattleBoard::List_Tornado_Empty;
    ReturnTo(pool, pooledRoot_ ? pooledRoot_ : gameObject());
}

// One cycle of four pictures takes 0.16 seconds, then the heading is rolled anew from
// TornadoAngle, so the turns do not add up. A start of 90 degrees wanders between 54 and 126.
engine::Routine C_Battle_AllyTornado::Tornado_AnimationA() {
    for (;;) {
        for (int k = 1; k <= 4; ++k) {
            Show(Sprite_Tornado[static_cast<std::size_t>(k)]);
            co_await Wait(0.04f);
        }
        // The start heading times a factor, not plus an offset: a tornado sent along 0 degrees
        // never wanders.
        Turn(TornadoAngle * engine::Random::Range(ApplyTornadoMoveRan_Min, ApplyTornadoMoveRan_Max));
    }
}

engine::Routine C_Battle_AllyTornado::Tornado_AnimationB() {
    Show(Sprite_Tornado[0]);
    co_await Wait(0.08f);
    for (;;)
        for (int k = 1; k <= 4; ++k) {
            Show(Sprite_Tornado[static_cast<std::size_t>(k)]);
            co_await Wait(0.08f);
        }
}

// Pictures 2 and 4 are the throwing ones, which makes a throw every 0.34 seconds while the mover
// leaves BallLightningAttackON set.
engine::Routine C_Battle_AllyTornado::Tornado_AnimationC() {
    for (;;)
        for (int k = 1; k <= 4; ++k) {
            Show(Sprite_Tornado[static_cast<std::size_t>(k)]);
            if (k == 2 || k == 4) {
                if (C_Battle_AllyUnit::Unit_IsLive && Script_SoundManager) Script_SoundManager->PlaySound("BulletFire", 61);
                if (BallLightningAttackON) BallLightningAttack();
            }
            co_await Wait(0.17f);
        }
}

void C_Battle_AllyTornado::BallLightningAttack() {
    auto& pool = BattleBoard::List_BulletBallLightning_Empty;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Keeps ten in reserve: with 11 waiting, the first attempt takes one and the second finds
        // 10 and skips.
        if (pool.size() <= 10) continue;
        engine::GameObject* ball = pool.front();
        // It stays a child of this tornado until another one takes it from the pool.
        ball->transform().SetParent(Transform_ObjTornado, false);
        pool.pop_front();
        ball->transform().setLocalPosition({0.0f, 0.0f, 0.1f});
        ball->SetActive(true);
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::Adopt(pool, ball);
        if (!b) continue;
        // The shot uses positions local to this tornado, and the damage as raised so far, not the
        // launch damage. With a tornado size of 2 the ball gets a size between 0.9 and 1.3.
        b->BulletAttack(Shot{.bulletId = 61,
                             .magicId = Apply_MagicID,
                             .from = {0.0f, 0.0f, 0.1f},
                             .to = {0.0f, 0.0f, 0.1f},
                             .attack = UnitApply_Attack,
                             .aim = 900.0f,
                             .criRan = UnitApply_CriRan,
                             .criMul = UnitApply_CriMultiplier,
                             .pierce = 999.0f,
                             .size = UnitApply_TornadoSize * engine::Random::Range(0.45f, 0.65f)});
    }
}
