// The companions' routines on the unit: the spirits' idle frames and their turn-by-turn attack,
// the familiar's stream of shots, and the satellite hubs turning step by step.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skills/CompanionTables.h"
#include "game/skills/SkillRoutines.h"
#include "game/skills/TargetScan.h"
#include "game/state/V_SoundManager.h"
#include "game/unit/C_Battle_AllyUnit.h"

using engine::Vec3;
using engine::Wait;
using AU = C_Battle_AllyUnit;

namespace {

// The routine keeps the addresses of the unit's three frame fields, not the sprites, so a look
// changed by a recompute shows at the next frame without a restart.
engine::Routine SpiritMotion(AU& u, int k) {
    engine::SpriteRenderer* r = u.SpriteRenderer_Spirit[static_cast<std::size_t>(k)];
    co_await Wait(u.SpiritMotionFirstDelay);
    for (;;) {
        for (const engine::Sprite* const* frame : {&u.UnitSpiritMotionA, &u.UnitSpiritMotionB, &u.UnitSpiritMotionC}) {
            if (r) r->setSprite(*frame);
            co_await Wait(0.2f);
        }
    }
}

// The attack pose on spirit k, held for the first delay of its idle routine, which restarts.
void Pose(AU& u, int k) {
    if (engine::SpriteRenderer* r = u.SpriteRenderer_Spirit[static_cast<std::size_t>(k)]) r->setSprite(u.UnitSpiritMotionD);
    // The stop comes first because the old idle routine would otherwise wake and replace the pose
    // with its next frame.
    u.StopRoutine(companions::kSpiritMotion[static_cast<std::size_t>(k)]);
    u.StartRoutine(companions::kSpiritMotion[static_cast<std::size_t>(k)]);
}

// Damage and size factors of successive shots: 1, 1 + r, ..., 1 + 6r, then 1 again.
struct PowerChain {
    float count = 0.0f, damage = 1.0f, size = 1.0f;
    // Called after a shot, so the factors it leaves belong to the next one. With a ratio of 0.5
    // the damage climbs 1, 1.5, 2 up to 4 on the seventh shot, then returns to 1. A ratio of 0
    // holds the size at 1 too, whatever the size ratio is.
    void Step(const AU& u) {
        if (u.UnitApply_SpiritFirePowerUpRatio == 0.0f || count >= 6.0f) {
            count = 0.0f;
            damage = size = 1.0f;
        } else {
            count += 1.0f;
            damage += u.UnitApply_SpiritFirePowerUpRatio;
            size += u.UnitApply_SpiritFirePowerUpRatio_Size;
        }
    }
};

bool Roll(float chance) { return chance >= static_cast<float>(engine::Random::Range(1, 100)); }

// Each pass that finds an enemy in range is one spirit's turn. The chain lives in the routine, so
// the factors climb from one spirit to the next. A pass without such an enemy leaves turn and
// chain alone, so the same spirit fires first once one comes near.
engine::Routine SpiritAttack(AU& u) {
    TargetScan scan;
    PowerChain chain;
    float turn = 0.0f;
    engine::Transform* launch = u.Transform_ObjSpirit[1];
    for (;;) {
        engine::Transform* caster = u.Transform_ObjUnit ? u.Transform_ObjUnit : u.transform();
        if (!scan.Scan(caster->position())) {
            co_await Wait(0.1f);
            continue;
        }
        const int nearest = scan.PickNearest();
        if (scan.DistanceAt(nearest) > u.UnitApply_ShootingRange_Spirit) {
            co_await Wait(0.1f);
            continue;
        }
        engine::Transform* target = scan.Body(nearest);
        bool granted = false;
        for (int i = 0; static_cast<float>(i) < u.Apply_SpiritFireNum; ++i) {
            // Turns past the tenth spirit fire from the body used last, unposed.
            if (turn < 10.0f) {
                const int k = static_cast<int>(turn) + 1;
                Pose(u, k);
                launch = u.Transform_ObjSpirit[static_cast<std::size_t>(k)];
            }
            if (u.Script_SoundManager) u.Script_SoundManager->PlaySound("BulletFire", u.BulletID_Spirit);
            // The body is picked once per turn but its position is read for each shot, so an extra
            // shot follows a moving enemy.
            const Vec3 e = target ? target->position() : Vec3{};
            if (launch) u.Bullet_Create(launch, u.BulletID_Spirit, e.x, e.y, e.z, 0.0f, chain.damage, chain.size, 0.0f);
            if (Roll(u.UnitApply_SpiritAdditionalFireRan) && !granted) {
                // The extra volley repeats the spirit's whole volley once.
                granted = true;
                // The loop's increment takes -1 to 0. With a fire count of 1 a win gives two
                // shots, and a second win changes nothing because granted is already set.
                i = -1;
                co_await Wait(u.SpiritAdditionalFireDSpeed);
            } else if (turn < u.UnitApply_SpiritNum) {
                co_await Wait(u.UnitApply_SpiritDSpeed);
            }
            chain.Step(u);
        }
        turn += 1.0f;
        // turn counts from 0, so three spirits fire at 0, 1 and 2, and the step to 3 starts the
        // round again after the long wait. A count lowered in mid-round also ends the round here.
        if (!(turn < u.UnitApply_SpiritNum)) {
            turn = 0.0f;
            co_await Wait(u.UnitApply_SpiritASpeed);
        }
    }
}

// There is no scan: spirit 1 fires whether or not enemies are near, and a fire count of 0 leaves
// just the long wait.
engine::Routine FamiliarAttack(AU& u) {
    PowerChain chain;
    int soundDelay = 0;
    for (;;) {
        for (int i = 0; static_cast<float>(i) < u.Apply_SpiritFireNum; ++i) {
            engine::Transform* launch = u.Transform_ObjSpirit[1];
            Pose(u, 1);
            // The sound plays on the 3rd, 5th, 7th pass and so on, counted across volleys; extra
            // shots do not count.
            if (soundDelay > 1) {
                soundDelay = 0;
                if (u.Script_SoundManager) u.Script_SoundManager->PlaySound("BulletFire", u.BulletID_Spirit);
            }
            // Bullet 43 leaves in a random direction whatever the aim.
            if (launch) u.Bullet_Create(launch, u.BulletID_Spirit, 0.0f, 0.0f, 0.0f, 0.0f, chain.damage, chain.size, 0.0f);
            chain.Step(u);
            // The extra shot takes the next factors and steps the chain again, so one pass can use
            // up two of its seven levels.
            if (Roll(u.UnitApply_SpiritAdditionalFireRan)) {
                co_await Wait(u.SpiritAdditionalFireDSpeed);
                if (launch) u.Bullet_Create(launch, u.BulletID_Spirit, 0.0f, 0.0f, 0.0f, 0.0f, chain.damage, chain.size, 0.0f);
                chain.Step(u);
            }
            ++soundDelay;
            co_await Wait(u.UnitApply_SpiritDSpeed);
        }
        co_await Wait(u.UnitApply_SpiritASpeed);
    }
}

// Angles past 3,600,000 degrees either way start again from 0.
float Wrap(float a) { return (a <= -3600000.0f || a >= 3600000.0f) ? 0.0f : a; }

void Turn(engine::Transform* hub, float a) {
    if (hub) hub->setLocalEulerZ(a);
}

// The plain, back and fusion hubs: their own angle from 0, one step of `sign` x the step angle
// per period.
engine::Routine HubRotation(AU& u, engine::Transform* AU::*hub, float sign) {
    float a = 0.0f;
    Turn(u.*hub, a);
    for (;;) {
        co_await Wait(u.UnitApply_SatelliteSpeed);
        // 3,600,000 degrees are 10,000 whole turns, so starting again from 0 moves the hub by no
        // more than the overshoot.
        a = Wrap(a + sign * u.SatelliteRotationVar);
        Turn(u.*hub, a);
    }
}

// The angle lives on the unit because both anti-gravity routines step it: with a step of 1 and an
// extra of 2, each call turns the hub by -3 degrees, the two together by -6 a period.
void AntiGravityStep(AU& u) {
    u.SatellitePosition_Z = Wrap(u.SatellitePosition_Z - (u.SatelliteRotationVar + u.SatelliteRotationVar_Add));
    Turn(u.Transform_ObjSatelliteMid, u.SatellitePosition_Z);
}

// Swings the extra step between 1.44 and 4.32 degrees, then steps the shared angle.
engine::Routine AntiGravity01(AU& u) {
    bool speedUp = true;
    AntiGravityStep(u);
    for (;;) {
        co_await Wait(u.UnitApply_SatelliteSpeed);
        // The extra climbs by 0.015 and falls by 0.02, so the way up from 1.44 takes about 192
        // periods and the way back about 144.
        if (speedUp) {
            u.SatelliteRotationVar_Add += 0.015f;
            if (u.SatelliteRotationVar_Add >= 4.32f) speedUp = false;
        } else {
            u.SatelliteRotationVar_Add -= 0.02f;
            if (u.SatelliteRotationVar_Add <= 1.44f) speedUp = true;
        }
        AntiGravityStep(u);
    }
}

engine::Routine AntiGravity02(AU& u) {
    AntiGravityStep(u);
    for (;;) {
        co_await Wait(u.UnitApply_SatelliteSpeed);
        AntiGravityStep(u);
    }
}

}  // namespace

namespace skills {

void DefineCompanions(C_Battle_AllyUnit& unit) {
    AU* u = &unit;
    for (int k = 1; k <= 10; ++k)
        unit.DefineRoutine(companions::kSpiritMotion[static_cast<std::size_t>(k)], [u, k] { return SpiritMotion(*u, k); });
    unit.DefineRoutine("Play_Spirit_Attack", [u] { return SpiritAttack(*u); });
    unit.DefineRoutine("Play_Familiar_Attack", [u] { return FamiliarAttack(*u); });
    unit.DefineRoutine("Play_SatelliteMid_Rotation", [u] { return HubRotation(*u, &AU::Transform_ObjSatelliteMid, -1.0f); });
    unit.DefineRoutine("Play_SatelliteMid_RotationBack",
                       [u] { return HubRotation(*u, &AU::Transform_ObjSatelliteMidBack, 1.0f); });
    // The same turning as the plain hub under its own name, so the recompute can stop one and
    // start the other.
    unit.DefineRoutine("Play_SatelliteMid_Rotation_NuclearFusion",
                       [u] { return HubRotation(*u, &AU::Transform_ObjSatelliteMid, -1.0f); });
    unit.DefineRoutine("Play_SatelliteMid_Rotation_AntiGravity01", [u] { return AntiGravity01(*u); });
    unit.DefineRoutine("Play_SatelliteMid_Rotation_AntiGravity02", [u] { return AntiGravity02(*u); });
}

}  // namespace skills
