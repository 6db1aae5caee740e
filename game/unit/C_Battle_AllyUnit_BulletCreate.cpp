// The projectile factory: every attack object the player's side launches is taken from its
// pool here, placed, switched on and started with the applied values of this moment.
//
// Built kinds: magic bullets 1, 3, 8, 10; electric bolts 2, 57, 59; arcane rays 4, 40, 51, 67;
// fireballs 6, 52 and stars 75; thunder 7, 38, 41, 58; meteors 9, 32, 54; ice novas 12, 35, 48;
// tornadoes 13, 39, 60; tsunami waves 14, 37, 49, 63; incinerate flames 15, 47, 64, 65; energy
// bullets 16, 33, 36, 66; blizzards 17, 34, 50; the ghost blast 18; spirit bullets 19, 31, 43,
// 56; the destroy field 53, the lava field 62, the gravity orb 68, the spear 69, the HP-ball bomb
// 70 and the level-up blast 71. Ids without a kind return here without effect.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/C_Battle_AllyTornado.h"
#include "game/state/V_SoundManager.h"

#include <cmath>

using engine::Vec3;
using BM = C_Battle_Manager;

namespace {

// Where a launched object goes: a world point, or the local origin of a hub of the unit, whose
// children move and turn with it. Without its hub an object falls back to the world point.
struct Placement {
    // Aggregate, so {front} leaves hub null and means world placement, while {o, someHub} uses the
    // hub when it exists and o when it is null.
    Vec3 world{};
    engine::GameObject* hub = nullptr;
};

// Null when the pool has nothing to give. The object is positioned before SetActive(true), so
// whatever activation starts sees the launch place and not the spot of its last use.
engine::GameObject* TakeAndPlace(BM::Pool& pool, const Placement& at) {
    engine::GameObject* o = ally_pools::Take(pool);
    if (!o) return nullptr;
    if (at.hub) {
        o->transform().SetParent(&at.hub->transform(), true);
        // The local position is cleared after the parent is set because it is relative to that
        // parent. Only position is written here, so rotation and scale are left to the attack
        // itself.
        o->transform().setLocalPosition({});
    } else {
        o->transform().setPosition(at.world);
    }
    o->SetActive(true);
    return o;
}

// The pooled object's attack component, placed and homed to its pool; an object without one
// goes straight back, so a broken template never leaks out of its pool.
template <typename Attack>
Attack* TakeAttack(BM::Pool& pool, const Placement& at) {
    engine::GameObject* o = TakeAndPlace(pool, at);
    if (!o) return nullptr;
    Attack* a = Attack::OfPooled(o);
    if (!a) {
        // By this point TakeAndPlace has already parented and switched on the object, so it is
        // handed back in that state.
        bool pooled = false;
        ally_pools::GiveBack(&pool, o, pooled);
        return nullptr;
    }
    // Keeps the address of the pool, so the caller must pass one that outlives the attack; the
    // launches below pass the manager's own lists. It is set before the attack call starts the
    // object.
    a->HomePool = &pool;
    return a;
}

// Values of one BulletAttack call besides the ids, in its order.
struct Shot {
    // Every field starts at zero and a kind sets only what it needs, so an unset value reaches
    // BulletAttack as 0. The electric bolts, for example, pass speed 0 and area 0.
    Vec3 from, to;
    float attack = 0.0f, aim = 0.0f, aimPlus = 0.0f;
    int criRan = 0;
    float criMul = 0.0f, pierce = 0.0f, area = 0.0f, size = 0.0f, speed = 0.0f;
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f, stun = 0.0f, freeze = 0.0f;
};

// False when the pool had nothing to launch.
bool LaunchBullet(BM::Pool& pool, const Placement& at, int bulletId, int explosionId, int magicId, const Shot& v) {
    // Gives false both for an empty pool and for an object without the bullet component. The
    // fireball extras rely on this to stop.
    C_Battle_AllyBullet* b = TakeAttack<C_Battle_AllyBullet>(pool, at);
    if (!b) return false;
    b->BulletAttack(bulletId, explosionId, magicId, v.from.x, v.from.y, v.from.z, v.to.x, v.to.y, v.to.z, v.attack,
                    v.aim, v.aimPlus, v.criRan, v.criMul, v.pierce, v.area, v.size, v.speed, v.sv1, v.sv2, v.sv3,
                    v.sv4, v.stun, v.freeze);
    return true;
}

// Rays take a ray time between speed and sv1, which the bullet call does not have, so they cannot
// go through LaunchBullet. The explosion id is fixed at 0 and the magic id at 18.
void LaunchArcaneRay(const Placement& at, int bulletId, const Shot& v, float rayTime) {
    auto* r = TakeAttack<C_Battle_AllyArcaneRay>(BM::List_BulletArcaneRay_Empty, at);
    if (!r) return;
    r->BulletAttack(bulletId, 0, 18, v.from.x, v.from.y, v.from.z, v.to.x, v.to.y, v.to.z, v.attack, v.aim, v.aimPlus,
                    v.criRan, v.criMul, v.pierce, v.area, v.size, v.speed, rayTime, v.sv1, v.sv2, v.sv3, v.sv4, v.stun,
                    v.freeze);
}

// The values of one ExplosionAttack call besides its ids, in its order. Stun comes before freeze,
// as in Shot; the two are both floats, so a swap would compile silently.
struct Blast {
    float damage = 0.0f;
    int criRan = 0;
    float criMul = 0.0f, area = 0.0f;
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f, stun = 0.0f, freeze = 0.0f;
};

// Reports nothing back: a caller cannot tell a launched blast from an empty pool, and any
// bookkeeping after the call happens either way.
void LaunchExplosion(BM::Pool& pool, const Placement& at, int explosionId, int magicId, const Blast& v) {
    C_Battle_AllyExplosion* e = TakeAttack<C_Battle_AllyExplosion>(pool, at);
    if (!e) return;
    e->ExplosionAttack(explosionId, magicId, v.damage, v.criRan, v.criMul, v.area, v.sv1, v.sv2, v.sv3, v.sv4, v.stun,
                       v.freeze);
}

float U(float a, float b) { return engine::Random::Range(a, b); }

// Offsets of the extra fireballs and stars: +25, -25, then straight on.
float ExtraOffset(int k) { return k == 1 ? 25.0f : k == 2 ? -25.0f : 0.0f; }

}  // namespace

// The last three parameters mean different things per kind. PowerVar01 and PowerVar02 are
// multipliers where a case uses them and are ignored elsewhere. SpecialVar suppresses fireball and
// star extras, picks the direction of wave 49 and carries the magic id of field 53. Blasts, rays
// and tornadoes ignore AccuracyAimPlus.
void C_Battle_AllyUnit::Bullet_Create(engine::Transform* Transform_CreateUnit, int BulletID, float EGUnit_X,
                                      float EGUnit_Y, float EGUnit_Z, float AccuracyAimPlus, float PowerVar01,
                                      float PowerVar02, float SpecialVar) {
    // The unsigned cast checks both ends at once: id 0 becomes -1, which wraps to a huge value and
    // is refused, 75 gives 74 and passes, 76 gives 75 and is refused. The null check must precede
    // the position read below.
    if (static_cast<unsigned>(BulletID - 1) > 74u || !Transform_CreateUnit || !ally_pools::Live()) return;
    const Vec3 o = Transform_CreateUnit->position();
    const Vec3 aimPoint{EGUnit_X, EGUnit_Y, EGUnit_Z};
    // The caster's point moved 0.001 down in z, used as the start of most shots so that they do
    // not share the caster's exact depth.
    const Vec3 front{o.x, o.y, o.z - 0.001f};
    const float criMul = UnitApply_CriMultiplier;

    switch (BulletID) {
        case 1:
        case 3:
        case 8:
        case 10: {
            Shot v;
            v.from = front;
            v.to = aimPoint;
            v.attack = UnitApply_MagicBulletDamage;
            v.aim = UnitApply_MagicBulletAccuracyAim;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_MagicBullet_CriRan;
            v.criMul = criMul;
            // Bullet 3 ignores the pierce stat and takes a flat 999. Only bullet 8 gets an area
            // and an explosion id; the other three pass 0 for both.
            v.pierce = BulletID == 3 ? 999.0f : UnitApply_MagicBulletPierceNum;
            v.area = BulletID == 8 ? UnitApply_MagicBulletArea : 0.0f;
            v.size = UnitApply_MagicBulletSize;
            v.speed = UnitApply_MagicBulletMSpeed;
            LaunchBullet(BM::List_BulletAlly_Empty, {front}, BulletID, BulletID == 8 ? 8 : 0, 1, v);
            return;
        }
        case 6:
        case 52:
        case 75: {
            // Fireball 6 scales with the cast power; 52 and the stars do not.
            const float p = BulletID == 6 ? PowerVar01 : 1.0f;
            Placement at{front};
            Shot v;
            v.from = front;
            v.to = aimPoint;
            if (BulletID == 75) {
                // One local landing point for the main star and all its extras; the aim is unused.
                const int side = engine::Random::Range(1, 4);
                float dx = 0.0f, dy = 0.0f;
                // The four strips frame a square of 2.625 around the centre and leave its middle
                // out. Side 1 draws x from -2.625 to -1.2 with any y, so the landing point is at
                // least 1.2 away from the centre on one axis.
                if (side == 1) {
                    dx = U(-2.625f, -1.2f);
                    dy = U(-2.625f, 2.625f);
                } else if (side == 2) {
                    dx = U(1.2f, 2.625f);
                    dy = U(-2.625f, 2.625f);
                } else if (side == 3) {
                    dx = U(-2.625f, 2.625f);
                    dy = U(-2.625f, -1.2f);
                } else {
                    dx = U(-2.625f, 2.625f);
                    dy = U(1.2f, 2.625f);
                }
                const float dz = -U(0.001f, 0.0041f);
                // Placement, start and target must switch together: with the hub all three are
                // local to it and the start is zero, without it all three are world values around
                // o. Mixing them would send the star off by the hub's position.
                at = Placement{o, Obj_UnitConstellationMid};
                v.from = Obj_UnitConstellationMid ? Vec3{} : o;
                v.to = Obj_UnitConstellationMid ? Vec3{dx, dy, dz} : Vec3{o.x + dx, o.y + dy, o.z + dz};
            }
            // A reference, not a copy: Take has to remove the object from the real pool, and
            // HomePool keeps this address.
            BM::Pool& pool = BulletID == 75 ? BM::List_BulletConstellation_Empty : BM::List_BulletFireball_Empty;
            v.attack = UnitApply_FireballDamage * p;
            v.aim = UnitApply_FireballAccuracyAim;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_Fireball_CriRan;
            v.criMul = criMul;
            v.pierce = UnitApply_FireballPierceNum;
            v.area = UnitApply_FireballArea * p;
            v.size = UnitApply_FireballSize * p;
            v.speed = UnitApply_FireballMSpeed;
            // If the main shot finds no object, no extras are tried either.
            if (!LaunchBullet(pool, at, BulletID, BulletID, 7, v)) return;
            // Any nonzero SpecialVar means a single shot. A sub count below 1, such as 0.5, gives
            // no extras.
            if (SpecialVar != 0.0f || UnitApply_FireballSubNum < 1.0f) return;
            // Fires as many extras as the whole part of the sub count. With 2.5, k = 1 fires and
            // 2.5 >= 2 goes on, k = 2 fires and 2.5 >= 3 fails, so two are launched. The test sits
            // at the end because the first extra is already granted above.
            for (int k = 1;; ++k) {
                // Each extra shot reads the applied values again.
                v.attack = UnitApply_FireballDamage * 0.5f * p;
                v.aim = BulletID == 75 ? UnitApply_FireballAccuracyAim : 0.0f;
                // Replaces the caller's AccuracyAimPlus instead of adding to it, so the extras
                // ignore the offset given to the main shot. From k = 3 on the offset is 0.
                v.aimPlus = ExtraOffset(k);
                v.criRan = UnitApply_Fireball_CriRan;
                v.criMul = UnitApply_CriMultiplier;
                v.pierce = UnitApply_FireballPierceNum;
                v.area = UnitApply_FireballArea * 0.5f * p;
                // With a size stat of 2 and a cast power of 1.5, the main fireball 6 is 3.0 and
                // each extra is 1.8. For 52 and 75 p is 1, so their extras are exactly half size.
                v.size = UnitApply_FireballSize * (BulletID == 6 ? 0.6f : 0.5f) * p;
                v.speed = UnitApply_FireballMSpeed;
                // A dry pool ends the extras: at an extreme count the loop would spin on nothing.
                if (!LaunchBullet(pool, at, BulletID, BulletID, 7, v)) return;
                if (!(UnitApply_FireballSubNum >= static_cast<float>(k + 1))) return;
            }
        }
        case 2:
        case 57:
        case 59: {
            // Bolts start at a fixed depth of 9.999 whatever the caster's z is; only x and y
            // follow the caster.
            const Vec3 at{o.x, o.y, 9.999f};
            Shot v;
            v.from = at;
            v.to = aimPoint;
            v.attack = UnitApply_ElectricDamage;
            v.aim = BulletID == 57 ? 60.0f : 900.0f;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_Electric_CriRan;
            v.criMul = criMul;
            v.pierce = 999.0f;
            // Bolts 2 and 59 vary in size from 0.92 to 1.15 of the stat on each launch, while 57
            // keeps the exact stat.
            v.size = BulletID == 57 ? UnitApply_ElectricSize : UnitApply_ElectricSize * U(0.92f, 1.15f);
            // -1 asks the first bolt of a chain to draw its counter.
            if (BulletID == 59) v.sv1 = -1.0f;
            LaunchBullet(BM::List_BulletElectric_Empty, {at}, BulletID, 0, 13, v);
            return;
        }
        case 4:
        case 40:
        case 51:
        case 67: {
            // One roll for the ray time, shared by both rays of 51.
            const int roll = engine::Random::Range(1, 100);
            // The stat works as a percentage: at 30, a roll of 30 or less takes the power value
            // and 31 or more takes the normal time. The power value replaces the normal time and
            // is not added to it.
            const float rayTime =
                UnitApply_ArcaneRayTimePowerRan >= static_cast<float>(roll) ? UnitApply_ArcaneRayTimePowerValue : UnitApply_ArcaneRayTime;
            Shot v;
            v.from = {o.x, o.y, 0.0f};
            v.to = {EGUnit_X, EGUnit_Y, 0.0f};
            v.attack = UnitApply_ArcaneRayDamage;
            v.criRan = UnitApply_ArcaneRay_CriRan;
            v.criMul = criMul;
            v.size = UnitApply_ArcaneRaySize;
            // Only the object's placement goes to the hub. The start and target in v stay world
            // coordinates, unlike the star's, which become local.
            const Placement at{o, Obj_UnitArcaneRayMid};
            LaunchArcaneRay(at, BulletID, v, rayTime);
            if (BulletID == 51) {
                // Shot v is reused for the second ray with only this offset changed from 0 to 180.
                // Each ray takes its own pooled object, so the second can be missing when the pool
                // runs out.
                v.aimPlus = 180.0f;
                LaunchArcaneRay(at, BulletID, v, rayTime);
            }
            return;
        }
        case 7:
        case 38:
        case 41:
        case 58: {
            Vec3 at{EGUnit_X, EGUnit_Y, 10.0f};
            // Thunder 41 ignores the aim point and strikes at random inside a box of 6.2 by 9
            // centred on the caster; the others strike exactly at the aim point.
            if (BulletID == 41) {
                const float dx = U(-3.1f, 3.1f);
                at = {o.x + dx, o.y + U(-4.5f, 4.5f), 10.0f};
            }
            Blast v;
            v.damage = UnitApply_ThunderDamage;
            v.criRan = UnitApply_Thunder_CriRan;
            v.criMul = criMul;
            v.area = UnitApply_ThunderArea;
            // The follow-up strikes of 38.
            if (BulletID == 38) v.sv1 = static_cast<float>(engine::Random::Range(0, 2));
            LaunchExplosion(BM::List_ExplosionAlly_Thunder_Empty, {at}, BulletID, 5, v);
            return;
        }
        case 13:
        case 39:
        case 60: {
            Vec3 at = front;
            // Tornado 39 gets a fixed depth layer, between 50.0159 and 50.019, and 60 stays just
            // under the caster's depth. The small random part makes it unlikely that two of them
            // share one depth.
            if (BulletID == 39) at.z = 50.02f - U(0.001f, 0.0041f);
            if (BulletID == 60) at.z = o.z - U(0.001f, 0.0041f);
            auto* t = TakeAttack<C_Battle_AllyTornado>(BM::List_Tornado_Empty, {at});
            if (!t) return;
            // The start passed here is the caster's own point, not the shifted depth used for
            // placement. PowerVar01 scales damage only and PowerVar02 scales size only.
            t->TornadoAttack(BulletID, 12, o.x, o.y, o.z, EGUnit_X, EGUnit_Y, EGUnit_Z, UnitApply_TornadoDamage * PowerVar01,
                             BulletID == 60 ? 180.0f : 120.0f, UnitApply_Tornado_CriRan, criMul,
                             UnitApply_TornadoSize * PowerVar02, UnitApply_TornadoSizeExpand, UnitApply_TornadoMoveSpeed,
                             UnitApply_TornadoTime, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            return;
        }
        case 12:
        case 35:
        case 48: {
            const Vec3 at = BulletID == 35 ? Vec3{EGUnit_X, EGUnit_Y, 50.03f} : Vec3{o.x, o.y, 50.03f};
            Blast v;
            v.damage = UnitApply_IceNovaDamage;
            v.criRan = UnitApply_IceNova_CriRan;
            v.criMul = criMul;
            v.area = UnitApply_IceNovaArea;
            // Nova 48 stuns instead of freezing; 12 and 35 freeze and never stun.
            v.freeze = BulletID == 48 ? 0.0f : UnitApply_IceNovaFreezeTime;
            v.stun = BulletID == 48 ? ApplyStunTime : 0.0f;
            if (BulletID == 35) v.sv1 = IceNovaAreaNum;
            LaunchExplosion(BM::List_IceNova_Empty, {at}, BulletID, 2, v);
            // Counts up after the launch, so a nova receives the number before itself: starting
            // from 0, three casts pass 0, 1 and 2. The count also rises when the pool had nothing
            // to launch.
            if (BulletID == 35) IceNovaAreaNum += 1.0f;
            return;
        }
        case 16:
        case 33:
        case 36:
        case 66: {
            const int roll = engine::Random::Range(1, 100);
            const bool strong = roll <= UnitApply_EnergyBulletPowerRan;
            // A strong roll replaces both cast factors with 2 and does not multiply them, so a
            // cast factor of 1.5 becomes 2, not 3.
            const float f1 = strong ? 2.0f : PowerVar01;
            const float f2 = strong ? 2.0f : PowerVar02;
            Shot v;
            v.from = front;
            v.to = aimPoint;
            v.attack = f1 * UnitApply_EnergyBulletDamage;
            v.aim = BulletID == 33 ? 900.0f : 220.0f;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_EnergyBullet_CriRan;
            v.criMul = criMul;
            v.pierce = 999.0f;
            if (BulletID == 33) {
                // One draw serves both size and explosion area, so a bigger bullet 33 has a
                // proportionally bigger blast. Separate draws would break that ratio. The other
                // energy bullets leave area at 0.
                const float u = U(0.5f, 1.2f);
                v.size = f2 * u * UnitApply_EnergyBulletSize;
                v.area = f2 * u * UnitApply_EnergyBulletExplosionArea;
                v.speed = UnitApply_EnergyBulletMSpeed * U(0.6f, 1.5f);
            } else {
                const float sizeFactor = BulletID == 36 ? U(0.6f, 1.1f) : U(0.5f, 1.2f);
                v.size = f2 * UnitApply_EnergyBulletSize * sizeFactor;
                v.speed = UnitApply_EnergyBulletMSpeed * (BulletID == 66 ? U(0.5f, 1.2f) : U(0.6f, 1.25f));
            }
            LaunchBullet(BM::List_EnergyBullet_Empty, {front}, BulletID, 0, 16, v);
            return;
        }
        case 17:
        case 34:
        case 50: {
            // Blizzard 50 falls in a smaller box around the caster, varies its area by up to 15
            // percent either way and does not freeze.
            const bool narrow = BulletID == 50;
            const float dx = narrow ? U(-1.8f, 1.8f) : U(-2.72f, 2.72f);
            const float dy = narrow ? U(-1.9f, 1.9f) : U(-3.45f, 3.45f);
            Blast v;
            v.damage = UnitApply_BlizzardDamage;
            v.criRan = UnitApply_Blizzard_CriRan;
            v.criMul = criMul;
            v.area = narrow ? UnitApply_BlizzardArea * U(0.85f, 1.15f) : UnitApply_BlizzardArea;
            v.freeze = narrow ? 0.0f : ApplyFreezeTime;
            LaunchExplosion(BM::List_ExplosionAlly_Blizzard_Empty, {{o.x + dx, o.y + dy, 10.0f}}, BulletID, 17, v);
            return;
        }
        case 18: {
            Blast v;
            v.damage = UnitApply_GhostExplosionDamage;
            // There is no crit roll of its own for this blast, so it takes the unit's general one;
            // 53, 69, 70 and 71 do the same.
            v.criRan = UnitApply_CriRan;
            v.criMul = criMul;
            v.area = UnitApply_GhostExplosionArea;
            LaunchExplosion(BM::List_ExplosionAlly_Ghost_Empty, {front}, 18, 11, v);
            return;
        }
        case 53: {
            Blast v;
            v.damage = UnitApply_DestroyFieldDamage;
            v.criRan = UnitApply_CriRan;
            v.criMul = criMul;
            v.area = UnitApply_DestroyFieldArea;
            // The magic id arrives as a float in SpecialVar. It is rounded before the cast because
            // a plain cast truncates: 2.9999 would become 2 instead of 3.
            LaunchExplosion(BM::List_DestroyField_Empty, {o, Obj_UnitDestroyFieldMid}, 53,
                            static_cast<int>(std::nearbyint(SpecialVar)), v);
            return;
        }
        case 68: {
            // The pull tag with the unit's position as the point every enemy is drawn to.
            const Vec3 u = Transform_ObjUnit ? Transform_ObjUnit->position() : o;
            Blast v;
            v.damage = 1.0f;
            v.criMul = 1.0f;
            v.area = 1.0f;
            // Carried as a float next to the coordinates; a whole number of this size is held
            // exactly, so the receiver can compare it without error.
            v.sv1 = 100182.0f;
            v.sv2 = u.x;
            v.sv3 = u.y;
            LaunchExplosion(BM::List_ExplosionAlly_GravityOrb_Empty, {o, Obj_UnitGravityOrbMid}, 68, 53, v);
            return;
        }
        case 70:
        case 71: {
            Blast v;
            v.damage = BulletID == 70 ? ApplyHpBallBomb_Damage : ApplyLevelUpExplosion_Damage;
            v.criRan = UnitApply_CriRan;
            v.criMul = criMul;
            // The bomb's area is a fixed 1, while the level-up blast takes its applied area.
            v.area = BulletID == 70 ? 1.0f : ApplyLevelUpExplosion_Area;
            LaunchExplosion(BulletID == 70 ? BM::List_ExplosionAlly_HpBallBomb_Empty : BM::List_ExplosionAlly_LevelUp_Empty,
                            {front}, BulletID, BulletID == 70 ? 55 : 51, v);
            return;
        }
        case 19:
        case 31:
        case 43:
        case 56: {
            // The familiar's shot (43) and the strike (56) start at no point in particular:
            // their spread turns them any way at all.
            const Vec3 at{BulletID == 56 ? EGUnit_X : o.x, BulletID == 56 ? EGUnit_Y : o.y, 9.999f};
            const bool anyWay = BulletID == 43 || BulletID == 56;
            Shot v;
            v.from = anyWay ? Vec3{0.0f, 0.0f, 9.999f} : Vec3{o.x, o.y, 9.999f};
            v.to = BulletID == 43 ? Vec3{0.0f, 0.0f, 9.999f} : aimPoint;
            v.attack = UnitApply_SpiritDamage * PowerVar01;
            v.aim = anyWay ? 900.0f : 10.0f;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_Spirit_CriRan;
            v.criMul = criMul;
            v.pierce = 999.0f;
            v.size = UnitApply_SpiritBulletSize * PowerVar02;
            v.speed = UnitApply_SpiritBulletMSpeed;
            LaunchBullet(BM::List_SpiritBullet_Empty, {at}, BulletID, 0, 3, v);
            return;
        }
        case 69: {
            Shot v;
            v.from = front;
            v.to = aimPoint;
            v.attack = ApplyGaebolg_Damage;
            v.aim = 30.0f;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_CriRan;
            v.criMul = criMul;
            v.pierce = 999.0f;
            v.size = 1.0f;
            // The spear's size and speed are constants, so no stat changes its flight; only damage
            // and crit come from applied values.
            v.speed = 0.067f;
            LaunchBullet(BM::List_Gaebolg_Empty, {front}, 69, 0, 57, v);
            return;
        }
        case 9:
        case 32:
        case 54: {
            const bool wide = BulletID != 54;
            const float dx = wide ? U(-2.625f, 2.625f) : U(-2.45f, 2.45f);
            const float dy = wide ? U(-2.625f, 2.625f) : U(-2.55f, 2.55f);
            Blast v;
            v.damage = UnitApply_MeteorDamage * PowerVar01;
            v.criRan = UnitApply_Meteor_CriRan;
            v.criMul = criMul;
            // PowerVar01 scales area as well as damage: a cast at 1.5 gives half again as much of
            // both.
            v.area = UnitApply_MeteorArea * PowerVar01;
            LaunchExplosion(BM::List_ExplosionAlly_Meteor_Empty, {{o.x + dx, o.y + dy, 10.0f}}, BulletID, 10, v);
            return;
        }
        case 14:
        case 37:
        case 49:
        case 63: {
            // A wave starts at the aim point (63 at the caster) and runs toward a point beside it.
            Vec3 from{EGUnit_X, EGUnit_Y, 50.01f};
            Vec3 to{EGUnit_X + 4.9f, EGUnit_Y - 8.25f, 50.01f};
            Shot v;
            // The same direction as the default target but 1.3 times as far: 4.9 becomes 6.37 and
            // 8.25 becomes 10.725.
            if (BulletID == 37) to = {EGUnit_X + 6.37f, EGUnit_Y - 10.725f, 50.01f};
            if (BulletID == 49) {
                // Entries 1 to 7 lie about 9.6 from the centre, evenly spread around a circle, so
                // seven calls with SpecialVar 1 to 7 send waves all round. Entry 0 has no offset
                // and leaves only the random shift below.
                static constexpr float kDx[8] = {0.0f, -6.259f, -9.588f, -5.697f, 2.484f, 8.795f, 8.483f, 1.782f};
                static constexpr float kDy[8] = {0.0f, -7.272f, 0.359f, 7.721f, 9.268f, 3.836f, -4.484f, -9.428f};
                int c = 0;
                // Matching against whole numbers instead of casting keeps the index inside the
                // table: 3 selects entry 3, while 2.5, 9 or a negative value matches nothing and
                // stays at 0.
                for (int k = 1; k <= 7; ++k)
                    if (SpecialVar == static_cast<float>(k)) c = k;
                const float jx = U(-2.0f, 2.0f);
                const float jy = U(-2.0f, 2.0f);
                to = {EGUnit_X + kDx[c] + jx, EGUnit_Y + kDy[c] + jy, 50.01f};
                v.freeze = ApplyFreezeTime;
            }
            if (BulletID == 63) {
                from = {o.x, o.y, 50.01f};
                to = {EGUnit_X, EGUnit_Y, 50.01f};
            }
            v.from = from;
            v.to = to;
            v.attack = UnitApply_TsunamiDamage * PowerVar01;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_Tsunami_CriRan;
            v.criMul = criMul;
            v.pierce = 999.0f;
            // The size varies by up to 10 percent per wave before PowerVar02 is applied. Speed is
            // not set for waves and goes in as 0.
            v.size = UnitApply_TsunamiSize * U(0.9f, 1.1f) * PowerVar02;
            LaunchBullet(BM::List_BulletTsunami_Empty, {from}, BulletID, 0, 9, v);
            return;
        }
        case 15:
        case 47:
        case 64:
        case 65: {
            Shot v;
            v.from = front;
            v.to = aimPoint;
            v.attack = UnitApply_IncinerateDamage;
            v.aim = BulletID == 65 ? 0.0f : 80.0f;
            v.aimPlus = AccuracyAimPlus;
            v.criRan = UnitApply_Incinerate_CriRan;
            v.criMul = criMul;
            v.pierce = 999.0f;
            v.size = UnitApply_IncinerateSize;
            v.speed = UnitApply_IncinerateBSpeed;
            v.sv4 = 10015.0f;  // the stacking tag of the enemy's damage intake
            if (BulletID == 47) v.sv1 = static_cast<float>(Apply_IncinerateNum);
            LaunchBullet(BM::List_Incinerate_Empty, {front}, BulletID, 0, 15, v);
            // Flame 65 is a fan of three: the first keeps the caller's offset, the other two use
            // 40 and -40 outright, so a caller's offset of 10 gives 10, 40 and -40. All three deal
            // full damage.
            if (BulletID == 65) {
                for (float offset : {40.0f, -40.0f}) {
                    v.aimPlus = offset;
                    LaunchBullet(BM::List_Incinerate_Empty, {front}, BulletID, 0, 15, v);
                }
            }
            return;
        }
        case 62: {
            // Played before a patch is requested, so the sound is heard even when no field
            // appears.
            if (Script_SoundManager) Script_SoundManager->PlaySound("Explosion", 62);
            const float x = o.x + U(-3.3f, 3.3f);
            const float y = o.y + U(-5.5f, 5.5f);
            // The random part puts fields between 50.091 and 50.0941, so overlapping ones rarely
            // share a depth.
            const float z = 50.09f + U(0.001f, 0.0041f);
            // An empty patch pool skips the field.
            if (C_Battle_AllyMeteorLand* patch = C_Battle_AllyMeteorLand::TakePlaced(x, y, z))
                patch->Start_MeteorLand(4, 20, UnitApply_LavaFieldDamage, UnitApply_LavaField_CriRan, criMul,
                                        UnitApply_LavaFieldSize, UnitApply_LavaFieldTime,
                                        static_cast<float>(LavaField_SpecialVar01),
                                        UnitApply_LavaFieldHitDamageRatioNum, 0.0f, 0.0f);
            return;
        }
        default: return;
    }
}
