/*
 * Launches pooled bullets of many types and settles what happens when they touch something.
 * BulletAttack copies the shot, works out the flight angle and offers the type to
 * StartSpearOrSpirit and SetUpWaveOrFlame; if neither takes it, SetUpFlight prepares look and box
 * and StartFlight starts the matching routines. OnContactEnter then deals damage directly or
 * through an explosion, and uses up pierce until Bullet_Destroy returns the object to a pool.
 * Since objects are reused, each launch must reset what an earlier flight of another type may have
 * left in the fields.
 */
#include "game/projectiles/C_Battle_AllyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_BulletHit.h"
#include "game/projectiles/C_Battle_BulletSmoke.h"
#include "game/projectiles/FrameTables.h"
#include "game/projectiles/PooledLookup.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>

using ally_attack::Shot;
using ally_attack::Hit;
using engine::Vec3;

// Fills only the references that are still null, so ones set beforehand are kept. The root must be
// found before its transform is taken. Renderer and box are looked up on this component's own
// object, which need not be the root.
void C_Battle_AllyBullet::Wire() {
    if (!Obj_Bullet) Obj_Bullet = pooledRoot_ ? pooledRoot_ : gameObject();
    if (!Transform_ObjBullet) Transform_ObjBullet = &Obj_Bullet->transform();
    if (!Transform_ObjBulletSprite) Transform_ObjBulletSprite = transform();
    if (!SpriteRenderer_Bullet) SpriteRenderer_Bullet = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!BoxCollider_ObjBullet) BoxCollider_ObjBullet = gameObject()->GetComponent<engine::BoxCollider>();
}

// Turns the root and stores the matching unit direction for Move, so that moving needs no
// trigonometry: 90 degrees stores about (0, 1). Whoever turns the root without this method must
// update the stored direction as well.
void C_Battle_AllyBullet::Face(float degrees) {
    Transform_ObjBullet->setEulerZ(degrees);
    const float r = degrees * engine::kDeg2Rad;
    facingX_ = std::cos(r);
    facingY_ = std::sin(r);
}

// Goes along the direction last stored, so the facing has to be set first. A negative distance
// would move it backwards.
void C_Battle_AllyBullet::Move(float distance) {
    Transform_ObjBullet->Translate({facingX_ * distance, facingY_ * distance, 0.0f});
}

// Always writes white for the colour, so any other tint on the renderer is lost and only the alpha
// varies.
void C_Battle_AllyBullet::SetTint(float a) {
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setColor({1.0f, 1.0f, 1.0f, a});
}

// Reads the root's transform without a null check, so Wire must have run.
Vec3 C_Battle_AllyBullet::Position() const { return Transform_ObjBullet->position(); }

void C_Battle_AllyBullet::BulletAttack(int PApply_BulletID, int PApply_ExplosionID, int PApply_MagicID,
                                       float PUnit_VectorX, float PUnit_VectorY, float PUnit_VectorZ,
                                       float EUnit_VectorX, float EUnit_VectorY, float EUnit_VectorZ,
                                       float EUnitApply_Attack, float EUnitApply_AccuracyAim,
                                       float EUnitApply_AccuracyAimPlus, int EUnitApply_CriRan,
                                       float EUnitApply_CriMultiplier, float EUnitApply_PierceNum,
                                       float EUnitApply_ExplosionArea, float EUnitApply_BulletSize,
                                       float EUnitApply_BulletSpeed, float EUnitApply_SpecialVar01,
                                       float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03,
                                       float EUnitApply_SpecialVar04, float EUnitApply_StunTime,
                                       float EUnitApply_FreezeTime) {
    BulletAttack(ally_attack::LongFormShot(
        PApply_BulletID, PApply_ExplosionID, PApply_MagicID, PUnit_VectorX, PUnit_VectorY, PUnit_VectorZ, EUnit_VectorX,
        EUnit_VectorY, EUnit_VectorZ, EUnitApply_Attack, EUnitApply_AccuracyAim, EUnitApply_AccuracyAimPlus,
        EUnitApply_CriRan, EUnitApply_CriMultiplier, EUnitApply_PierceNum, EUnitApply_ExplosionArea,
        EUnitApply_BulletSize, EUnitApply_BulletSpeed, EUnitApply_SpecialVar01, EUnitApply_SpecialVar02,
        EUnitApply_SpecialVar03, EUnitApply_SpecialVar04, EUnitApply_StunTime, EUnitApply_FreezeTime));
}

void C_Battle_AllyBullet::BulletAttack(const ally_attack::Shot& v) {
    Wire();
    // Cleared ahead of every early exit below, since an unknown type goes back to the pool within
    // this same call.
    pooled_ = false;
    Apply_BulletID = v.bulletId;
    Apply_BulletHitID = v.bulletId;
    Apply_ExplosionID = v.explosionId;
    Apply_MagicID = v.magicId;
    ApplyPUnit_VectorX = v.from.x;
    ApplyPUnit_VectorY = v.from.y;
    // Two copies of the damage are kept: an explosion is launched with the first, while a direct
    // hit without explosion uses UnitApply_Attack. Changing one during flight leaves the other
    // alone.
    UnitApply_FirstAttack = v.attack;
    UnitApply_Attack = v.attack;
    UnitApply_AccuracyAim = v.aim;
    UnitApply_AccuracyAimPlus = v.aimPlus;
    UnitApply_CriRan = v.criRan;
    UnitApply_CriMultiplier = v.criMul;
    UnitApply_PierceNum = v.pierce;
    UnitApply_ExplosionArea = v.area;
    UnitApply_BulletSize = v.size;
    UnitApply_BulletSpeed = v.speed;
    UnitApply_SpecialVar01 = v.sv1;
    UnitApply_SpecialVar02 = v.sv2;
    UnitApply_SpecialVar03 = v.sv3;
    UnitApply_SpecialVar04 = v.sv4;
    UnitApply_StunTime = v.stun;
    UnitApply_FreezeTime = v.freeze;
    // Only the fireball types and type 75 set this again. Without the reset, a reused bullet with
    // an explosion could add the direct damage of its previous flight.
    ApplyDirectAttack = 0.0f;

    // Kept off until size, angle and first move are settled, so that nothing is hit with the shape
    // or place of the last flight.
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(false);
    BulletSmoke_ColorR = BulletSmoke_ColorG = BulletSmoke_ColorB = 1.0f;
    SetTint(1.0f);
    // Smoke id and angle go back to neutral here; SetUpFlight overrides them for the types that
    // need it.
    Apply_BulletSmokeID = 0;
    BulletSmokeAngle = 0.0f;

    const Vec3 aim = Vec3{v.to.x - v.from.x, v.to.y - v.from.y, 0.0f}.Normalized();
    // Despite its name this receives the normalized aim direction, not a place.
    BulletPosition = aim;
    const float toAim = (aim.x == 0.0f && aim.y == 0.0f) ? 0.0f : std::atan2(aim.y, aim.x) * engine::kRad2Deg;
    // Only a fifth of the drawn spread counts. With an accuracy of 10 the bullet strays at most 2
    // degrees; a draw of 10, an aim plus of 5 and a target at 45 degrees give 2 + 5 + 45 = 52.
    const float spread = engine::Random::Range(-UnitApply_AccuracyAim, UnitApply_AccuracyAim);
    BulletAngle = UnitApply_AccuracyAimPlus + 0.2f * spread + toAim;
    Face(BulletAngle);

    // Zero means no hit spark. It is reset before the type-specific set-up, which may choose
    // another value.
    BulletHit_TargetNum = 0;
    // True from either call ends the launch here, so the list clearing and box opening further
    // down do not happen for those types.
    if (StartSpearOrSpirit(Apply_BulletID)) return;
    if (SetUpWaveOrFlame()) return;
    // Has to come before the box is enabled, because it sets the box size, the scale and the first
    // step forward.
    const Flight flight = SetUpFlight();
    if (flight == Flight::None) {
        // A type whose flight is not built, or no type at all: nothing to fly, so straight back.
        Bullet_Destroy();
        return;
    }
    // Emptied before the box opens, so enemies struck in an earlier flight do not count as already
    // hit.
    List_EnemyUnitID_Damage.clear();
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(true);
    StartFlight(flight);
}

// Shared by types 16, 33, 36 and 66. A non-zero UnitApply_SpecialVar01 marks a child of a split;
// other bullets roll for whether they will split. It runs after Face, so a child's angle here
// replaces the randomly spread one from BulletAttack.
void C_Battle_AllyBullet::EnergySetUp() {
    EnergyBullet_SplitON = false;
    EnergyBullet_Time = C_Battle_AllyUnit::UnitApply_EnergyBulletTime;
    if (UnitApply_SpecialVar01 != 0.0f) {
        // A split child: it flies at its parent's angle plus the offset, and splits no further.
        Transform_ObjBullet->setEulerZ(UnitApply_AccuracyAim + UnitApply_AccuracyAimPlus);
        // For a child the accuracy field carries an angle instead of a spread: 30 with an offset
        // of -15 flies at 15 degrees. The stored direction is renewed too, or Move would still
        // follow the old angle.
        const float r = (UnitApply_AccuracyAim + UnitApply_AccuracyAimPlus) * engine::kDeg2Rad;
        facingX_ = std::cos(r);
        facingY_ = std::sin(r);
    } else if (C_Battle_AllyUnit::UnitApply_EnergyBulletSplitRan >= engine::Random::Range(1, 100)) {
        // The roll is 1 to 100, so a chance of 25 splits a quarter of the shots and 0 none. A
        // bullet that will split gets 60% of the usual time: 2 becomes 1.2.
        EnergyBullet_SplitON = true;
        EnergyBullet_Time *= 0.6f;
    }
}

// The look, scale, box and first move of the types flown here, and the flight each takes.
C_Battle_AllyBullet::Flight C_Battle_AllyBullet::SetUpFlight() {
    const float s = UnitApply_BulletSize;
    const int id = Apply_BulletID;
    // Fills slots 1 to frameCount; the table counts from 0, hence k - 1.
    auto look = [&](int frameCount) {
        for (int k = 1; k <= frameCount; ++k) Sprite_Bullet[k] = frames::Of(*frames::kBulletLook[k - 1], id);
    };
    // Takes one column from several tables and packs the result from slot 1 on: first 0 and last 3
    // fill slots 1 to 4, and so do first 1 and last 4.
    auto column = [&](int first, int last, int col) {
        for (int k = first; k <= last; ++k) Sprite_Bullet[k - first + 1] = frames::Of(*frames::kColumn[k], col);
    };
    auto show = [&](const engine::Sprite* sprite) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(sprite);
    };
    auto scale = [&](float x, float y) { Transform_ObjBullet->setLocalScale({x, y, 1.0f}); };
    // Width and height vary by type while the depth stays at 4.
    auto box = [&](float x, float y) {
        if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->size = {x, y, 4.0f};
    };
    auto centre = [&](float x) {
        if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->center = {x, 0.0f, 0.0f};
    };
    auto randomFrame = [&](int col) {
        // 5, 6 or 7 pick frame 1, 2 or 3; the renderer keeps it for the whole flight.
        show(frames::Of(*frames::kColumn[static_cast<std::size_t>(engine::Random::Range(5, 7) - 4)], col));
    };
    Flight flight = Flight::None;
    switch (id) {
        case 1:
        case 8:
        case 10:
            look(1);
            show(Sprite_Bullet[1]);
            scale(s, s);
            if (id == 1) box(0.2f, 0.075f);
            if (id == 8) {
                box(0.4f, 0.1f);
                centre(0.0f);
                Move(0.15f);
            }
            if (id == 10) {
                box(0.5f, 0.1f);
                centre(0.2f);
            }
            // Type 1 sparks at the bullet's own position, type 10 at the object it touched, and
            // type 8 makes no spark.
            BulletHit_TargetNum = id == 1 ? 1 : id == 10 ? 2 : 0;
            Apply_BulletSmokeID = id;
            // Smoke of types 8 and 10 is turned with the flight, that of type 1 stays at angle 0.
            BulletSmokeAngle = id == 1 ? 0.0f : BulletAngle;
            flight = Flight::Straight;
            break;
        case 3:
            column(0, 3, 3);
            scale(2.2f * s, 2.0f * s);
            // The box has no width or height at launch, and the bullet starts 1.5 ahead of its
            // firing point.
            box(0.0f, 0.0f);
            Move(1.5f);
            flight = Flight::MagicB;
            break;
        case 6:
            look(3);
            show(Sprite_Bullet[1]);
            scale(0.62f * s, 0.62f * s);
            box(0.55f, 0.68f);
            Move(0.4f);
            // The share dealt by the touch itself, on top of the explosion. An attack of 100 and a
            // ratio of 0.3 give 30 here, while the explosion still gets the full 100. It counts
            // only if the shot has an explosion id.
            ApplyDirectAttack = UnitApply_Attack * C_Battle_AllyUnit::UnitApply_FireballDirectDamageRatio;
            flight = Flight::Fireball;
            break;
        case 52:
            look(1);
            show(Sprite_Bullet[1]);
            scale(1.4f * s, 1.4f * s);
            box(0.25f, 0.1f);
            Apply_BulletSmokeID = 52;
            ApplyDirectAttack = UnitApply_Attack * C_Battle_AllyUnit::UnitApply_FireballDirectDamageRatio;
            flight = Flight::Fireball52;
            break;
        case 75:
            look(3);
            show(Sprite_Bullet[1]);
            scale(1.4f * s, 1.4f * s);
            box(0.25f, 0.25f);
            Apply_BulletSmokeID = 75;
            ApplyDirectAttack = UnitApply_Attack * C_Battle_AllyUnit::UnitApply_FireballDirectDamageRatio;
            ApplyConstellationTime = C_Battle_AllyUnit::ConstellationTime;
            flight = Flight::Constellation;
            break;
        case 16:
        case 33:
        case 66:
            // The frame is random but the column is fixed by type: 2 for 16, 6 for 33 and 17 for
            // 66.
            randomFrame(id == 16 ? 2 : id == 33 ? 6 : 17);
            scale(0.58f * s, 0.58f * s);
            box(1.45f, 1.45f);
            EnergySetUp();
            flight = id == 66 ? Flight::EnergyB : Flight::EnergyA;
            break;
        case 36:
            column(1, 4, 7);
            scale(0.6f * s, 0.6f * s);
            box(1.6f, 1.6f);
            EnergySetUp();
            flight = Flight::EnergyC;
            break;
        case 2:
        case 57:
        case 59:
        case 61:
            // Look, scale and box of the electric types are left to this call, so no helper from
            // above is used.
            ElectricSetUp(id, s);
            flight = Flight::Electric;
            break;
        default:
            break;
    }
    return flight;
}

// Expects SetUpFlight to have run for the same bullet id. A routine's name can differ from its
// function: both fireball flights run Bullet_Moving under the name Fireball_Moving, so code that
// refers to routines by name must use that one.
void C_Battle_AllyBullet::StartFlight(Flight flight) {
    const int id = Apply_BulletID;
    switch (flight) {
        case Flight::Straight:
            StartRoutine("Play_BulletSmoke", Play_BulletSmoke());
            StartRoutine("Bullet_Moving", Bullet_Moving());
            break;
        case Flight::MagicB: StartRoutine("MagicBulletB_Animation", MagicBulletB_Animation()); break;
        case Flight::Fireball:
            StartRoutine("Fireball_Animation", Fireball_Animation());
            StartRoutine("Fireball_Moving", Bullet_Moving());
            break;
        case Flight::Fireball52:
            StartRoutine("Play_BulletSmoke", Play_BulletSmoke());
            StartRoutine("Fireball_Moving", Bullet_Moving());
            break;
        case Flight::Constellation:
            StartRoutine("Constellation_Smoke", Constellation_Smoke());
            StartRoutine("Constellation_Moving", Constellation_Moving());
            break;
        case Flight::EnergyA: StartRoutine("EnergyBullet_MovingA", EnergyBullet_MovingA()); break;
        case Flight::EnergyB: StartRoutine("EnergyBullet_MovingB", EnergyBullet_MovingB()); break;
        case Flight::EnergyC:
            // This type has moving frames of its own but shares the movement of EnergyA.
            StartRoutine("EnergyBullet_AnimationC", EnergyBullet_AnimationC());
            StartRoutine("EnergyBullet_MovingA", EnergyBullet_MovingA());
            break;
        case Flight::Electric: {
            static constexpr const char* kNames[] = {"ElectricA_Animation", "ElectricB_Animation", "ElectricC_Animation",
                                                     "ElectricD_Animation"};
            // Types 2, 57 and 59 map to names 0, 1 and 2, and the remaining type 61 to 3. The
            // function is the same for all four and tells them apart by the id passed in.
            const int which = id == 2 ? 0 : id == 57 ? 1 : id == 59 ? 2 : 3;
            StartRoutine(kNames[which], Electric_Animation(id));
            break;
        }
        case Flight::None: break;
    }
}

void C_Battle_AllyBullet::OnContactEnter(engine::Collider& other) {
    // Drops contacts that arrive before the bullet is wired or while it is inactive, for instance
    // after it has gone back to its pool.
    if (!Obj_Bullet || !Obj_Bullet->activeInHierarchy()) return;
    engine::GameObject* touched = other.gameObject();
    C_Battle_EnemyUnit* enemy = nullptr;
    // Admission may succeed with enemy still null. Such a target takes no damage, but it still
    // sets off the explosion or spark and uses up pierce.
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *touched, enemy)) return;

    // With an explosion the special values, stun and freeze travel with the blast. The direct hit
    // below carries only magic id, damage and critical values, so those effects are not passed on
    // twice.
    if (Apply_ExplosionID != 0) {
        LaunchExplosion(Apply_ExplosionID, UnitApply_FirstAttack, UnitApply_SpecialVar01, UnitApply_SpecialVar02,
                        UnitApply_SpecialVar03, UnitApply_SpecialVar04);
        if (ApplyDirectAttack > 0.0f && enemy)
            enemy->Unit_Damage(Hit{.magicId = Apply_MagicID,
                                   .damage = ApplyDirectAttack,
                                   .criRan = UnitApply_CriRan,
                                   .criMul = UnitApply_CriMultiplier});
    } else {
        if (BulletHit_TargetNum == 1 || BulletHit_TargetNum == 2) {
            const Vec3 at = BulletHit_TargetNum == 1 ? Position() : touched->transform().position();
            BulletHit_TargetPositionX = at.x;
            BulletHit_TargetPositionY = at.y;
            BulletHit_TargetPositionZ = 10.0f;
            // An empty pool costs only the spark; the damage below is dealt all the same. The
            // spark is placed before it is activated, so it does not show up at its former place.
            if (engine::GameObject* spark = ally_pools::Take(BattleBoard::List_BulletHit_Empty)) {
                spark->transform().setPosition({at.x, at.y, 10.0f});
                spark->SetActive(true);
                if (auto* hit = PooledLookup<C_Battle_BulletHit>::Of(spark)) hit->BulletHitStart(Apply_BulletHitID);
            }
        }
        if (enemy)
            enemy->Unit_Damage(Hit{Apply_MagicID, UnitApply_Attack, UnitApply_CriRan, UnitApply_CriMultiplier,
                                   UnitApply_SpecialVar01, UnitApply_SpecialVar02, UnitApply_SpecialVar03,
                                   UnitApply_SpecialVar04, UnitApply_StunTime, UnitApply_FreezeTime});
    }

    // The check comes before the subtraction, so a pierce of 0 ends at the first contact and a
    // pierce of 2 allows three: 2, 1, 0, then destroyed. It stands last because the hit above
    // still reads the bullet's fields.
    if (UnitApply_PierceNum <= 0.0f)
        Bullet_Destroy();
    else
        UnitApply_PierceNum -= 1.0f;
}

// Damage and special values come from the caller; magic id, critical values, area, stun and freeze
// are taken from the bullet's current fields. If the pool has no blast left, nothing explodes and
// the bullet carries on as usual.
void C_Battle_AllyBullet::LaunchExplosion(int explosionId, float damage, float sv01, float sv02, float sv03,
                                          float sv04) {
    engine::GameObject* blast = ally_pools::Take(BattleBoard::List_ExplosionAlly_Empty);
    if (!blast) return;
    const Vec3 at = Position();
    // Set before activation, at the bullet's x and y but with a fixed z of 10.
    blast->transform().setPosition({at.x, at.y, 10.0f});
    blast->SetActive(true);
    C_Battle_AllyExplosion* ex = C_Battle_AllyExplosion::Adopt(BattleBoard::List_ExplosionAlly_Empty, blast);
    if (!ex) return;
    ex->ExplosionAttack({.explosionId = explosionId,
                         .magicId = Apply_MagicID,
                         .damage = damage,
                         .criRan = UnitApply_CriRan,
                         .criMul = UnitApply_CriMultiplier,
                         .area = UnitApply_ExplosionArea,
                         .sv1 = sv01,
                         .sv2 = sv02,
                         .sv3 = sv03,
                         .sv4 = sv04,
                         .stun = UnitApply_StunTime,
                         .freeze = UnitApply_FreezeTime});
}

// Wires first, so it also works on a bullet that was never launched. The sprite is blanked so that
// the next user does not start with the old picture.
void C_Battle_AllyBullet::Bullet_Destroy() {
    Wire();
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Z_Database::Sprite_Trans);
    // The pool follows from the bullet id, so Apply_BulletID must still be that of this flight.
    // HomePool serves only ids without a pool of their own.
    BattleBoard::Pool* pool = ally_pools::BulletPool(Apply_BulletID);
    ReturnTo(pool ? pool : HomePool, Obj_Bullet);
}

// Reads smoke id, angle and colour from the fields at the moment of the call, so changes to them
// during flight affect later puffs only. When no puff is free it is simply left out.
void C_Battle_AllyBullet::MakeSmoke() {
    engine::GameObject* puff = ally_pools::Take(BattleBoard::List_BulletSmoke_Empty);
    if (!puff) return;
    // The puff takes the bullet's world position: a star under its hub has a local one that
    // means nothing on the field.
    puff->transform().setPosition(Position());
    puff->SetActive(true);
    if (auto* s = PooledLookup<C_Battle_BulletSmoke>::Of(puff))
        s->Start_BulletSmoke(Apply_BulletSmokeID, BulletSmokeAngle, BulletSmoke_ColorR, BulletSmoke_ColorG,
                             BulletSmoke_ColorB);
}

// Adds nothing of its own, so changes to how a puff is made belong in MakeSmoke.
void C_Battle_AllyBullet::Create_BulletSmoke() { MakeSmoke(); }
