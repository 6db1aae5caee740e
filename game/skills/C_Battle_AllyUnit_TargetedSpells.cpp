// The spells that aim at enemies or shoot from the unit: fireball and its constellation, the
// energy bullet and its flare, thunder, electric bolts and superconductivity, the arcane ray
// with its electromagnetic and rotating variants, and the tornado with its void. Each is an
// endless routine of the unit, started and stopped by name by the switchboard, which also picks
// the bullet id it fires; every count and period is read when it is used.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/state/BattleBoard.h"
#include "game/skills/SkillRoutines.h"
#include "game/skills/TargetScan.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;
using engine::Wait;
using BM = BattleBoard;

namespace {

using AU = C_Battle_AllyUnit;

// Scans and shots both start from this transform; the component's own one stands in when the body
// is not set.
engine::Transform* Body(AU& u) { return u.Transform_ObjUnit ? u.Transform_ObjUnit : u.transform(); }

void Sound(AU& u, const char* type, int clip) {
    if (u.Script_SoundManager) u.Script_SoundManager->PlaySound(type, clip);
}

void FireAt(AU& u, int bulletId, const engine::Transform* target, float power01 = 1.0f, float power02 = 1.0f) {
    // A null target does not cancel the shot; it is aimed at a default Vec3 instead. The position
    // is read at the moment of firing.
    const Vec3 p = target ? target->position() : Vec3{};
    u.Bullet_Create(Body(u), bulletId, p.x, p.y, p.z, 0.0f, power01, power02, 0.0f);
}

void FireUntargeted(AU& u, int bulletId, float power01 = 1.0f, float power02 = 1.0f) {
    // Passes zeros where FireAt passes an aim point, so no scan is needed before it.
    u.Bullet_Create(Body(u), bulletId, 0.0f, 0.0f, 0.0f, 0.0f, power01, power02, 0.0f);
}

// Every (N+1)-th counted event is strong; with N below 1 the caller keeps its own rule.
float CastPower(int& count, int N, float strong) {
    // With N at 2 the factors run 1, 1, strong, and then repeat. If N drops to or below the
    // current count, the next event is strong at once.
    if (count < N) {
        ++count;
        return 1.0f;
    }
    count = 0;
    return strong;
}

// Casts that launch many objects in one instant stop when the pool runs dry: further launches
// would take nothing, and an extreme count would only spin here.
bool Empty(const BM::Pool& pool) { return pool.empty(); }

bool Learned(int id) {
    const auto& list = Z_Database::List_AllyAbilityLearn;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The nearest enemy of a fresh scan within `range` (its own target distance), or -1.
int NearestWithin(TargetScan& scan, Vec3 at, float range) {
    // The result is a slot of this scan, so callers use it before they scan again. A target
    // exactly at the range still counts.
    if (!scan.Scan(at)) return -1;
    const int n = scan.PickNearest();
    return TargetScan::TargetDistance(at, scan.Slot(n)) > range ? -1 : n;
}

void SatanCount(AU& u) {
    if (!(u.ApplySatanCondition > 0.0f)) return;
    ++u.SatanConditionNum;
    // A condition of 2.5 is met at the third count. The counter lives on the unit, so fireball and
    // constellation share it and it survives a restart of either. Play_Satan is not among the
    // listed skill names, hence the test for a definition; the counter returns to 0 either way.
    if (u.ApplySatanCondition <= static_cast<float>(u.SatanConditionNum)) {
        u.SatanConditionNum = 0;
        if (u.HasRoutineDefinition("Play_Satan")) u.StartRoutine("Play_Satan");
    }
}

engine::Routine Play_Fireball(AU& u) {
    TargetScan scan;
    // Count and factor belong to this run of the routine, so stopping and starting the spell
    // begins the strong-cast count at 0 again.
    int Apply_FireballCastNum = 0;
    float Apply_FireballPower = 1.0f;
    for (;;) {
        const int n = NearestWithin(scan, Body(u)->position(), u.UnitApply_ShootingRange);
        // Without a target the spell looks again every 0.1 s and leaves its power count alone, so
        // only real casts lead towards a strong one.
        if (n < 0) {
            co_await Wait(0.1f);
            continue;
        }
        Sound(u, "BulletFire", u.BulletID_Fireball);
        // Below 1 the last factor stays.
        if (u.UnitApply_FireballCastPowerNum >= 1)
            Apply_FireballPower = CastPower(Apply_FireballCastNum, u.UnitApply_FireballCastPowerNum, 2.0f);
        FireAt(u, u.BulletID_Fireball, scan.Body(n), Apply_FireballPower, 1.0f);
        co_await Wait(u.UnitApply_FireballPSpeed);
        // Counted after the wait, so a cast whose wait is cut short by a stop is not counted.
        SatanCount(u);
    }
}

engine::Routine Play_IsConstellation(AU& u) {
    // Unlike the aimed fireball, which may fire as soon as it starts, this one waits a full period
    // first.
    co_await Wait(u.UnitApply_FireballPSpeed);
    for (;;) {
        Sound(u, "BulletFire", u.BulletID_Fireball);
        FireUntargeted(u, u.BulletID_Fireball);
        co_await Wait(u.UnitApply_FireballPSpeed);
        SatanCount(u);
    }
}

engine::Routine Play_EnergyBullet(AU& u) {
    TargetScan scan;
    for (;;) {
        co_await Wait(u.UnitApply_EnergyBulletPSpeed);
        // The shot number is compared with a float, so a count of 2.5 gives two shots, and 3 gives
        // three.
        for (int r = 1; static_cast<float>(r) <= u.UnitApply_EnergyBulletFireNum; ++r) {
            const int n = NearestWithin(scan, Body(u)->position(), u.UnitApply_ShootingRange);
            if (n < 0) {
                // The shot is used up.
                co_await Wait(0.1f);
                continue;
            }
            Sound(u, "BulletFire", u.BulletID_EnergyBullet);
            FireAt(u, u.BulletID_EnergyBullet, scan.Body(n));
            // A whole count gets no gap after its last shot; only the period at the top of the
            // loop follows.
            if (static_cast<float>(r) < u.UnitApply_EnergyBulletFireNum) co_await Wait(u.UnitApply_EnergyBulletDSpeed);
        }
    }
}

engine::Routine Play_Flare(AU& u) {
    co_await Wait(u.UnitApply_EnergyBulletPSpeed);
    for (;;) {
        // One sound for the whole volley, since all its bullets leave in the same instant.
        Sound(u, "BulletFire", u.BulletID_EnergyBullet);
        for (int k = 1; static_cast<float>(k) <= u.UnitApply_EnergyBulletFireNum && !Empty(BM::List_EnergyBullet_Empty); ++k)
            FireUntargeted(u, u.BulletID_EnergyBullet);
        co_await Wait(u.UnitApply_EnergyBulletPSpeed);
    }
}

// The strike count of one cast with the double-cast rule applied.
float ThunderCastCount(const AU& u, int& Apply_ThunderCastNum) {
    float Apply_ThunderNum = u.UnitApply_ThunderNum;
    const int N = u.UnitApply_ThunderDoubleCastNum;
    // With N at 2, two casts keep their count and the third is doubled, for example from 3 strikes
    // to 6. Switching the rule off clears the count, so it starts from 0 when it comes back.
    if (N < 1) {
        Apply_ThunderCastNum = 0;
    } else if (Apply_ThunderCastNum < N) {
        ++Apply_ThunderCastNum;
    } else {
        Apply_ThunderNum *= 2.0f;
        Apply_ThunderCastNum = 0;
    }
    return Apply_ThunderNum;
}

engine::Routine Play_ThunderA(AU& u) {
    TargetScan scan;
    int Apply_ThunderCastNum = 0;
    co_await Wait(u.UnitApply_ThunderPSpeed);
    for (;;) {
        float Apply_ThunderNum = ThunderCastCount(u, Apply_ThunderCastNum);
        if (Learned(403)) {
            // The strikes the cast would have had become area, in one strike.
            u.UnitApply_ThunderArea = u.ThunderStrikeArea(Apply_ThunderNum);
            // A doubled count therefore widens the single strike instead of adding more of them.
            Apply_ThunderNum = 1.0f;
        }
        const Vec3 at = Body(u)->position();
        if (!scan.Scan(at)) {
            co_await Wait(0.1f);
            continue;
        }
        bool cut = false;
        // All strikes of a cast choose from the one scan above, and each picked slot is handed to
        // Take before the next pick.
        for (int i = 0; static_cast<float>(i) < Apply_ThunderNum && !Empty(BM::List_ExplosionAlly_Thunder_Empty); ++i) {
            const int n = scan.PickNearest();
            scan.Take(n);
            // A target at exactly 18 is still struck; the first one beyond ends the cast, and the
            // strikes left over are dropped.
            if (TargetScan::TargetDistance(at, scan.Slot(n)) > 18.0f) {
                cut = true;
                break;
            }
            if (i == 0) Sound(u, "Explosion", u.BulletID_Thunder);
            FireAt(u, u.BulletID_Thunder, scan.Body(n));
        }
        // A cast that was cut short waits 0.1 s on top of the normal period.
        if (cut) co_await Wait(0.1f);
        co_await Wait(u.UnitApply_ThunderPSpeed);
    }
}

engine::Routine Play_ThunderC(AU& u) {
    int Apply_ThunderCastNum = 0;
    co_await Wait(u.UnitApply_ThunderPSpeed);
    for (;;) {
        const float Apply_ThunderNum = ThunderCastCount(u, Apply_ThunderCastNum);
        for (int i = 0; static_cast<float>(i) < Apply_ThunderNum; ++i) {
            FireUntargeted(u, u.BulletID_Thunder);
            // The wait follows every strike, so three strikes take 0.48 s before the period
            // begins. It also hands control back between launches, so this loop can go without a
            // pool test.
            co_await Wait(0.16f);
        }
        co_await Wait(u.UnitApply_ThunderPSpeed);
    }
}

engine::Routine Play_Electric(AU& u) {
    for (;;) {
        co_await Wait(u.UnitApply_ElectricPSpeed);
        for (int r = 1; r <= u.UnitApply_ElectricAttackNum; ++r) {
            // Rolled again for each round, so the rounds of one cast can differ in size.
            const int k = engine::Random::Range(u.UnitApply_ElectricNumMin, u.UnitApply_ElectricNumMax);
            Sound(u, "BulletFire", u.BulletID_Electric);
            // An empty pool ends only this round's volley; the next round tests it again.
            for (int b = 0; b < k && !Empty(BM::List_BulletElectric_Empty); ++b) FireUntargeted(u, u.BulletID_Electric);
            if (r < u.UnitApply_ElectricAttackNum) co_await Wait(0.25f);
        }
    }
}

engine::Routine Play_Superconductivity(AU& u) {
    TargetScan scan;
    for (;;) {
        co_await Wait(u.UnitApply_ElectricPSpeed);
        // Here the roll fixes the number of single shots in the cast, fired one after another. A
        // shot that finds nobody is used up and still takes its 0.17 s.
        const int ApplyElectricNum = engine::Random::Range(u.UnitApply_ElectricNumMin, u.UnitApply_ElectricNumMax);
        for (int r = 1; r <= ApplyElectricNum; ++r) {
            // No range test: a lone enemy anywhere is struck.
            if (!scan.Scan(Body(u)->position())) {
                co_await Wait(0.17f);
                continue;
            }
            Sound(u, "BulletFire", u.BulletID_Electric);
            FireAt(u, u.BulletID_Electric, scan.Body(scan.PickNearest()));
            if (r < ApplyElectricNum) co_await Wait(0.17f);
        }
    }
}

engine::Routine Play_ChainLightning_Sound(AU& u) {
    // Each call starts a new routine, so the mark that a sound is playing has to live on the unit.
    // Further calls during the 0.1 s end here without a sound.
    if (u.SpecialValue_ChainLightningSoundNum > 0) co_return;
    u.SpecialValue_ChainLightningSoundNum = 1;
    Sound(u, "BulletFire", 59);
    co_await Wait(0.1f);
    u.SpecialValue_ChainLightningSoundNum = 0;
}

// The quick recast: the short wait, never twice in a row.
float ArcaneRayRecastWait(const AU& u, int& ApplyArcaneRayResetNum) {
    // With a chance of 30, rolls up to 30 pass. The mark set by a quick recast makes the next call
    // fail whatever it rolls, and that call clears the mark.
    if (u.UnitApply_ArcaneRayPSpeedResetRan >= static_cast<float>(engine::Random::Range(1, 100)) &&
        ApplyArcaneRayResetNum <= 0) {
        ApplyArcaneRayResetNum = 1;
        return u.UnitApply_ArcaneRayASpeed;
    }
    ApplyArcaneRayResetNum = 0;
    return u.UnitApply_ArcaneRayPSpeed;
}

engine::Routine Play_ArcaneRay(AU& u) {
    TargetScan scan;
    int ApplyArcaneRayResetNum = 0;
    co_await Wait(u.UnitApply_ArcaneRayPSpeed);
    for (;;) {
        if (!scan.Scan(Body(u)->position())) {
            co_await Wait(0.1f);
            continue;
        }
        // One scan serves the whole cast, though time passes between the rays. FireAt reads the
        // target's position for each ray, so a later ray goes to where its target stands by then.
        for (int i = 0; i < u.UnitApply_ArcaneRayNum; ++i) {
            const int n = scan.PickNearest();
            scan.Take(n);
            Sound(u, "BulletFire", u.BulletID_ArcaneRay);
            FireAt(u, u.BulletID_ArcaneRay, scan.Body(n));
            co_await Wait(u.UnitApply_ArcaneRayASpeed);
        }
        // This adds to the wait after the last ray: with 0.2 s between rays and a period of 3 s
        // the pause is 3.2 s, or 0.4 s after a quick recast.
        co_await Wait(ArcaneRayRecastWait(u, ApplyArcaneRayResetNum));
    }
}

engine::Routine Play_ArcaneRay_Electromagnetic(AU& u) {
    int ApplyArcaneRayResetNum = 0;
    co_await Wait(u.UnitApply_ArcaneRayPSpeed);
    int ApplyArcaneRayAttackNum = engine::Random::Range(1, u.UnitApply_ArcaneRayNum);
    for (;;) {
        // A random angle over the full circle in radians. The aim point lies one unit from the
        // body, so an angle of 0 aims at x + 1 with y unchanged.
        const float a = engine::Random::Value() * 6.283185f;
        const Vec3 p = Body(u)->position();
        u.Bullet_Create(Body(u), u.BulletID_ArcaneRay, p.x + std::cos(a), p.y + std::sin(a), 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
        Sound(u, "BulletFire", u.BulletID_ArcaneRay);
        // Lowered after the ray is fired, so a roll of 3 gives three rays. The last one skips the
        // short gap and goes straight to the recast wait.
        --ApplyArcaneRayAttackNum;
        if (ApplyArcaneRayAttackNum > 0) {
            co_await Wait(u.UnitApply_ArcaneRayASpeed);
            continue;
        }
        ApplyArcaneRayAttackNum = engine::Random::Range(1, u.UnitApply_ArcaneRayNum);
        co_await Wait(ArcaneRayRecastWait(u, ApplyArcaneRayResetNum));
    }
}

engine::Routine Play_ArcaneRayMid_Rotation(AU& u) {
    float angle = 0.0f;
    for (;;) {
        if (u.Transform_ObjArcaneRayMid) u.Transform_ObjArcaneRayMid->setLocalEulerZ(angle);
        co_await Wait(0.025f);
        // Two degrees every 0.025 s make 80 a second, a full turn in about 4.5 s. The angle is set
        // outright, so a restart begins at 0 again.
        angle += 2.0f;
    }
}

engine::Routine Play_Tornado(AU& u) {
    TargetScan scan;
    float ApplyTornadoNum = u.UnitApply_TornadoNum;
    bool IsTornadoAddCast = false;
    int Apply_TornadoCastNum = 0;
    co_await Wait(u.UnitApply_TornadoPSpeed);
    for (;;) {
        // A fixed reach of 25, not the shooting range.
        const int n = NearestWithin(scan, Body(u)->position(), 25.0f);
        // A failed search takes nothing from the tornadoes still due; the cast goes on when an
        // enemy comes within reach.
        if (n < 0) {
            co_await Wait(0.1f);
            continue;
        }
        const float f = u.UnitApply_TornadoCastPowerNum >= 1
                            ? CastPower(Apply_TornadoCastNum, u.UnitApply_TornadoCastPowerNum, 2.0f)
                            : 1.0f;
        Sound(u, "Etc", u.SoundID_TornadoCreate);
        FireAt(u, AU::ApplyID_Tornado, scan.Body(n), f, f);
        // A count of 3 gives three tornadoes, and so does 2.5, because the remainder of 0.5 still
        // fires once. The count is loaded again only when the cast ends.
        if (ApplyTornadoNum > 1.0f) {
            ApplyTornadoNum -= 1.0f;
            co_await Wait(u.UnitApply_TornadoDelay);
            continue;
        }
        const bool extra = u.UnitApply_TornadoAddCastRan >= static_cast<float>(engine::Random::Range(1, 100));
        // The remaining count stays at or below 1, so the extra tornado comes back to this test,
        // where the flag stops a second one. Each cast gains one at most.
        if (extra && !IsTornadoAddCast) {
            IsTornadoAddCast = true;
            co_await Wait(u.UnitApply_TornadoDelay);
            continue;
        }
        IsTornadoAddCast = false;
        ApplyTornadoNum = u.UnitApply_TornadoNum;
        co_await Wait(u.UnitApply_TornadoPSpeed);
    }
}

engine::Routine Play_Void(AU& u) {
    int Apply_TornadoCastNum = 0;
    co_await Wait(u.UnitApply_TornadoPSpeed);
    for (;;) {
        // The factor is chosen once per volley, so all its tornadoes share it and the volley
        // counts as one cast.
        const float f = u.UnitApply_TornadoCastPowerNum >= 1
                            ? CastPower(Apply_TornadoCastNum, u.UnitApply_TornadoCastPowerNum, 2.0f)
                            : 1.0f;
        Sound(u, "Etc", u.SoundID_TornadoCreate);
        // With a count of 2.5 this loop launches two, where the aimed tornado would fire three.
        for (int k = 1; static_cast<float>(k) <= u.UnitApply_TornadoNum && !Empty(BM::List_Tornado_Empty); ++k)
            FireUntargeted(u, AU::ApplyID_Tornado, f, f);
        co_await Wait(u.UnitApply_TornadoPSpeed);
    }
}

}  // namespace

// Works by name, so DefineTargetedSpells must have run on this unit first.
void C_Battle_AllyUnit::ChainLightning_Sound() { StartRoutine("Play_ChainLightning_Sound"); }

namespace skills {

void DefineTargetedSpells(C_Battle_AllyUnit& unit) {
    AU* u = &unit;
    struct Entry {
        const char* name;
        engine::Routine (*routine)(AU&);
    };
    static constexpr Entry kEntries[] = {
        {"Play_Fireball", Play_Fireball},
        {"Play_IsConstellation", Play_IsConstellation},
        {"Play_EnergyBullet", Play_EnergyBullet},
        {"Play_Flare", Play_Flare},
        {"Play_ThunderA", Play_ThunderA},
        {"Play_ThunderC", Play_ThunderC},
        {"Play_Electric", Play_Electric},
        {"Play_Superconductivity", Play_Superconductivity},
        {"Play_ChainLightning_Sound", Play_ChainLightning_Sound},
        {"Play_ArcaneRay", Play_ArcaneRay},
        {"Play_ArcaneRay_Electromagnetic", Play_ArcaneRay_Electromagnetic},
        {"Play_ArcaneRayMid_Rotation", Play_ArcaneRayMid_Rotation},
        {"Play_Tornado", Play_Tornado},
        {"Play_Void", Play_Void},
    };
    // Each definition keeps copies of the unit pointer and the function pointer, so nothing refers
    // to the loop variable later. The unit has to outlive its definitions. Every start calls the
    // function anew, which gives the spell fresh local counters.
    for (const Entry& e : kEntries) unit.DefineRoutine(e.name, [u, r = e.routine] { return r(*u); });
}

}  // namespace skills
