// The basic attack: magic-bullet volleys at the nearest enemies, its wild-shot variant, and
// the three doppelgangers that take it over.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skills/SkillRoutines.h"
#include "game/skills/TargetScan.h"
#include "game/state/V_SoundManager.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>
#include <cmath>

using engine::Vec3;
using engine::Wait;

namespace {

// The kind of one shot: the magic bullet, or by the unit's swap chance one of the four others.
int ShotKind(const C_Battle_AllyUnit& u) {
    if (!(u.UnitApply_MagicBulletRandomRan >= static_cast<float>(engine::Random::Range(1, 100))))
        return u.BulletID_MagicBullet;
    switch (engine::Random::Range(1, 4)) {
        case 1: return u.BulletID_Fireball;
        case 2: return u.BulletID_EnergyBullet;
        case 3: return u.BulletID_Spirit;
        default: return u.BulletID_Electric;
    }
}

// Targets past the first thousand with single shots have no wait between them: at an extreme
// target count the volley would spin in one frame for nothing but random draws, so it ends there.
bool SpinsWithoutWaiting(const C_Battle_AllyUnit& u, int t) {
    return t > 1000 && !(u.UnitApply_MagicBulletShotNum >= 2.0f);
}

void VolleySound(const C_Battle_AllyUnit& u, int bulletId) {
    if (u.Script_SoundManager) u.Script_SoundManager->PlaySound("BulletFire", bulletId);
}

Vec3 PositionOf(const engine::Transform* t) { return t ? t->position() : Vec3{}; }

// One basic attack routine firing from `caster`: the unit's own with no first wait, or a
// doppelganger's after its random first wait. Every count and wait is read when it is used,
// so a recompute changes the rest of an attack.
engine::Routine DistanceAttack(C_Battle_AllyUnit& u, engine::Transform* caster, float firstWait) {
    TargetScan scan;
    if (firstWait > 0.0f) co_await Wait(firstWait);
    for (;;) {
        if (!caster || !scan.Scan(caster->position())) {
            co_await Wait(0.1f);
            continue;
        }
        const int first = scan.PickNearest();
        if (scan.DistanceAt(first) > u.UnitApply_ShootingRange) {
            co_await Wait(0.1f);
            continue;
        }
        std::array<engine::Transform*, 3> targets{};
        targets[0] = scan.Body(first);
        scan.Take(first);
        const int second = scan.PickNearest();
        targets[1] = scan.Body(second);
        scan.Take(second);
        targets[2] = scan.Body(scan.PickNearest());

        int extraVolleys = 0;
        int applyBulletId = 0;
        for (int r = 1;; ++r) {
            if (static_cast<float>(r) > u.UnitApply_MagicBulletNum) {
                co_await Wait(u.UnitApply_MagicBulletASpeed);
                break;
            }
            // A won roll fires this volley number once more later; each number repeats at most once.
            if (u.UnitApply_MagicBulletAdditionalFireRan >= static_cast<float>(engine::Random::Range(1, 100)) &&
                extraVolleys < r) {
                ++extraVolleys;
                --r;
            }
            for (int t = 1; static_cast<float>(t) <= u.UnitApply_MagicBulletTargetNum; ++t) {
                if (SpinsWithoutWaiting(u, t)) break;
                for (int s = 1; static_cast<float>(s) <= u.UnitApply_MagicBulletShotNum; ++s) {
                    applyBulletId = ShotKind(u);
                    // Only three targets can be aimed at; a fourth still takes its place in the timing.
                    if (t <= 3) {
                        const Vec3 aim = PositionOf(targets[static_cast<std::size_t>(t - 1)]);
                        u.Bullet_Create(caster, applyBulletId, aim.x, aim.y, aim.z, 0.0f, 1.0f, 1.0f, 1.0f);
                    }
                    if (static_cast<float>(s) < u.UnitApply_MagicBulletShotNum) co_await Wait(0.022f);
                }
            }
            VolleySound(u, applyBulletId);
            if (static_cast<float>(r) < u.UnitApply_MagicBulletNum) co_await Wait(u.UnitApply_MagicBulletDSpeed);
        }
    }
}

// The wild shot: the same volleys at one point a unit away in a random direction, whether or
// not enemies live.
engine::Routine WildShot(C_Battle_AllyUnit& u) {
    for (;;) {
        const float a = engine::Random::Value() * 6.283185f;
        engine::Transform* body = u.Transform_ObjUnit ? u.Transform_ObjUnit : u.transform();
        const Vec3 p = PositionOf(body);
        const Vec3 aim{p.x + std::cos(a), p.y + std::sin(a), 10.0f};
        int extraVolleys = 0;
        int applyBulletId = 0;
        for (int r = 1;; ++r) {
            if (static_cast<float>(r) > u.UnitApply_MagicBulletNum) {
                co_await Wait(u.UnitApply_MagicBulletASpeed);
                break;
            }
            if (u.UnitApply_MagicBulletAdditionalFireRan >= static_cast<float>(engine::Random::Range(1, 100)) &&
                extraVolleys < r) {
                ++extraVolleys;
                --r;
            }
            for (int t = 1; static_cast<float>(t) <= u.UnitApply_MagicBulletTargetNum; ++t) {
                if (SpinsWithoutWaiting(u, t)) break;
                for (int s = 1; static_cast<float>(s) <= u.UnitApply_MagicBulletShotNum; ++s) {
                    applyBulletId = ShotKind(u);
                    u.Bullet_Create(body, applyBulletId, aim.x, aim.y, aim.z, 0.0f, 1.0f, 1.0f, 1.0f);
                    if (static_cast<float>(s) < u.UnitApply_MagicBulletShotNum) co_await Wait(0.022f);
                }
            }
            VolleySound(u, applyBulletId);
            if (static_cast<float>(r) < u.UnitApply_MagicBulletNum) co_await Wait(0.05f);
        }
    }
}

engine::SpriteRenderer* CopyRenderer(const C_Battle_AllyUnit& u, int k) {
    engine::GameObject* copy = u.Obj_UnitDoppelganger[static_cast<std::size_t>(k)];
    return copy ? copy->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// The copies show the unit's current frame, at most 0.05 s late.
engine::Routine DoppelgangerMirror(C_Battle_AllyUnit& u) {
    const std::array<engine::SpriteRenderer*, 3> copies = {CopyRenderer(u, 1), CopyRenderer(u, 2), CopyRenderer(u, 3)};
    for (;;) {
        if (u.Motion_Unit)
            for (engine::SpriteRenderer* r : copies)
                if (r) r->setSprite(u.Motion_Unit->sprite());
        co_await Wait(0.05f);
    }
}

// A random first wait puts the three copies out of step; then 0.5, 0.4, 0.3, 0.4 in turn.
engine::Routine DoppelgangerFlicker(C_Battle_AllyUnit& u, int k) {
    engine::SpriteRenderer* r = CopyRenderer(u, k);
    auto alpha = [r](float a) {
        if (r) r->setColor({1.0f, 1.0f, 1.0f, a});
    };
    alpha(0.6f);
    co_await Wait(engine::Random::Range(0.2f, 0.8f));
    for (;;) {
        for (float a : {0.5f, 0.4f, 0.3f, 0.4f}) {
            alpha(a);
            co_await Wait(0.2f);
        }
    }
}

}  // namespace

namespace skills {

void DefineBasicAttack(C_Battle_AllyUnit& unit) {
    C_Battle_AllyUnit* u = &unit;
    unit.DefineRoutine("Unit_DistanceAttack", [u] {
        return DistanceAttack(*u, u->Transform_ObjUnit ? u->Transform_ObjUnit : u->transform(), 0.0f);
    });
    unit.DefineRoutine("Play_WildShot", [u] { return WildShot(*u); });
    unit.DefineRoutine("Play_Doppelganger_MotionAll", [u] { return DoppelgangerMirror(*u); });
    static constexpr std::array<const char*, 3> kMotion = {"Play_Doppelganger01_Motion", "Play_Doppelganger02_Motion",
                                                           "Play_Doppelganger03_Motion"};
    static constexpr std::array<const char*, 3> kAttack = {"Play_Doppelganger01_Attack", "Play_Doppelganger02_Attack",
                                                           "Play_Doppelganger03_Attack"};
    for (int k = 1; k <= 3; ++k) {
        unit.DefineRoutine(kMotion[static_cast<std::size_t>(k - 1)], [u, k] { return DoppelgangerFlicker(*u, k); });
        unit.DefineRoutine(kAttack[static_cast<std::size_t>(k - 1)], [u, k] {
            return DistanceAttack(*u, u->Transform_ObjUnitDoppelganger[static_cast<std::size_t>(k)],
                                  engine::Random::Range(0.2f, 1.2f));
        });
    }
}

}  // namespace skills
