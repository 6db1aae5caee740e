// The spells that choose no enemy: the ice nova around the unit, the meteor shower, the tsunami
// spray, the incinerating flames in the walking direction and the lava field. Each first waits
// its period and then alternates casts and periods; every value is read when it is used.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/skills/SkillRoutines.h"
#include "game/state/V_SoundManager.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"

#include <array>

using engine::Vec3;
using engine::Wait;
using AU = C_Battle_AllyUnit;

namespace {

void Play(const AU& u, std::string_view type, int clip) {
    if (u.Script_SoundManager) u.Script_SoundManager->PlaySound(type, clip);
}

// Falls back to the origin when the unit has no body transform.
Vec3 UnitPosition(const AU& u) { return u.Transform_ObjUnit ? u.Transform_ObjUnit->position() : Vec3{}; }

// The walking direction, or the last one when the stick is released (zero if never moved).
Vec3 WalkDirection() {
    const Vec3 d = V_JoyStickController::_moveVector;
    return d.x == 0.0f && d.y == 0.0f && d.z == 0.0f ? V_JoyStickController::_moveVectorLast : d;
}

// Passes zeros where the placed spells give coordinates, and lets the caller set only the first
// power.
void Untargeted(AU& u, int id, float power01 = 1.0f) {
    u.Bullet_Create(u.Transform_ObjUnit, id, 0.0f, 0.0f, 0.0f, 0.0f, power01, 1.0f, 0.0f);
}

// Cast power: with N >= 1 every (N+1)-th counted cast is strong; below 1 nothing is counted and
// the last result stays.
bool CountCast(int& count, int N, bool& strong) {
    // Returns whether strong was written, so callers can keep their old power when counting is
    // off. With N = 3 the casts run weak, weak, weak, strong, and the count returns to zero. If N
    // drops to or below the current count, the next cast is the strong one.
    if (N < 1) return false;
    if (count < N) {
        ++count;
        strong = false;
    } else {
        count = 0;
        strong = true;
    }
    return true;
}

// The period is waited out at the top of each round, so an id that matches no branch casts nothing
// but still pauses.
engine::Routine Play_IceNova(AU& u) {
    for (;;) {
        co_await Wait(u.UnitApply_IceNovaPSpeed);
        const int id = u.BulletID_IceNova;
        if (id == 12 || id == 48) {
            Untargeted(u, id);
        } else if (id == 35) {
            // Three novas where the unit stood when the cast began, growing one after another.
            u.IceNovaAreaNum = 0.0f;
            // Taken once, so a unit that walks on leaves all three novas at the same spot. The
            // waits add 0.99 seconds before the next period starts.
            const Vec3 at = UnitPosition(u);
            for (int k = 0; k < 3; ++k) {
                u.Bullet_Create(u.Transform_ObjUnit, 35, at.x, at.y, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
                co_await Wait(0.33f);
            }
        }
    }
}

engine::Routine Play_Meteor(AU& u) {
    // These locals live as long as the coroutine, so a newly created one starts counting from zero
    // at normal power.
    int Apply_MeteorCastNum = 0;
    float Apply_MeteorPower = 1.0f;
    bool IsMeteorAddCast = false;
    co_await Wait(u.UnitApply_MeteorPSpeed);
    for (;;) {
        bool strong = false;
        if (CountCast(Apply_MeteorCastNum, u.UnitApply_MeteorCastPowerNum, strong))
            Apply_MeteorPower = strong ? 1.5f : 1.0f;
        // Counts from 1 so that the check below can leave out the wait after the last meteor. The
        // number is read again on each pass and may change during a cast.
        for (int i = 1; static_cast<float>(i) <= AU::UnitApply_MeteorNum; ++i) {
            Play(u, "Etc", 3);
            Untargeted(u, u.BulletID_Meteor, Apply_MeteorPower);
            if (static_cast<float>(i) < AU::UnitApply_MeteorNum) co_await Wait(0.125f);
        }
        // At most one extra cast follows a normal one; it counts for the cast power too.
        const bool roll = u.UnitApply_MeteorAddCastRan >= static_cast<float>(engine::Random::Range(1, 100));
        // The flag blocks a second extra cast even if the roll succeeds again. A chance of 0 never
        // succeeds, because the lowest draw is 1.
        if (roll && !IsMeteorAddCast) {
            IsMeteorAddCast = true;
            co_await Wait(0.33f);
            // Skips the period below and goes back to the cast count, so the extra cast starts
            // after only 0.33 seconds.
            continue;
        }
        IsMeteorAddCast = false;
        co_await Wait(u.UnitApply_MeteorPSpeed);
    }
}

// Directions of the ring pattern, item c for c = 1 to 7.
constexpr std::array<float, 8> kRingX = {0.0f, 6.259f, 9.588f, 5.697f, -2.484f, -8.795f, -8.483f, -1.782f};
// Paired with kRingX, these are seven points evenly spaced on a circle of radius about 9.6. Item 0
// is a filler, so that c can be used as the index directly.
constexpr std::array<float, 8> kRingY = {0.0f, 7.272f, -0.359f, -7.721f, -9.268f, -3.836f, 4.484f, 9.428f};

engine::Routine Play_Tsunami(AU& u) {
    int Apply_TsunamiCastNum = 0;
    int Apply_TsunamiCreateNum = 0;
    int Apply_TsunamiPSpeedSum_Count = 0;
    float Apply_TsunamiPSpeedSumRatio = 1.0f;
    for (;;) {
        co_await Wait(u.UnitApply_TsunamiPSpeed * Apply_TsunamiPSpeedSumRatio);
        // Taken before the 0.8 second delay, so the ids that use base spray around the place where
        // the unit stood when the sound began.
        const Vec3 base = UnitPosition(u);
        Play(u, "BulletFire", u.BulletID_Tsunami);
        co_await Wait(0.8f);

        float Apply_TsunamiPower01a = 1.0f;
        float Apply_TsunamiPower02a = 1.0f;
        bool strong = false;
        if (CountCast(Apply_TsunamiCastNum, u.UnitApply_TsunamiCastPowerNum, strong) && strong) {
            Apply_TsunamiPower01a = 2.0f;
            Apply_TsunamiPower02a = 1.5f;
        }
        // Shortens the period step by step when the ratio is below 1. With 0.9 the periods are
        // scaled by 1, 0.9, 0.81, 0.729 and 0.6561, and the fifth cast sets the scale back to 1. A
        // ratio of exactly 1 switches this off and clears any progress.
        if (u.UnitApply_TsunamiPSpeedSumRatio == 1.0f || Apply_TsunamiPSpeedSum_Count >= 4) {
            Apply_TsunamiPSpeedSum_Count = 0;
            Apply_TsunamiPSpeedSumRatio = 1.0f;
        } else {
            ++Apply_TsunamiPSpeedSum_Count;
            Apply_TsunamiPSpeedSumRatio *= u.UnitApply_TsunamiPSpeedSumRatio;
        }

        // A fractional number rounds up here: 2.5 gives three pieces, for i = 0, 1 and 2.
        for (int i = 0; static_cast<float>(i) < u.UnitApply_TsunamiNum; ++i) {
            float p1 = Apply_TsunamiPower01a;
            float p2 = Apply_TsunamiPower02a;
            bool sprayStrong = false;
            // The spray bonus multiplies the cast bonus, so a strong piece in a strong cast has
            // powers 2 x 1.5 = 3 and 1.5 x 1.5 = 2.25.
            if (CountCast(Apply_TsunamiCreateNum, u.UnitApply_TsunamiSprayPowerNum, sprayStrong) && sprayStrong) {
                p1 *= 1.5f;
                p2 *= 1.5f;
            }
            const int id = u.BulletID_Tsunami;
            float wait = 0.0f;
            if (id == 14 || id == 37) {
                const float reach = id == 14 ? 1.66f : 2.66f;
                // The same offset goes to x and y, so the pieces start along a diagonal line. For
                // id 14, x runs from 6.56 to 3.24 left of base while y runs from 6.59 to 9.91
                // above it.
                const float r = engine::Random::Range(-reach, reach);
                u.Bullet_Create(u.Transform_ObjUnit, id, base.x - 4.9f + r, base.y + 8.25f + r, 0.0f, 0.0f, p1, p2,
                                0.0f);
                wait = id == 14 ? 0.123f + engine::Random::Range(-0.03f, 0.06f)
                                : 0.095f + engine::Random::Range(-0.03f, 0.03f);
            } else if (id == 49) {
                const int c = engine::Random::Range(1, 7);
                // Scales the ring point, so pieces start about 4.8 to 14.4 away from base. The
                // item number c goes along as the last argument.
                const float s = engine::Random::Range(0.5f, 1.5f);
                const auto k = static_cast<std::size_t>(c);
                u.Bullet_Create(u.Transform_ObjUnit, id, base.x + s * kRingX[k], base.y + s * kRingY[k], 0.0f, 0.0f,
                                p1, p2, static_cast<float>(c));
                wait = 0.04f + engine::Random::Range(-0.01f, 0.01f);
            } else if (id == 63) {
                // Direction and position are read for each piece, so this spray follows the unit
                // as it walks and turns, unlike the branches that use base.
                const Vec3 d = WalkDirection();
                const Vec3 p = UnitPosition(u);
                u.Bullet_Create(u.Transform_ObjUnit, id, p.x + d.x, p.y + d.y, 0.0f, 0.0f, p1, p2, 0.0f);
                wait = 0.123f + engine::Random::Range(-0.03f, 0.06f);
            } else {
                // Skips the wait as well, so an id without a pattern runs through the loop at once
                // and the next pause is the period at the top.
                continue;
            }
            co_await Wait(wait);
        }
        // The piece count starts afresh with each cast, whereas the cast count carries over.
        Apply_TsunamiCreateNum = 0;
    }
}

engine::Routine Play_Incinerate(AU& u) {
    for (;;) {
        // The marker tells one cast's flames from the next one's in the enemy's damage intake.
        AU::UnitApply_IncinerateDamageMulSumNum_CastNum += 0.0001f;
        u.Apply_IncinerateNum = 0;
        co_await Wait(u.UnitApply_IncineratePSpeed);
        Play(u, "BulletFire", 15);
        for (int i = 0; static_cast<float>(i) < u.UnitApply_IncinerateFireNum; ++i) {
            // Raised before the flame is created, so the field holds 1 while the first flame is
            // made. It goes back to zero before the next period.
            ++u.Apply_IncinerateNum;
            // Read for each flame, so turning during a cast bends the trail. If the stick has
            // never moved, the flame starts on the unit itself.
            const Vec3 d = WalkDirection();
            const Vec3 p = UnitPosition(u);
            u.Bullet_Create(u.Transform_ObjUnit, u.BulletID_Incinerate, p.x + d.x, p.y + d.y, p.z, 0.0f, 1.0f, 1.0f,
                            0.0f);
            co_await Wait(u.UnitApply_IncinerateASpeed);
        }
    }
}

engine::Routine Play_LavaField(AU& u) {
    for (;;) {
        co_await Wait(u.UnitApply_LavaFieldPSpeed);
        for (int i = 0; static_cast<float>(i) < u.UnitApply_LavaFieldNum; ++i) {
            Untargeted(u, u.BulletID_LavaField);
            // Waited after the last field too, so three fields put 0.63 seconds between the end of
            // one period and the start of the next.
            co_await Wait(0.21f);
        }
    }
}

}  // namespace

namespace skills {

// Ties each routine name to a factory that makes a new coroutine when called. The factories hold a
// plain pointer to the unit, so it must outlive their use and that of the coroutines.
void DefineAreaSpells(AU& unit) {
    AU* u = &unit;
    unit.DefineRoutine("Play_IceNova", [u] { return Play_IceNova(*u); });
    unit.DefineRoutine("Play_Meteor", [u] { return Play_Meteor(*u); });
    unit.DefineRoutine("Play_Tsunami", [u] { return Play_Tsunami(*u); });
    unit.DefineRoutine("Play_Incinerate", [u] { return Play_Incinerate(*u); });
    unit.DefineRoutine("Play_LavaField", [u] { return Play_LavaField(*u); });
}

}  // namespace skills
