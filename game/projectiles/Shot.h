#pragma once

// The values one projectile launch hands to its object, whole: the BulletAttack list of the
// bullets and rays, the TornadoAttack list and the Start_MeteorLand list each as one value, so a
// launcher names what it sets and leaves the rest 0. The explosion's value is Blast
// (game/battle/Blast.h).

#include "engine/core/Math.h"

namespace ally_attack {

struct Shot {
    int bulletId = 0, explosionId = 0, magicId = 0;
    engine::Vec3 from{}, to{};  // the launch point and the target point
    float attack = 0.0f;
    float aim = 0.0f;      // the spread
    float aimPlus = 0.0f;  // the angle offset
    int criRan = 0;
    float criMul = 0.0f;
    float pierce = 0.0f, area = 0.0f, size = 0.0f, speed = 0.0f;
    float rayTime = 0.0f;  // read by the arcane ray alone
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f;
    float stun = 0.0f, freeze = 0.0f;
};

// A tornado's launch; the tornado does not use the z of its two points.
struct Whirl {
    int tornadoId = 0, magicId = 0;
    engine::Vec3 from{}, to{};  // the launch point and the target point
    float attack = 0.0f;
    float aim = 0.0f;  // the spread
    int criRan = 0;
    float criMul = 0.0f;
    float size = 0.0f, sizeExpand = 0.0f, speed = 0.0f, time = 0.0f;
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f;
    float stun = 0.0f, freeze = 0.0f;
};

// A ground patch's start: its patch type (1 scorch mark, 2 burning ground, 3 crater, 4 lava field).
struct Patch {
    int patchId = 0, magicId = 0;
    float attack = 0.0f;
    int criRan = 0;
    float criMul = 0.0f;
    float size = 0.0f, time = 0.0f;
    float sv1 = 0.0f, sv2 = 0.0f, sv3 = 0.0f, sv4 = 0.0f;
};

// The shot of BulletAttack's long form, its arguments in that form's order.
inline Shot LongFormShot(int bulletId, int explosionId, int magicId, float fromX, float fromY, float fromZ, float toX,
                         float toY, float toZ, float attack, float aim, float aimPlus, int criRan, float criMul,
                         float pierce, float area, float size, float speed, float sv1, float sv2, float sv3, float sv4,
                         float stun, float freeze) {
    Shot v;
    v.bulletId = bulletId;
    v.explosionId = explosionId;
    v.magicId = magicId;
    v.from = {fromX, fromY, fromZ};
    v.to = {toX, toY, toZ};
    v.attack = attack;
    v.aim = aim;
    v.aimPlus = aimPlus;
    v.criRan = criRan;
    v.criMul = criMul;
    v.pierce = pierce;
    v.area = area;
    v.size = size;
    v.speed = speed;
    v.sv1 = sv1;
    v.sv2 = sv2;
    v.sv3 = sv3;
    v.sv4 = sv4;
    v.stun = stun;
    v.freeze = freeze;
    return v;
}

}  // namespace ally_attack
