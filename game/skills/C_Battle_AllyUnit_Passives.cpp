// The passives and artifact effects: steady healing and mana, the damage-taken counter, the
// low-HP potion, evolution, the phantom, Satan's fireball storm, the death bell and scythe, the
// gravity orb, the thrown spear, the fairy wand, the stunning spring, and Pandora's and the
// Enchantress's random full casts. Each is a timed routine of the unit, started by name.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleCalls.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/BattleBoard.h"
#include "game/skills/SkillRoutines.h"
#include "game/skills/TargetScan.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"

#include <cmath>

using engine::Clamp;
using engine::kNoLimit;
using engine::Vec3;
using engine::Wait;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;

namespace {

// Falls back to the unit's own transform, so callers get a position even when no separate body
// object is set.
engine::Transform* Body(const AU& u) { return u.Transform_ObjUnit ? u.Transform_ObjUnit : u.transform(); }
Vec3 UnitAt(const AU& u) { return Body(u)->position(); }

void Sound(const AU& u, const char* type, int clip) {
    if (u.Script_SoundManager) u.Script_SoundManager->PlaySound(type, clip);
}

// Without a camera the mana is dropped, not kept for later.
void Gain(const AU& u, float mana) {
    if (!u.Obj_MainCamera) return;
    BattleCalls::ManaGainOn(u.Obj_MainCamera, mana);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Tint(engine::SpriteRenderer* r, engine::Color c) {
    if (r) r->setColor(c);
}

// Runs `f` when the routine ends or is stopped: the flags and shown objects a routine owns go
// back even when the switchboard stops it halfway.
template <typename F>
struct OnEnd {
    // The destructor does the work: it runs when the routine's frame is destroyed, whether at its
    // end or at a wait where it was stopped. The lambdas used here refer to the unit, which must
    // therefore still exist then.
    F f;
    ~OnEnd() { f(); }
};
// Lets a guard be written as OnEnd name{lambda}, with the lambda's type, which can't be spelled
// out, deduced.
template <typename F>
OnEnd(F) -> OnEnd<F>;

// The nearest live enemy's body when it lies within `range`, else null.
engine::Transform* Nearest(TargetScan& scan, const AU& u, float range) {
    // Measures from where the unit stands now. When the scan finds nobody the function leaves
    // before PickNearest, whose index is used below without a check.
    if (!scan.Scan(UnitAt(u))) return nullptr;
    const int i = scan.PickNearest();
    return scan.DistanceAt(i) <= range ? scan.Body(i) : nullptr;
}

// While the stick is at rest on both axes the last direction stands in, so a shot fired by a
// standing unit still has somewhere to go.
Vec3 WalkDirection() {
    const Vec3 m = V_JoyStickController::_moveVector;
    return (m.x != 0.0f || m.y != 0.0f) ? m : V_JoyStickController::_moveVectorLast;
}

// Adds four sources once a second: base regeneration, the shield's bonus, the potion's bonus and
// the bonus for standing still. With 95 of 100 HP and a sum of 8, the clamp stops at 100. A sum
// below zero can't take HP under 0.
engine::Routine Regen(AU& u) {
    for (;;) {
        co_await Wait(1.0f);
        // A unit at zero HP is not healed, so regeneration can't bring it back. The mana below is
        // paid regardless.
        if (AU::Unit_Hp > 0.0f) {
            AU::Unit_Hp = Clamp(AU::Unit_Hp + static_cast<float>(u.ApplyHpRegenNum) + AU::ApplyShieldHpRegenPlus +
                                    u.ApplyHpPotionRegenPlus + V_JoyStickController::StopHpRegenRateNum,
                                0.0f, AU::UnitApply_HpMax);
            u.Unit_StatBar();
        }
        Gain(u, u.ApplyMpRegenRate);
    }
}

engine::Routine TimeRecovery(AU& u) {
    for (;;) {
        co_await Wait(300.0f);
        // The share is a percentage of maximum HP, rounded to a whole number. Under the default
        // rounding mode halves go to the even neighbour: 5 percent of 250 is 12.5 and heals 12.
        // The mana share below is not rounded.
        AU::Unit_Hp = Clamp(AU::Unit_Hp + std::nearbyint(AU::UnitApply_HpMax * DB::AllyUnitVar_TimeRecovery / 100.0f), 0.0f,
                            AU::UnitApply_HpMax);
        u.Unit_StatBar();
        Gain(u, DB::AllyUnitGlobal_ManaCost * DB::AllyUnitVar_TimeRecovery / 100.0f);
    }
}

engine::Routine SecSumHitDamageCount(AU& u) {
    for (;;) {
        co_await Wait(1.0f);
        u.ApplySecSumHitDamageRatio_Count = Clamp(u.ApplySecSumHitDamageRatio_Count + 1.0f, 0.0f, 15.0f);
        u.ApplySecSumHitDamageRatio_Cal =
            Clamp(1.0f + u.ApplySecSumHitDamageRatio_Count * u.ApplySecSumHitDamageRatio, 0.0f, kNoLimit);
    }
}

engine::Routine EvolutionStat(AU& u) {
    for (;;) {
        co_await Wait(60.0f);
        // The limit is tested before the step is added, so the final value can pass 20: with a
        // step of 3 it goes from 18 to 21 and then stops. Once there, the routine keeps waking
        // each minute but changes nothing.
        if (AU::ApplyEvolutionTime < 20) {
            // The counter grows before Unit_HpMaxUp, so the recompute inside it already finds the
            // new value. The HP gain is 20 less a percentage: a reduction of 25 leaves 15, and 100
            // or more leaves 0.
            AU::ApplyEvolutionTime += engine::RoundToInt(DB::AllyUnitVar_EvolutionValueNum);
            // The recompute inside may stop this routine; it then ends at its next wait.
            u.Unit_HpMaxUp(1, 20.0f * Clamp((100.0f - DB::AllyUnitVar_HpMaxRatioD) / 100.0f, 0.0f, kNoLimit));
        }
    }
}

engine::Routine HpPotionEffect(AU& u) {
    Show(u.Obj_EffectGround_HpPotion, true);
    Sound(u, "Etc", 34);
    // Set up before the first wait, which is the earliest point where the routine can be stopped,
    // so the shown object can't be left on.
    OnEnd hide{[&u] {
        Show(u.Obj_EffectGround_HpPotion, false);
        Tint(u.SpriteRenderer_EffectGround_HpPotion, {0.0f, 0.0f, 0.0f, 0.0f});
    }};
    // Eleven steps fade the alpha from 0.22 to 0 in about 0.77 s.
    for (int i = 0; i <= 10; ++i) {
        Tint(u.SpriteRenderer_EffectGround_HpPotion, {0.33f, 1.0f, 0.0f, 0.22f - 0.022f * static_cast<float>(i)});
        co_await Wait(0.07f);
    }
}

engine::Routine HpPotion(AU& u) {
    OnEnd reset{[&u] {
        u.ApplyHpPotionRegenPlus = 0.0f;
        u.IsHpPotionCooldowun = false;
    }};
    u.StartRoutine("Play_HpPotionEffect");
    u.ApplyHpPotionRegenPlus = u.ApplyHpPotionRegenNum;
    // Regen ticks once a second on its own clock, so this window catches ten or eleven of its
    // ticks. A bonus of 8 thus adds 80 to 88 HP before capping.
    co_await Wait(10.5f);
    // Cleared here as well as in the guard, because the guard doesn't run until the cooldown has
    // passed and the healing would go on until then.
    u.ApplyHpPotionRegenPlus = 0.0f;
    co_await Wait(u.ApplyHpPotionCooldown);
}

// Gives the ghost form without waiting for the ghost's own cooldown. The phantom's cooldown is
// counted from the start of the form, not its end, and its flag falls when that time is over or
// the routine is stopped.
engine::Routine Phantom(AU& u) {
    OnEnd reset{[&u] { u.ApplyPhantomON = false; }};
    u.StopRoutine("Unit_HitEffect");
    u.StopRoutine("Play_GhostEffect");
    u.StartRoutine("Play_GhostEffect");
    co_await Wait(u.ApplyPhantomCooldown);
}

// Twenty fireballs in about 0.44 s, each aimed at a random point of a circle of radius 1 around
// the unit. The position is read anew for each shot, so the storm moves with a walking unit.
engine::Routine Satan(AU& u) {
    for (int shot = 1; shot <= 20; ++shot) {
        const float a = 6.2831855f * engine::Random::Value();
        const Vec3 p = UnitAt(u);
        u.Bullet_Create(Body(u), u.BulletID_Fireball, p.x + std::cos(a), p.y + std::sin(a), 10.0f, 0.0f, 1.0f, 1.0f, 0.0f);
        // The sound plays for even shots, ten times in all, since the shots are just 0.022 s
        // apart.
        if (shot % 2 == 0) Sound(u, "BulletFire", u.BulletID_Fireball);
        co_await Wait(0.022f);
    }
}

engine::Routine DeathBellEffect(AU& u) {
    Tint(u.SpriteRenderer_EffectGround_DeathBell, {0.3f, 0.9f, 1.0f, 0.2f});
    Show(u.Obj_EffectGround_DeathBell, true);
    Sound(u, "Etc", 33);
    // The object is hidden through the guard both when the fade is done and when the routine is
    // stopped partway.
    OnEnd hide{[&u] { Show(u.Obj_EffectGround_DeathBell, false); }};
    for (int i = 1; i <= 10; ++i) {
        Tint(u.SpriteRenderer_EffectGround_DeathBell, {0.3f, 0.9f, 1.0f, 0.2f - 0.02f * static_cast<float>(i)});
        co_await Wait(0.08f);
    }
}

engine::Routine DeathBellTime(AU& u) {
    // Stopped while the kill area is out, it must not stay out.
    OnEnd hide{[&u] { Show(u.Obj_EnemyDeathTimeGround_Destroy, false); }};
    for (;;) {
        co_await Wait(static_cast<float>(u.ApplyDeathBellCooldown));
        // The flash is a routine of its own because it fades for about 0.8 s, while the kill area
        // below is out for just 0.1 s. A full cycle is the cooldown plus that 0.1 s.
        u.StartRoutine("Play_DeathBellEffect");
        Show(u.Obj_EnemyDeathTimeGround_Destroy, true);
        co_await Wait(0.1f);
        Show(u.Obj_EnemyDeathTimeGround_Destroy, false);
    }
}

// After each cooldown, waits until a scan finds an enemy, then kills up to four, nearest first. An
// empty field delays the strike instead of wasting it, because the scan is repeated every 0.1 s.
engine::Routine DeathsScythe(AU& u) {
    TargetScan scan;
    for (;;) {
        co_await Wait(u.ApplyDeathsScytheCooldown);
        while (!scan.Scan(UnitAt(u))) co_await Wait(0.1f);
        // Each live enemy is examined at most once, so a strike ends even among special enemies.
        const std::size_t live = BattleBoard::List_BattleUnitEnemy.size();
        // Skipped enemies count as examined but not as kills, so the strike passes over them to
        // farther ones without losing any of its four.
        int kills = 0;
        for (std::size_t examined = 0; examined < live && kills < 4; ++examined) {
            const int i = scan.PickNearest();
            const float d = scan.DistanceAt(i);
            // Taking the enemy out of the scan makes the next PickNearest give the next nearest.
            // The distance is read before that.
            scan.Take(i);
            // The picks come in order of growing distance, so once one lies beyond 18 the rest do
            // too, and the strike ends there.
            if (d > 18.0f) {
                co_await Wait(0.1f);
                break;
            }
            engine::Transform* body = scan.Body(i);
            if (!body || !body->gameObject()->nameIsInt()) continue;
            // Enemy objects are named by slot plus 10000, so the name 10042 leads to slot 42.
            // Names that aren't numbers and slots above 500 are passed over.
            const int slot = body->gameObject()->nameInt() - 10000;
            if (slot > 500) continue;
            if (C_Battle_EnemyUnit* e = BattleBoard::EnemyAtSlot(slot)) {
                e->Unit_InstantDeath();
                // One sound per strike, at the first kill, however many follow.
                if (++kills == 1) Sound(u, "Etc", 35);
            }
        }
    }
}

// Four blasts per cast, at 0, 0.3, 0.6 and 0.9 s, with a sound for the first alone. The body is
// looked up for each blast, and the next cooldown begins after the fourth.
engine::Routine GravityOrb(AU& u) {
    for (;;) {
        co_await Wait(u.ApplyGravityOrbCooldown);
        Sound(u, "Explosion", 68);
        u.Bullet_Create(Body(u), 68, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            co_await Wait(0.3f);
            u.Bullet_Create(Body(u), 68, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
        }
    }
}

engine::Routine Gaebolg(AU& u) {
    for (;;) {
        co_await Wait(u.ApplyGaebolgCooldown);
        Sound(u, "BulletFire", 69);
        // The target is a point one direction vector away from the unit, so the spear follows the
        // walk and not the enemies.
        const Vec3 p = UnitAt(u);
        const Vec3 d = WalkDirection();
        u.Bullet_Create(Body(u), 69, p.x + d.x, p.y + d.y, p.z, 0.0f, 1.0f, 1.0f, 0.0f);
    }
}

// Fires as soon as it is started if an enemy is in range, with the cooldown after the shot.
// Without a target it looks again every 0.1 s, so no cooldown is spent on an empty field.
engine::Routine FairyWand(AU& u) {
    TargetScan scan;
    for (;;) {
        engine::Transform* target = Nearest(scan, u, u.UnitApply_ShootingRange);
        if (!target) {
            co_await Wait(0.1f);
            continue;
        }
        // A draw of 1 keeps this bullet. The ids are read from the unit at each shot, so a spell
        // whose id has changed meanwhile is fired in its new form.
        int id = u.BulletID_MagicBullet;
        switch (engine::Random::Range(1, 5)) {
            case 2: id = u.BulletID_Fireball; break;
            case 3: id = u.BulletID_EnergyBullet; break;
            case 4: id = u.BulletID_Spirit; break;
            case 5: id = u.BulletID_Electric; break;
            default: break;
        }
        const Vec3 e = target->position();
        // Special value 1: a fireball of the wand brings no extra fireballs.
        u.Bullet_Create(Body(u), id, e.x, e.y, e.z, 0.0f, 1.0f, 1.0f, 1.0f);
        Sound(u, "BulletFire", id);
        co_await Wait(u.ApplyFairyWandCooldown);
    }
}

engine::Routine SpringEffect(AU& u) {
    Show(u.Obj_SpringGround_Stun, true);
    Show(u.Obj_SpringGround_Back, true);
    Sound(u, "Etc", 25);
    Sound(u, "Etc", 26);
    // The stun area stays out for the whole effect, about 0.88 s, and is hidden here. The back
    // sprite returns to opaque white, undoing the fade that ended at alpha 0.
    OnEnd hide{[&u] {
        Show(u.Obj_SpringGround_Stun, false);
        Show(u.Obj_SpringGround_Back, false);
        Tint(u.SpriteRenderer_SpringGround_Back, {1.0f, 1.0f, 1.0f, 1.0f});
    }};
    for (int i = 0; i <= 10; ++i) {
        Tint(u.SpriteRenderer_SpringGround_Back, {1.0f, 1.0f, 1.0f, 0.6f - 0.06f * static_cast<float>(i)});
        co_await Wait(0.08f);
    }
}

engine::Routine Spring(AU& u) {
    // Counted in whole seconds: a cool-down of 7.5 s springs every 8 s.
    float c = 0.0f;
    for (;;) {
        // Tested before the bar is drawn, so at the moment of springing the bar already shows full
        // again. A cooldown of 0 springs on each pass, once a second.
        if (c >= u.ApplySpringCooldown) {
            u.StartRoutine("Play_SpringEffect");
            c = 0.0f;
        }
        // The bar shows the share still to wait: a cooldown of 8 with 2 s counted gives 0.75. A
        // cooldown of 0 is left out because it would divide by zero.
        if (u.Img_CooltimeBarF_Spring && u.ApplySpringCooldown > 0.0f)
            u.Img_CooltimeBarF_Spring->setFillAmount((u.ApplySpringCooldown - c) / u.ApplySpringCooldown);
        co_await Wait(1.0f);
        c += 1.0f;
    }
}

// A point of the ring around the unit that tornadoes start from, never nearer than 1.2 on the side drawn.
Vec3 RingOffset() {
    // The draw picks the side: negative x, positive x, negative y or positive y. On that axis the
    // offset is 1.2 to 2.625 long, on the other it is free within 2.625 either way. The points
    // therefore fill a square frame and leave its middle empty.
    const int side = engine::Random::Range(1, 4);
    float dx = 0.0f, dy = 0.0f;
    switch (side) {
        case 1:
            dx = engine::Random::Range(-2.625f, -1.2f);
            dy = engine::Random::Range(-2.625f, 2.625f);
            break;
        case 2:
            dx = engine::Random::Range(1.2f, 2.625f);
            dy = engine::Random::Range(-2.625f, 2.625f);
            break;
        case 3:
            dx = engine::Random::Range(-2.625f, 2.625f);
            dy = engine::Random::Range(-2.625f, -1.2f);
            break;
        default:
            dx = engine::Random::Range(-2.625f, 2.625f);
            dy = engine::Random::Range(1.2f, 2.625f);
            break;
    }
    return {dx, dy, 0.0f};
}

// Seven directions about 9.6 long, each a seventh of a turn from the next. Entry 0 is a filler so
// that a draw from 1 to 7 can be the index directly.
constexpr Vec3 kWaveDirections[8] = {{},
                                     {6.259f, 7.272f, 0.0f},
                                     {9.588f, -0.359f, 0.0f},
                                     {5.697f, -7.721f, 0.0f},
                                     {-2.484f, -9.268f, 0.0f},
                                     {-8.795f, -3.836f, 0.0f},
                                     {-8.483f, 4.484f, 0.0f},
                                     {-1.782f, 9.428f, 0.0f}};

// Casts one of three spells after each cooldown, using the unit's current numbers for it. The cast
// runs inside this routine, so the next cooldown starts when its last bullet is out, and stopping
// the routine cuts the cast short.
engine::Routine Pandora(AU& u) {
    for (;;) {
        co_await Wait(u.ApplyPandoraCooldown);
        switch (engine::Random::Range(1, 3)) {
            case 1:
                // The number is a float and is compared as one: 3.5 gives three tornadoes, and
                // anything below 1 gives none. The wait comes before the second and later ones, so
                // none follows the last.
                for (int n = 1; static_cast<float>(n) <= u.UnitApply_TornadoNum; ++n) {
                    if (n > 1) co_await Wait(u.UnitApply_TornadoDelay);
                    const Vec3 d = RingOffset();
                    // Read after the wait, so each tornado starts near where the unit is by then,
                    // not where the cast began.
                    const Vec3 p = UnitAt(u);
                    Sound(u, "Etc", u.SoundID_TornadoCreate);
                    u.Bullet_Create(Body(u), AU::ApplyID_Tornado, p.x + d.x, p.y + d.y, p.z + 10.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                }
                break;
            case 2:
                for (int n = 1; static_cast<float>(n) <= AU::UnitApply_MeteorNum; ++n) {
                    // The gap falls between meteors: four of them take 0.57 s.
                    if (n > 1) co_await Wait(0.19f);
                    Sound(u, "Etc", 3);
                    u.Bullet_Create(Body(u), u.BulletID_Meteor, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                }
                break;
            default: {
                // Taken before the 0.8 s lead below, so the waves of ids 14, 37 and 49 are placed
                // around the spot where the cast began, even if the unit walks on. Id 63 reads the
                // position again for each wave.
                const Vec3 base = UnitAt(u);
                const int id = u.BulletID_Tsunami;
                // For another id this leaves the switch, and the routine goes back to its cooldown
                // without sound or waves.
                if (id != 14 && id != 37 && id != 49 && id != 63) break;
                Sound(u, "BulletFire", id);
                co_await Wait(0.8f);
                const int spray = u.UnitApply_TsunamiSprayPowerNum;
                for (int w = 1; static_cast<float>(w) <= u.UnitApply_TsunamiNum; ++w) {
                    // With a spray of 2, waves 3, 6 and 9 come at 1.5 times power. The test for a
                    // spray above 0 matters, because with 0 the remainder by 1 is 0 for each wave
                    // and all would be boosted.
                    const float power = spray > 0 && w % (spray + 1) == 0 ? 1.5f : 1.0f;
                    float wait = 0.0f;
                    if (id == 14 || id == 37) {
                        // The same r shifts x and y, so the starting points lie on a diagonal
                        // line. Id 37 spreads them wider than id 14 and also sends them faster.
                        const float r = id == 14 ? engine::Random::Range(-1.66f, 1.66f) : engine::Random::Range(-2.66f, 2.66f);
                        u.Bullet_Create(Body(u), id, base.x - 4.9f + r, base.y + 8.25f + r, 0.0f, 0.0f, power, power, 0.0f);
                        wait = id == 14 ? 0.123f + engine::Random::Range(-0.03f, 0.06f)
                                        : 0.095f + engine::Random::Range(-0.03f, 0.03f);
                    } else if (id == 49) {
                        // The index picks the direction and is also passed on as the bullet's last
                        // argument, so the two must stay in step. The factor f puts the point
                        // about 4.8 to 14.4 away from the base.
                        const int d = engine::Random::Range(1, 7);
                        const float f = engine::Random::Range(0.5f, 1.5f);
                        const Vec3 v = kWaveDirections[d];
                        u.Bullet_Create(Body(u), id, base.x + f * v.x, base.y + f * v.y, 0.0f, 0.0f, power, power,
                                        static_cast<float>(d));
                        wait = 0.04f + engine::Random::Range(-0.01f, 0.01f);
                    } else {
                        const Vec3 p = UnitAt(u);
                        const Vec3 m = WalkDirection();
                        u.Bullet_Create(Body(u), id, p.x + m.x, p.y + m.y, 0.0f, 0.0f, power, power, 0.0f);
                        wait = 0.123f + engine::Random::Range(-0.03f, 0.06f);
                    }
                    // Unlike the other two casts, this one also waits after its last wave, before
                    // the cooldown begins.
                    co_await Wait(wait);
                }
                break;
            }
        }
    }
}

// Works like Pandora with four other spells. In the first three the bullet id decides how the
// spell is cast, and an id without a branch casts nothing and goes straight to the next cooldown.
engine::Routine Enchantress(AU& u) {
    TargetScan scan;
    for (;;) {
        co_await Wait(u.ApplyEnchantressCooldown);
        switch (engine::Random::Range(1, 4)) {
            case 1: {
                // Read once, so a change of the spell during the waits doesn't alter a cast
                // already under way.
                const int id = u.BulletID_Electric;
                if (id == 2 || id == 59) {
                    for (int v = 1; v <= u.UnitApply_ElectricAttackNum; ++v) {
                        if (v > 1) co_await Wait(0.25f);
                        // Drawn anew for each volley, so the volleys of one cast can differ in
                        // size.
                        const int n = engine::Random::Range(u.UnitApply_ElectricNumMin, u.UnitApply_ElectricNumMax);
                        Sound(u, "BulletFire", id);
                        // A volley launched in one instant stops when the bolt pool runs dry.
                        for (int b = 0; b < n && !BattleBoard::List_BulletElectric_Empty.empty(); ++b)
                            u.Bullet_Create(Body(u), id, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                    }
                } else if (id == 57) {
                    const int n = engine::Random::Range(u.UnitApply_ElectricNumMin, u.UnitApply_ElectricNumMax);
                    // n shots 0.3 s apart: no wait after the last one.
                    for (int s = 0; s < n; ++s) {
                        if (s > 0) co_await Wait(0.3f);
                        // The range is close to the largest float and in effect unlimited, so this
                        // fails just when no live enemy is found. That shot is then lost, but the
                        // spacing of the others stays the same.
                        if (engine::Transform* t = Nearest(scan, u, 3.0e38f)) {
                            const Vec3 e = t->position();
                            u.Bullet_Create(Body(u), 57, e.x, e.y, e.z, 0.0f, 1.0f, 1.0f, 0.0f);
                            Sound(u, "BulletFire", 57);
                        }
                    }
                }
                break;
            }
            case 2: {
                const int id = u.BulletID_EnergyBullet;
                if (id == 16 || id == 36 || id == 66) {
                    // The shots stand apart; the cool-down follows the last one at once.
                    for (int s = 1; static_cast<float>(s) <= u.UnitApply_EnergyBulletFireNum; ++s) {
                        // Worked out by looking one shot ahead, which also holds for fractions:
                        // with 2.5, shot 2 is the last because 3 exceeds 2.5.
                        const bool last = static_cast<float>(s + 1) > u.UnitApply_EnergyBulletFireNum;
                        engine::Transform* t = Nearest(scan, u, u.UnitApply_ShootingRange);
                        // A miss uses up its shot, so the cast ends even when no enemy comes into
                        // range.
                        if (!t) {
                            if (!last) co_await Wait(0.1f);
                            continue;
                        }
                        const Vec3 e = t->position();
                        u.Bullet_Create(Body(u), id, e.x, e.y, e.z, 0.0f, 1.0f, 1.0f, 0.0f);
                        Sound(u, "BulletFire", id);
                        if (!last) co_await Wait(u.UnitApply_EnergyBulletDSpeed);
                    }
                } else if (id == 33) {
                    // These bullets leave in one instant with a single sound. No wait separates
                    // them, so the loop also ends when the list of idle bullets is empty.
                    Sound(u, "BulletFire", 33);
                    for (int s = 1; static_cast<float>(s) <= u.UnitApply_EnergyBulletFireNum && !BattleBoard::List_EnergyBullet_Empty.empty();
                         ++s)
                        u.Bullet_Create(Body(u), 33, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                }
                break;
            }
            case 3: {
                const int id = u.BulletID_IceNova;
                if (id == 12 || id == 48) {
                    u.Bullet_Create(Body(u), id, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                } else if (id == 35) {
                    // Reset once before the three novas, not between them, so whatever builds up
                    // in it carries over from one to the next.
                    u.IceNovaAreaNum = 0.0f;
                    // Kept for all three, which therefore open at the same spot at 0, 0.33 and
                    // 0.66 s even if the unit has walked away.
                    const Vec3 p = UnitAt(u);
                    for (int k = 0; k < 3; ++k) {
                        if (k > 0) co_await Wait(0.33f);
                        u.Bullet_Create(Body(u), 35, p.x, p.y, p.z, 0.0f, 1.0f, 1.0f, 0.0f);
                    }
                }
                break;
            }
            default:
                // The fields come 0.33 s apart and each is created from the unit's body at that
                // moment. A number below 1 lays none.
                for (int n = 1; static_cast<float>(n) <= u.UnitApply_LavaFieldNum; ++n) {
                    if (n > 1) co_await Wait(0.33f);
                    u.Bullet_Create(Body(u), u.BulletID_LavaField, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                }
                break;
        }
    }
}

}  // namespace

namespace skills {

// Registers the routines without starting any. Some start others by name, as the potion, the bell
// and the spring do with their effects. The phantom needs Play_GhostEffect, which
// DefineMagicCircleAndGhost registers, so that must have run on the same unit before a phantom is
// played.
void DefinePassives(C_Battle_AllyUnit& unit) {
    AU* u = &unit;
    unit.DefineRoutine("Play_Regen", [u] { return Regen(*u); });
    unit.DefineRoutine("Play_TimeRecovery", [u] { return TimeRecovery(*u); });
    unit.DefineRoutine("Play_SecSumHitDamageCount", [u] { return SecSumHitDamageCount(*u); });
    unit.DefineRoutine("Play_EvolutionStat", [u] { return EvolutionStat(*u); });
    unit.DefineRoutine("Play_HpPotion", [u] { return HpPotion(*u); });
    unit.DefineRoutine("Play_HpPotionEffect", [u] { return HpPotionEffect(*u); });
    unit.DefineRoutine("Play_Phantom", [u] { return Phantom(*u); });
    unit.DefineRoutine("Play_Satan", [u] { return Satan(*u); });
    unit.DefineRoutine("Play_DeathBellTime", [u] { return DeathBellTime(*u); });
    unit.DefineRoutine("Play_DeathBellEffect", [u] { return DeathBellEffect(*u); });
    unit.DefineRoutine("Play_DeathsScythe", [u] { return DeathsScythe(*u); });
    unit.DefineRoutine("Play_GravityOrb", [u] { return GravityOrb(*u); });
    unit.DefineRoutine("Play_Gaebolg", [u] { return Gaebolg(*u); });
    unit.DefineRoutine("Play_FairyWand", [u] { return FairyWand(*u); });
    unit.DefineRoutine("Play_Spring", [u] { return Spring(*u); });
    unit.DefineRoutine("Play_SpringEffect", [u] { return SpringEffect(*u); });
    unit.DefineRoutine("Play_Pandora", [u] { return Pandora(*u); });
    unit.DefineRoutine("Play_Enchantress", [u] { return Enchantress(*u); });
}

}  // namespace skills
