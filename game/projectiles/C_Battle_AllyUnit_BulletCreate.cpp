// The projectile factory: every attack object the player's side launches is taken from its
// pool here, placed, switched on and started with the applied values of this moment. Which ids
// launch what, from which pool and with which ids and constants is the BulletKinds table; here
// is one launcher per family. Ids without a row return without effect.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/BulletKinds.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/C_Battle_AllyTornado.h"
#include "game/state/BattleBoard.h"
#include "game/state/V_SoundManager.h"

#include <cmath>
#include <iterator>

using engine::Vec3;
using BM = BattleBoard;
using bullet_kinds::BulletKind;
using ally_attack::Blast;
using ally_attack::Shot;

namespace {

// Where a launched object goes: a world point, or the local origin of a hub of the unit, whose
// children move and turn with it. Without its hub an object falls back to the world point.
struct Placement {
    Vec3 world{};
    engine::GameObject* hub = nullptr;
};

// Returns null when the pool has nothing to give, and then nothing has been placed or switched on.
engine::GameObject* TakeAndPlace(BM::Pool& pool, const Placement& at) {
    engine::GameObject* o = ally_pools::Take(pool);
    if (!o) return nullptr;
    if (at.hub) {
        o->transform().SetParent(&at.hub->transform(), true);
        o->transform().setLocalPosition({});
    } else {
        o->transform().setPosition(at.world);
    }
    // Switched on after placing, so that nothing which reacts to the activation finds the object
    // at the spot of its last flight.
    o->SetActive(true);
    return o;
}

// The pooled object's attack component, placed, switched on and homed to its pool.
template <typename Attack>
Attack* TakeAttack(BM::Pool& pool, const Placement& at) {
    // Null here means there is nothing to launch, so the callers test the result before they start
    // the attack.
    engine::GameObject* o = TakeAndPlace(pool, at);
    return o ? Attack::Adopt(pool, o) : nullptr;
}

// False when the pool had nothing to launch.
bool LaunchBullet(BM::Pool& pool, const Placement& at, const Shot& v) {
    // Fireball alone uses the result, to stop its extra shots; for the other launchers a dry pool
    // just means one shot fewer.
    C_Battle_AllyBullet* b = TakeAttack<C_Battle_AllyBullet>(pool, at);
    if (!b) return false;
    b->BulletAttack(v);
    return true;
}

void LaunchArcaneRay(BM::Pool& pool, const Placement& at, const Shot& v) {
    if (auto* r = TakeAttack<C_Battle_AllyArcaneRay>(pool, at)) r->BulletAttack(v);
}

// The row's start id and the magic id complete the blast.
void LaunchExplosion(const BulletKind& k, const Placement& at, int magicId, Blast v) {
    // The blast is passed by value, so writing the ids changes this copy only. The magic id is a
    // parameter of its own because DestroyField takes it from the call and not from the row.
    C_Battle_AllyExplosion* e = TakeAttack<C_Battle_AllyExplosion>(*k.pool, at);
    if (!e) return;
    v.explosionId = k.startId;
    v.magicId = magicId;
    e->ExplosionAttack(v);
}

// Every call draws a new number. A draw that two values must share has to be kept in a variable,
// as EnergyBullet does.
float U(float a, float b) { return engine::Random::Range(a, b); }
float U(bullet_kinds::Span s) { return U(s.lo, s.hi); }

// The arguments of one factory call, with the origin read from the creating body.
struct Call {
    Vec3 o;      // the creating body's world position
    Vec3 aim;    // the aim point
    Vec3 front;  // the origin one step nearer the camera
    // aimPlus is the angle offset of shots. power scales damage, and for some families area too;
    // sizePower scales size. special depends on the family: non-zero stops Fireball's extra shots,
    // 1 to 7 picks a Tsunami direction, and DestroyField takes its magic id from it. Launchers
    // that do not read a value ignore what the caller passed.
    float aimPlus, power, sizePower, special;
    float criMul;  // the unit's critical multiplier at the call
};

// A shot with the row's ids, launched from `from` toward `to` with the caller's offset.
Shot ShotOf(const BulletKind& k, const Call& c, Vec3 from, Vec3 to) {
    // Fills in what comes from the row and the call; the fields a launcher does not set afterwards
    // keep the defaults of Shot.
    Shot v;
    v.bulletId = k.startId;
    v.explosionId = k.explosionId;
    v.magicId = k.magicId;
    v.from = from;
    v.to = to;
    v.aimPlus = c.aimPlus;
    v.criMul = c.criMul;
    return v;
}

using AU = C_Battle_AllyUnit;
using Launch = void (*)(AU& u, const BulletKind& k, const Call& c);

void MagicBullet(AU& u, const BulletKind& k, const Call& c) {
    Shot v = ShotOf(k, c, c.front, c.aim);
    v.attack = u.UnitApply_MagicBulletDamage;
    v.aim = u.UnitApply_MagicBulletAccuracyAim;
    v.criRan = AU::UnitApply_MagicBullet_CriRan;
    // kSkillValue in the row is a marker and not a pierce count: it stands for the unit's current
    // value. Any other number in the row is used as it is.
    v.pierce = k.pierce == bullet_kinds::kSkillValue ? u.UnitApply_MagicBulletPierceNum : k.pierce;
    // Without the flag the area is 0, whatever the unit's own value is.
    v.area = k.has(bullet_kinds::kWithArea) ? u.UnitApply_MagicBulletArea : 0.0f;
    v.size = u.UnitApply_MagicBulletSize;
    v.speed = u.UnitApply_MagicBulletMSpeed;
    LaunchBullet(*k.pool, {c.front}, v);
}

// Offsets of the extra fireballs and stars: +25, -25, then straight on.
float ExtraOffset(int n) { return n == 1 ? 25.0f : n == 2 ? -25.0f : 0.0f; }

// A star's one local landing point beside its hub, the same for its main shot and its extras.
Vec3 StarLanding() {
    // The side picks a strip: negative x, positive x, negative y, and otherwise positive y. One
    // axis is then at least 1.2 from the hub and the other is free, so a star does not land in the
    // middle; side 1 can give (-2, 0.5) but not (-1, 0.5).
    const int side = engine::Random::Range(1, 4);
    float dx = 0.0f, dy = 0.0f;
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
    return {dx, dy, -U(bullet_kinds::kDepthJitter)};
}

void Fireball(AU& u, const BulletKind& k, const Call& c) {
    const bool star = k.has(bullet_kinds::kStar);
    // Rows without the flag ignore the caller's power, so p stays 1 for damage, area and size
    // alike.
    const float p = k.has(bullet_kinds::kPowerScaled) ? c.power : 1.0f;
    Placement at{c.front};
    Shot v = ShotOf(k, c, c.front, c.aim);
    if (star) {
        // The aim point is unused.
        const Vec3 d = StarLanding();
        // Start and target must be in the same space as the placed object. Under the hub both are
        // local, from the origin to the landing offset; without a hub the offset is added to the
        // creating body's world position.
        engine::GameObject* hub = u.Obj_UnitConstellationMid;
        at = Placement{c.o, hub};
        v.from = hub ? Vec3{} : c.o;
        v.to = hub ? d : Vec3{c.o.x + d.x, c.o.y + d.y, c.o.z + d.z};
    }
    v.attack = u.UnitApply_FireballDamage * p;
    v.aim = u.UnitApply_FireballAccuracyAim;
    v.criRan = AU::UnitApply_Fireball_CriRan;
    v.pierce = u.UnitApply_FireballPierceNum;
    v.area = u.UnitApply_FireballArea * p;
    v.size = u.UnitApply_FireballSize * p;
    v.speed = u.UnitApply_FireballMSpeed;
    if (!LaunchBullet(*k.pool, at, v)) return;
    // The main shot is already out. Extras need a count of at least 1 and a call whose special
    // value is zero.
    if (c.special != 0.0f || u.UnitApply_FireballSubNum < 1.0f) return;
    // Fires one extra for each whole unit of the count: 3 gives offsets +25, -25 and 0, while 2.5
    // gives the first two. Each has half the damage and half the area, so 40 damage becomes 20 at
    // a power factor of 1.
    for (int n = 1;; ++n) {
        // Each extra shot reads the applied values again.
        v.attack = u.UnitApply_FireballDamage * 0.5f * p;
        // An ordinary extra flies exactly at its offset, without random spread; a star keeps the
        // unit's accuracy value. In both cases the offset replaces the caller's.
        v.aim = star ? u.UnitApply_FireballAccuracyAim : 0.0f;
        v.aimPlus = ExtraOffset(n);
        v.criRan = AU::UnitApply_Fireball_CriRan;
        v.criMul = u.UnitApply_CriMultiplier;
        v.pierce = u.UnitApply_FireballPierceNum;
        v.area = u.UnitApply_FireballArea * 0.5f * p;
        v.size = u.UnitApply_FireballSize * k.extraSize * p;
        v.speed = u.UnitApply_FireballMSpeed;
        // A dry pool ends the extras: at an extreme count the loop would spin on nothing.
        if (!LaunchBullet(*k.pool, at, v)) return;
        if (!(u.UnitApply_FireballSubNum >= static_cast<float>(n + 1))) return;
    }
}

void Electric(AU& u, const BulletKind& k, const Call& c) {
    // The row sets the depth, and the object is placed at the very point the shot starts from.
    const Vec3 at{c.o.x, c.o.y, k.z};
    Shot v = ShotOf(k, c, at, c.aim);
    v.attack = u.UnitApply_ElectricDamage;
    v.aim = k.spread;
    v.criRan = AU::UnitApply_Electric_CriRan;
    v.pierce = k.pierce;
    // The random factor applies only if the row has a size span; otherwise the unit's size is
    // taken as it is.
    v.size = k.sizeRan.drawn() ? u.UnitApply_ElectricSize * U(k.sizeRan) : u.UnitApply_ElectricSize;
    v.sv1 = k.sv1;
    LaunchBullet(*k.pool, {at}, v);
}

void ArcaneRay(AU& u, const BulletKind& k, const Call& c) {
    // One roll for the ray time, shared by all rays of the call; the caller's offset is unused.
    const int roll = engine::Random::Range(1, 100);
    Shot v = ShotOf(k, c, {c.o.x, c.o.y, 0.0f}, {c.aim.x, c.aim.y, 0.0f});
    v.aimPlus = 0.0f;
    // The chance is a percentage: at 30, rolls 1 to 30 give the longer-odds value and the rest the
    // normal ray time. A chance of 0 cannot succeed, because the lowest roll is 1.
    v.rayTime = u.UnitApply_ArcaneRayTimePowerRan >= static_cast<float>(roll) ? u.UnitApply_ArcaneRayTimePowerValue
                                                                               : u.UnitApply_ArcaneRayTime;
    v.attack = u.UnitApply_ArcaneRayDamage;
    v.criRan = AU::UnitApply_ArcaneRay_CriRan;
    v.size = u.UnitApply_ArcaneRaySize;
    const Placement at{c.o, u.Obj_UnitArcaneRayMid};
    for (int n = 0; n < k.shots; ++n) {
        // The first ray has offset 0. The second gets the row's turn, and since the value is not
        // changed again, any later ray would have the same one.
        if (n == 1) v.aimPlus = k.turn;
        LaunchArcaneRay(*k.pool, at, v);
    }
}

void Thunder(AU& u, const BulletKind& k, const Call& c) {
    // The strike lands on the aim point unless the row has an x span, which moves it to a random
    // spot around the caster.
    Vec3 at{c.aim.x, c.aim.y, k.z};
    if (k.dx.drawn()) {
        // Around the caster, the aim point ignored.
        const float dx = U(k.dx);
        at = {c.o.x + dx, c.o.y + U(k.dy), k.z};
    }
    Blast v;
    v.damage = u.UnitApply_ThunderDamage;
    v.criRan = AU::UnitApply_Thunder_CriRan;
    v.criMul = c.criMul;
    v.area = u.UnitApply_ThunderArea;
    // A whole number from 0 to at most 2, rolled for each strike; rows without the flag leave the
    // blast's default.
    if (k.has(bullet_kinds::kFollowUps)) v.sv1 = static_cast<float>(engine::Random::Range(0, 2));
    LaunchExplosion(k, {at}, k.magicId, v);
}

void Meteor(AU& u, const BulletKind& k, const Call& c) {
    // The spot is drawn around the creating body, and the aim point plays no part.
    const float dx = U(k.dx);
    const float dy = U(k.dy);
    Blast v;
    v.damage = u.UnitApply_MeteorDamage * c.power;
    v.criRan = AU::UnitApply_Meteor_CriRan;
    v.criMul = c.criMul;
    // The power factor is applied to damage and area alike: at 1.5, damage 100 becomes 150 and
    // area 2 becomes 3.
    v.area = u.UnitApply_MeteorArea * c.power;
    LaunchExplosion(k, {{c.o.x + dx, c.o.y + dy, k.z}}, k.magicId, v);
}

void IceNova(AU& u, const BulletKind& k, const Call& c) {
    const bool counts = k.has(bullet_kinds::kCountsNovas);
    const bool stuns = k.has(bullet_kinds::kStuns);
    const Vec3 at = k.has(bullet_kinds::kAtAim) ? Vec3{c.aim.x, c.aim.y, k.z} : Vec3{c.o.x, c.o.y, k.z};
    Blast v;
    v.damage = u.UnitApply_IceNovaDamage;
    v.criRan = AU::UnitApply_IceNova_CriRan;
    v.criMul = c.criMul;
    v.area = u.UnitApply_IceNovaArea;
    // A nova either freezes or stuns: the flag decides which of the two times is filled in, and
    // the other is 0.
    v.freeze = stuns ? 0.0f : u.UnitApply_IceNovaFreezeTime;
    v.stun = stuns ? AU::ApplyStunTime : 0.0f;
    // The blast receives the count from before this nova, and the count rises afterwards. Starting
    // at 0, three novas get 0, 1 and 2; a dry pool does not hold the count back.
    if (counts) v.sv1 = u.IceNovaAreaNum;
    LaunchExplosion(k, {at}, k.magicId, v);
    if (counts) u.IceNovaAreaNum += 1.0f;
}

void Tornado(AU& u, const BulletKind& k, const Call& c) {
    Vec3 at = c.front;
    // A row depth of 0 means that the row has none, and the creating body's depth is used. The
    // drawn jitter is then subtracted.
    if (k.has(bullet_kinds::kSunk)) at.z = (k.z != 0.0f ? k.z : c.o.z) - U(bullet_kinds::kDepthJitter);
    auto* t = TakeAttack<C_Battle_AllyTornado>(*k.pool, {at});
    if (!t) return;
    // TornadoAttack takes a fifth of the spread as degrees, so a row value of 50 gives up to 10
    // degrees either way. Special values, stun and freeze are left at their defaults.
    t->TornadoAttack({.tornadoId = k.startId,
                      .magicId = k.magicId,
                      .from = c.o,
                      .to = c.aim,
                      .attack = u.UnitApply_TornadoDamage * c.power,
                      .aim = k.spread,
                      .criRan = AU::UnitApply_Tornado_CriRan,
                      .criMul = c.criMul,
                      .size = u.UnitApply_TornadoSize * c.sizePower,
                      .sizeExpand = u.UnitApply_TornadoSizeExpand,
                      .speed = u.UnitApply_TornadoMoveSpeed,
                      .time = u.UnitApply_TornadoTime});
}

void Tsunami(AU& u, const BulletKind& k, const Call& c) {
    // Three cases, each overwriting the one before: from the aim point by the row's fixed offset,
    // from the aim point in a chosen direction, or from the caster to the aim point.
    Vec3 from{c.aim.x, c.aim.y, k.z};
    Vec3 to{c.aim.x + k.toX, c.aim.y + k.toY, k.z};
    Shot v = ShotOf(k, c, from, to);
    if (k.has(bullet_kinds::kDirections)) {
        // Only an exact 1 to 7 selects a direction; anything else, such as 0 or 2.5, falls back to
        // entry 0 of the tables.
        int d = 0;
        for (int n = 1; n <= 7; ++n)
            if (c.special == static_cast<float>(n)) d = n;
        const float jx = U(-2.0f, 2.0f);
        const float jy = U(-2.0f, 2.0f);
        to = {c.aim.x + bullet_kinds::kTsunamiDx[d] + jx, c.aim.y + bullet_kinds::kTsunamiDy[d] + jy, k.z};
        // Belongs to the direction flag alone, and stays set even if the caster case below
        // replaces both points.
        v.freeze = AU::ApplyFreezeTime;
    }
    if (k.has(bullet_kinds::kFromCaster)) {
        from = {c.o.x, c.o.y, k.z};
        to = {c.aim.x, c.aim.y, k.z};
    }
    v.from = from;
    v.to = to;
    v.attack = u.UnitApply_TsunamiDamage * c.power;
    v.criRan = AU::UnitApply_Tsunami_CriRan;
    v.pierce = k.pierce;
    // The size factor is drawn without asking whether the row has a span, so a row for this
    // launcher needs one.
    v.size = u.UnitApply_TsunamiSize * U(k.sizeRan) * c.sizePower;
    LaunchBullet(*k.pool, {from}, v);
}

void Incinerate(AU& u, const BulletKind& k, const Call& c) {
    Shot v = ShotOf(k, c, c.front, c.aim);
    v.attack = u.UnitApply_IncinerateDamage;
    v.aim = k.spread;
    v.criRan = AU::UnitApply_Incinerate_CriRan;
    v.pierce = k.pierce;
    v.size = u.UnitApply_IncinerateSize;
    v.speed = u.UnitApply_IncinerateBSpeed;
    v.sv4 = k.sv4;
    if (k.has(bullet_kinds::kCountsFlames)) v.sv1 = static_cast<float>(u.Apply_IncinerateNum);
    for (int n = 0; n < k.shots; ++n) {
        // The first flame keeps the caller's offset. Later ones replace it: with three shots and a
        // turn of 20 they fly at the caller's offset, 20 and -20, and a fourth would repeat -20.
        if (n > 0) v.aimPlus = n == 1 ? k.turn : -k.turn;
        LaunchBullet(*k.pool, {c.front}, v);
    }
}

void EnergyBullet(AU& u, const BulletKind& k, const Call& c) {
    const int roll = engine::Random::Range(1, 100);
    const bool strong = roll <= AU::UnitApply_EnergyBulletPowerRan;
    // A strong shot uses 2 in place of the caller's factors and does not multiply them: damage 50
    // gives 100 whatever power was passed. With a chance of 25, rolls 1 to 25 are strong.
    const float f1 = strong ? 2.0f : c.power;
    const float f2 = strong ? 2.0f : c.sizePower;
    Shot v = ShotOf(k, c, c.front, c.aim);
    v.attack = f1 * u.UnitApply_EnergyBulletDamage;
    v.aim = k.spread;
    v.criRan = AU::UnitApply_EnergyBullet_CriRan;
    v.pierce = k.pierce;
    if (k.has(bullet_kinds::kSharedDraw)) {
        // One draw serves both, so the explosion area keeps its proportion to the bullet. With a
        // factor of 2 and a draw of 0.5, size 3 and area 4 stay 3 and 4. Without the flag the area
        // is not set.
        const float s = U(k.sizeRan);
        v.size = f2 * s * u.UnitApply_EnergyBulletSize;
        v.area = f2 * s * AU::UnitApply_EnergyBulletExplosionArea;
    } else {
        v.size = f2 * u.UnitApply_EnergyBulletSize * U(k.sizeRan);
    }
    v.speed = u.UnitApply_EnergyBulletMSpeed * U(k.speedRan);
    LaunchBullet(*k.pool, {c.front}, v);
}

void Blizzard(AU& u, const BulletKind& k, const Call& c) {
    // Strikes a random spot around the creating body, at the row's depth; the aim point is not
    // used.
    const float dx = U(k.dx);
    const float dy = U(k.dy);
    Blast v;
    v.damage = u.UnitApply_BlizzardDamage;
    v.criRan = AU::UnitApply_Blizzard_CriRan;
    v.criMul = c.criMul;
    v.area = k.sizeRan.drawn() ? u.UnitApply_BlizzardArea * U(k.sizeRan) : u.UnitApply_BlizzardArea;
    // Unlike the nova's, this freeze time is the one shared by the class, and the flag turns it
    // off.
    v.freeze = k.has(bullet_kinds::kNoFreeze) ? 0.0f : AU::ApplyFreezeTime;
    LaunchExplosion(k, {{c.o.x + dx, c.o.y + dy, k.z}}, k.magicId, v);
}

void Spirit(AU& u, const BulletKind& k, const Call& c) {
    const bool atAim = k.has(bullet_kinds::kAtAim);
    // Where the object is placed and where its shot starts are chosen separately. A row can place
    // it at the aim point and still give the caster, or the world origin, as the start.
    const Vec3 at{atAim ? c.aim.x : c.o.x, atAim ? c.aim.y : c.o.y, k.z};
    const Vec3 from = k.has(bullet_kinds::kFromNowhere) ? Vec3{0.0f, 0.0f, k.z} : Vec3{c.o.x, c.o.y, k.z};
    // Without a target the shot gets the world origin at the row's depth; with one it gets the aim
    // point including its own depth.
    const Vec3 to = k.has(bullet_kinds::kNoTarget) ? Vec3{0.0f, 0.0f, k.z} : c.aim;
    Shot v = ShotOf(k, c, from, to);
    v.attack = u.UnitApply_SpiritDamage * c.power;
    v.aim = k.spread;
    v.criRan = AU::UnitApply_Spirit_CriRan;
    v.pierce = k.pierce;
    v.size = u.UnitApply_SpiritBulletSize * c.sizePower;
    v.speed = u.UnitApply_SpiritBulletMSpeed;
    LaunchBullet(*k.pool, {at}, v);
}

void Spear(AU& u, const BulletKind& k, const Call& c) {
    Shot v = ShotOf(k, c, c.front, c.aim);
    // Damage and critical chance come from the unit, while spread, pierce, size and speed are
    // fixed by the row, so no skill value changes them here.
    v.attack = u.ApplyGaebolg_Damage;
    v.aim = k.spread;
    v.criRan = u.UnitApply_CriRan;
    v.pierce = k.pierce;
    v.size = k.size;
    v.speed = k.speed;
    LaunchBullet(*k.pool, {c.front}, v);
}

// A blast with the general crit pair at the front of the caster.
void FrontBlast(AU& u, const BulletKind& k, const Call& c, float damage, float area) {
    Blast v;
    v.damage = damage;
    v.criRan = u.UnitApply_CriRan;
    v.criMul = c.criMul;
    v.area = area;
    LaunchExplosion(k, {c.front}, k.magicId, v);
}

void GhostBlast(AU& u, const BulletKind& k, const Call& c) {
    FrontBlast(u, k, c, u.UnitApply_GhostExplosionDamage, u.UnitApply_GhostExplosionArea);
}

// This blast has a fixed area of 1; the other two callers of FrontBlast pass an area held by the
// unit.
void HpBallBomb(AU& u, const BulletKind& k, const Call& c) { FrontBlast(u, k, c, u.ApplyHpBallBomb_Damage, 1.0f); }

void LevelUpBlast(AU& u, const BulletKind& k, const Call& c) {
    FrontBlast(u, k, c, u.ApplyLevelUpExplosion_Damage, u.ApplyLevelUpExplosion_Area);
}

void DestroyField(AU& u, const BulletKind& k, const Call& c) {
    Blast v;
    v.damage = u.UnitApply_DestroyFieldDamage;
    v.criRan = u.UnitApply_CriRan;
    v.criMul = c.criMul;
    v.area = u.UnitApply_DestroyFieldArea;
    // The magic id arrives as a float and is rounded, because a plain cast would cut 40.9999 down
    // to 40. The blast hangs on the hub and so moves with the unit.
    LaunchExplosion(k, {c.o, u.Obj_UnitDestroyFieldMid}, static_cast<int>(std::nearbyint(c.special)), v);
}

void GravityOrb(AU& u, const BulletKind& k, const Call& c) {
    // The pull tag with the unit's position as the point every enemy is drawn to.
    const Vec3 p = u.Transform_ObjUnit ? u.Transform_ObjUnit->position() : c.o;
    Blast v;
    v.damage = 1.0f;
    v.criMul = 1.0f;
    v.area = 1.0f;
    // The two coordinates are copied once, at the launch, while the orb itself hangs on the hub; a
    // unit that moves on does not change the point given here.
    v.sv1 = k.sv1;
    v.sv2 = p.x;
    v.sv3 = p.y;
    LaunchExplosion(k, {c.o, u.Obj_UnitGravityOrbMid}, k.magicId, v);
}

void LavaField(AU& u, const BulletKind& k, const Call& c) {
    const float x = c.o.x + U(k.dx);
    const float y = c.o.y + U(k.dy);
    // The jitter is added to the row's depth here, where Tornado and StarLanding subtract it.
    // TakePlaced gets the finished position, so TakeAndPlace is not involved.
    const float z = k.z + U(bullet_kinds::kDepthJitter);
    // An empty patch pool skips the field.
    if (C_Battle_AllyMeteorLand* patch = C_Battle_AllyMeteorLand::TakePlaced(x, y, z))
        patch->Start_MeteorLand({.patchId = k.startId,
                                 .magicId = k.magicId,
                                 .attack = u.UnitApply_LavaFieldDamage,
                                 .criRan = AU::UnitApply_LavaField_CriRan,
                                 .criMul = c.criMul,
                                 .size = u.UnitApply_LavaFieldSize,
                                 .time = u.UnitApply_LavaFieldTime,
                                 .sv1 = static_cast<float>(u.LavaField_SpecialVar01),
                                 .sv2 = u.UnitApply_LavaFieldHitDamageRatioNum});
}

// In the order of bullet_kinds::Launcher.
constexpr Launch kLaunchers[] = {MagicBullet, Fireball,     Electric,   ArcaneRay,    Thunder,      Meteor,   IceNova,
                                 Tornado,     Tsunami,      Incinerate, EnergyBullet, Blizzard,     Spirit,   Spear,
                                 GhostBlast,  DestroyField, GravityOrb, HpBallBomb,   LevelUpBlast, LavaField};
// Checks the number of entries but not their order: two launchers swapped in the table would still
// compile, and their rows would launch the wrong family.
static_assert(std::size(kLaunchers) == static_cast<std::size_t>(bullet_kinds::Launcher::Count));

}  // namespace

// Looks up the row for the id, gathers the arguments and the body's position in one Call, and
// jumps to the launcher the row names. The launchers read everything else from the unit itself, so
// a shot carries the values of this moment.
void C_Battle_AllyUnit::Bullet_Create(engine::Transform* Transform_CreateUnit, int BulletID, float EGUnit_X,
                                      float EGUnit_Y, float EGUnit_Z, float AccuracyAimPlus, float PowerVar01,
                                      float PowerVar02, float SpecialVar) {
    const BulletKind* kind = bullet_kinds::Find(BulletID);
    // Leaves before any sound or change of state when the id has no row, there is no body to
    // launch from, or the pools are not live.
    if (!kind || !Transform_CreateUnit || !ally_pools::Live()) return;
    const Vec3 o = Transform_CreateUnit->position();
    const Call call{.o = o,
                    .aim = {EGUnit_X, EGUnit_Y, EGUnit_Z},
                    .front = {o.x, o.y, o.z - 0.001f},
                    .aimPlus = AccuracyAimPlus,
                    .power = PowerVar01,
                    .sizePower = PowerVar02,
                    .special = SpecialVar,
                    .criMul = UnitApply_CriMultiplier};
    // Played once per call, before the launcher runs: several shots share one sound, and it is
    // heard even if the pool turns out to be empty.
    if (kind->sound && Script_SoundManager) Script_SoundManager->PlaySound(kind->sound, kind->soundNum);
    kLaunchers[static_cast<std::size_t>(kind->launcher)](*this, *kind, call);
}
