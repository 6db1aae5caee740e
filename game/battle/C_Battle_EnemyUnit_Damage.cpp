/*
 * Applies hits to an enemy and runs the status effects they cause. Unit_Damage first updates the
 * enrage or wounded form, then handles the hit's special codes, freeze and stun, the critical roll
 * and the HP loss, and ends in Unit_Death. Freeze and stun stop the walk, count their time down
 * and start it again; a freeze may leave a slow behind, which Unit_StatBuff merges with the
 * stacked slow into one speed factor. Flashes and freezes share the sprite's shader and tint, so
 * flashes stand back while a freeze lasts.
 */
#include "game/battle/C_Battle_EnemyUnit.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit_Shared.h"
#include "game/state/AllyUnitBoard.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cmath>

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using enemy_unit::SpriteAt;

namespace {

// NaN compares false everywhere, so the clamp helper would pass it through.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// SpecialVar01 and SpecialVar04 carry effect codes, and the other special values are their
// parameters. Comparing floats with == works here because whole numbers of this size are exact in
// a float.
void C_Battle_EnemyUnit::Unit_Damage(int EApply_MagicID, float EUnitApply_Damage, int EUnitApply_CriRan,
                                     float EUnitApply_CriMultiplier, float EUnitApply_SpecialVar01,
                                     float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03,
                                     float EUnitApply_SpecialVar04, float EUnitApply_StunTime, float EUnitApply_FreezeTime) {
    if (Unit_IsLive) {
        float damage = Finite(EUnitApply_Damage);
        int criRan = EUnitApply_CriRan;
        float stunTime = EUnitApply_StunTime;
        Flash flash = Flash::Normal;

        // Runs before any HP is taken, so the form reflects the wounds from earlier hits and not
        // from this one.
        ApplyEnrageAndWoundedForm();

        if (EUnitApply_SpecialVar01 == 62.0f) {
            // Tested before the increment, so the count reaches 6. With SpecialVar02 at 0.1 the
            // sixth stack gives 1.6 times the reference ratio.
            if (Melt_DebuffCount <= 5) {
                ++Melt_DebuffCount;
                UnitApply_HitDamageRatio = Clamp(
                    (1.0f + static_cast<float>(Melt_DebuffCount) * EUnitApply_SpecialVar02) * BUnitApply_HitDamageRatio,
                    0.08f, kNoLimit);
            }
        } else if (EUnitApply_SpecialVar01 == 426.0f) {
            // Four hits raise the count from 0 to 4; the fifth resets it and swaps in the ally's
            // stun time. The stun itself is applied further down, with resistance.
            if (EMP_StunCount <= 3) {
                ++EMP_StunCount;
            } else {
                EMP_StunCount = 0;
                stunTime = AllyUnitBoard::ApplyStunTime;
            }
        } else if (EUnitApply_SpecialVar01 == 100182.0f) {
            // Pushes the unit away from the point in SpecialVar02 and SpecialVar03, harder the
            // closer it is. On one axis a distance of 2 moves it 0.275 and a distance of 1 moves
            // it 0.55, with 1.2 as the most. Units with code 10 do not move.
            if (!HasSpecialEffect(10) && Transform_ObjUnit) {
                engine::Vec3 w = Transform_ObjUnit->position();
                // Level with the point on an axis divides by zero: the push is then the full
                // 1.2 toward the negative side, as the clamp of an infinity gives.
                float dx = EUnitApply_SpecialVar02 - w.x;
                float dy = EUnitApply_SpecialVar03 - w.y;
                float px = dx == 0.0f ? 1.2f : Clamp(0.55f / dx, -1.2f, 1.2f);
                float py = dy == 0.0f ? 1.2f : Clamp(0.55f / dy, -1.2f, 1.2f);
                Transform_ObjUnit->setPosition({w.x - px, w.y - py, w.z});
            }
        } else if (EUnitApply_SpecialVar01 == 100191.0f) {
            // The floor of 1 means the ratio alone cannot finish the unit; the hit's ordinary
            // damage still follows.
            Unit_Hp = Clamp(Unit_Hp * AllyUnitBoard::ApplyHydraHpRatio, 1.0f, 1e11f);
            flash = Flash::Hydra;
        }

        if (EUnitApply_SpecialVar04 == 10004.0f) {
            // Uses the count before raising it, so the first such hit gains nothing. With a step
            // of 5 the hits add 0, 5, then 10 to the critical chance.
            criRan += SatelliteDamageCriRanSumNum * AllyUnitBoard::UnitApply_SatelliteDamageCriRanSumNum;
            ++SatelliteDamageCriRanSumNum;
        } else if (EUnitApply_SpecialVar04 == 10015.0f) {
            float p = AllyUnitBoard::UnitApply_IncinerateDamageMulSumNum_CastNum;
            // A stored number at or above the current one means the same cast is still hitting, so
            // the bonus grows. A higher current number resets it, and that hit gets no bonus. With
            // a step of 0.1, the next hits of the cast deal 1.1 and 1.2 times the damage, up to 20
            // steps.
            if (DragonBreathDamageMulSumNum_CastNum >= p) {
                DragonBreathDamageMulSumNum = Clamp(DragonBreathDamageMulSumNum + 1, 0, 20);
                damage *= 1.0f + AllyUnitBoard::UnitApply_IncinerateDamageMulSumNum *
                                     static_cast<float>(DragonBreathDamageMulSumNum);
            } else {
                DragonBreathDamageMulSumNum = 0;
                DragonBreathDamageMulSumNum_CastNum = p;
            }
        }

        // Resistance is applied first and reduced afterwards, so freezes of 3 s come out as 3,
        // 2.01 and about 1.35 s. It shrinks even when Status_Freeze ignores the time because a
        // longer freeze is running.
        if (EUnitApply_FreezeTime > 0.0f && UnitApply_FreezeResistance > 0.0f) {
            Status_Freeze(UnitApply_FreezeResistance * EUnitApply_FreezeTime);
            UnitApply_FreezeResistance = Clamp(UnitApply_FreezeResistance * 0.67f, 0.0f, 1e9f);
        }
        if (stunTime > 0.0f && UnitApply_StunResistance > 0.0f) {
            Status_Stun(stunTime * UnitApply_StunResistance);
            UnitApply_StunResistance = Clamp(UnitApply_StunResistance * 0.67f, 0.0f, 1e9f);
        }

        // Zero turns this off. With 5, the fifth counted hit gets a chance of 777, which beats any
        // roll up to 100.
        if (AllyUnitBoard::ApplyCriTriggerHitNum > 0) {
            if (++Unit_CriTriggerHitNum >= AllyUnitBoard::ApplyCriTriggerHitNum) {
                Unit_CriTriggerHitNum = 0;
                criRan = 777;
            }
        }

        // A chance of 0 or less cannot succeed, since the roll starts at 1, and 100 or more cannot
        // fail. A critical hit shows its own flash even when the Hydra one was chosen.
        if (criRan >= Random::Range(1, 100)) {
            Unit_HitEffect(Flash::Cri);
            damage *= EUnitApply_CriMultiplier;
        } else if (flash == Flash::Hydra) {
            Unit_HitEffect(Flash::Hydra);
        } else {
            Unit_HitEffect(Flash::Normal);
        }

        // Compares the HP before this hit's damage, so the hit that brings the unit under the
        // threshold still gets the bonus.
        if (Unit_Hp >= HpAlmostDamageUp_HpNum) damage *= AllyUnitBoard::ApplyHpAlmostDamageUpRatio;

        // Clamped before the conversion so no float overflows the int.
        float dFloat = engine::RoundHalfEven(Clamp(Finite(damage * UnitApply_HitDamageRatio), 0.0f, 1e11f));
        // As a float the limit rounds up to 2147483648, so a value that fails this test fits the
        // int.
        int d = dFloat >= 2147483647.0f ? 2147483647 : static_cast<int>(dFloat);

        // Credits the HP really removed, so it must come before the subtraction: a hit of 500 on
        // 120 HP adds 120. An id outside the table is left uncounted.
        if (EApply_MagicID >= 0 && EApply_MagicID < static_cast<int>(Z_Database::Array_MagicDPS.size()))
            Z_Database::Array_MagicDPS[static_cast<std::size_t>(EApply_MagicID)] +=
                Clamp(static_cast<float>(d), 0.0f, Unit_Hp);

        Unit_Hp = Clamp(Unit_Hp - static_cast<float>(d), 0.0f, 1e11f);
        if (Unit_Hp < Unit_DeathdoorEnemyKillHpNum) Unit_Hp = 0.0f;
    }
    // Reached on every path, with HP left or not, and also for a unit that is no longer live.
    Unit_Death();
}

// Code 3 enrages at the first hit; code 7 changes its form with its wounds at every hit.
void C_Battle_EnemyUnit::ApplyEnrageAndWoundedForm() {
    auto enrage = std::find(List_UnitSpecialEffect.begin(), List_UnitSpecialEffect.end(), 3);
    if (enrage != List_UnitSpecialEffect.end()) {
        // Removing the code is what limits the enrage to once; otherwise the speed would grow by
        // 1.64 at each hit.
        List_UnitSpecialEffect.erase(enrage);
        UnitApply_MoveSpeed *= 1.64f;
        // A faster unit waits less between moves: speed 0.2 gives 0.05, and from 0.36 on the delay
        // stays at 0.01.
        UnitApply_MoveDelay = Clamp(0.1f - 0.25f * UnitApply_MoveSpeed, 0.01f, kNoLimit);
        MoveRan_Min = MoveRan_Max = 0.0f;
        if (List_UnitMotionAction.size() >= 4) {
            List_UnitMotionAction[0] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveA, 19);
            List_UnitMotionAction[1] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveB, 19);
            List_UnitMotionAction[2] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveC, 19);
            List_UnitMotionAction[3] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveD, 19);
        }
        List_ApplyUnitMotionAction = List_UnitMotionAction;
    }
    if (HasSpecialEffect(7)) {
        // No HP left (or none to begin with) counts as the most wounded form, never a division by zero.
        float w = Unit_Hp > 0.0f ? Clamp(UnitApply_HpMax / Unit_Hp - 1.0f, 0.0f, 2.5f) : 2.5f;
        // w is 0 at full HP, 1 at half and reaches its limit of 2.5 at two sevenths. At w = 1 the
        // tint is (0.5, 1.56, 0.5), and size is 0.85, attack 0.8, explosion area 0.67 and speed
        // 1.33 of the reference values.
        Unit_ColorR = 0.5f * w;
        Unit_ColorG = 2.0f - 0.44f * w;
        Unit_ColorB = 1.0f - 0.5f * w;
        SetTint(Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f);
        UnitApply_UnitSize = (1.0f - 0.15f * w) * BUnitApply_UnitSize;
        if (Transform_ObjUnit) Transform_ObjUnit->setLocalScale({UnitApply_UnitSize, UnitApply_UnitSize, 1.0f});
        UnitApply_Attack = (1.0f - 0.2f * w) * BUnitApply_Attack;
        UnitApply_ExplosionArea = (1.0f - 0.33f * w) * BUnitApply_ExplosionArea;
        UnitApply_MoveSpeed = (1.0f + 0.33f * w) * BUnitApply_MoveSpeed;
        UnitApply_MoveDelay = Clamp(0.1f - 0.33f * UnitApply_MoveSpeed, 0.01f, kNoLimit);
    }
}

void C_Battle_EnemyUnit::Status_Freeze(float t) {
    // The longer time wins and times do not add up: with 2 s left, 1 s is ignored and 3 s replaces
    // it. A routine already running picks the new value up from the field.
    if (t > Time_Freeze) {
        Time_Freeze = t;
        Time_FreezeSlow = t;
        if (!IsFreeze) StartRoutine("Play_Status_Freeze", Play_Status_Freeze());
    }
}

void C_Battle_EnemyUnit::Status_Stun(float t) {
    if (t > Time_Stun) {
        Time_Stun = t;
        if (!IsStun) StartRoutine("Play_Status_Stun", Play_Status_Stun());
    }
}

engine::Routine C_Battle_EnemyUnit::Play_Status_Freeze() {
    if (IsStun) co_return;
    StopWalkAndMovement();
    IsFreeze = true;
    // The ally variable is a percentage on top of 100, so 50 makes a frozen unit take 1.5 times
    // the reference ratio.
    UnitApply_HitDamageRatio = BUnitApply_HitDamageRatio * (Z_Database::AllyUnitVar_FreezeDamageRatio + 100.0f) * 0.01f;
    if (Motion_Unit) Motion_Unit->setShader(ShaderGUItext);
    SetTint(0.25f, 0.25f, 1.0f, 1.0f);
    while (Time_Freeze > 0.0f) {
        Time_Freeze -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    IsFreeze = false;
    Time_Freeze = 0.0f;
    UnitApply_HitDamageRatio = BUnitApply_HitDamageRatio;
    if (Motion_Unit) Motion_Unit->setShader(ShaderSpritesDefault);
    SetTint(Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f);
    if (AllyUnitBoard::UnitApply_IceNovaFreezeSlowRatioNum > 0.0f) {
        // Ends an earlier slow first, since its own end would clear the flag while the new slow
        // still runs.
        StopRoutine("Play_IceNovaFreezeSlow");
        StartRoutine("Play_IceNovaFreezeSlow", Play_IceNovaFreezeSlow());
    }
    StartWalk(true);
    StartMovement();
}

// Works like the freeze but leaves tint, shader and damage ratio alone.
engine::Routine C_Battle_EnemyUnit::Play_Status_Stun() {
    if (IsFreeze) co_return;
    StopWalkAndMovement();
    IsStun = true;
    while (Time_Stun > 0.0f) {
        Time_Stun -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    IsStun = false;
    Time_Stun = 0.0f;
    StartWalk(true);
    StartMovement();
}

engine::Routine C_Battle_EnemyUnit::Play_IceNovaFreezeSlow() {
    IsAbsoluteZero_Slow = true;
    Unit_StatBuff();
    // The slow lasts as long as the freeze time last accepted, read as the wait begins.
    co_await engine::Wait(Time_FreezeSlow);
    IsAbsoluteZero_Slow = false;
    Unit_StatBuff();
}

void C_Battle_EnemyUnit::Unit_StatBuff() {
    // Starts from 1 each time, so the call can be repeated freely. Three stacks at 0.1 give 0.7,
    // and an ice slow of 0.2 on top gives 0.56; the clamp keeps many stacks from turning the speed
    // negative.
    float f = 1.0f;
    if (ColdSeason_SlowStackNum >= 1)
        f = 1.0f - AllyUnitBoard::UnitApply_BlizzardSlowRatioNum * static_cast<float>(ColdSeason_SlowStackNum);
    if (IsAbsoluteZero_Slow) f *= 1.0f - AllyUnitBoard::UnitApply_IceNovaFreezeSlowRatioNum;
    UnitApply_MoveSpeed_Buff = Clamp(f, 0.0f, kNoLimit);
}

void C_Battle_EnemyUnit::ColdSeasonSlow_Start() {
    ++ColdSeason_SlowStackNum;
    Unit_StatBuff();
}

void C_Battle_EnemyUnit::ColdSeasonSlow_End() {
    // Drops the whole stack at once, however many starts came before.
    ColdSeason_SlowStackNum = 0;
    Unit_StatBuff();
}

// Every hit flashes and ends its own flash 0.12 s later, so a later hit's flash is cut short by
// an earlier one's end. A hit can come thousands of times a frame: the end is a timer, which
// takes its place in the routine pass as a routine would, with no coroutine behind it.
void C_Battle_EnemyUnit::Unit_HitEffect(Flash kind) {
    // Interned once for all units, so a hit costs no name lookup. The order follows Flash.
    static const int names[3] = {engine::RoutineScheduler::InternName("Unit_HitEffect"),
                                 engine::RoutineScheduler::InternName("Unit_HitEffect_Cri"),
                                 engine::RoutineScheduler::InternName("Unit_HitEffect_Hydra")};
    // A flash would replace the freeze tint, and its end would bring back the resting colour too
    // early.
    if (IsFreeze) return;
    auto end = [](engine::Component* c) {
        auto* self = static_cast<C_Battle_EnemyUnit*>(c);
        if (self->Motion_Unit) self->Motion_Unit->setShader(self->ShaderSpritesDefault);
        self->SetTint(self->Unit_ColorR, self->Unit_ColorG, self->Unit_ColorB, 1.0f);
    };
    // If no timer starts, nothing would end the flash, so none is shown.
    if (!StartTimer(names[static_cast<int>(kind)], 0.12f, end)) return;
    if (Motion_Unit) Motion_Unit->setShader(ShaderGUItext);
    switch (kind) {
        case Flash::Normal: SetTint(UnitHitEffectValue_R, UnitHitEffectValue_G, UnitHitEffectValue_B, 1.0f); break;
        case Flash::Cri: SetTint(UnitHitEffectValue_R, 0.0f, 0.0f, 1.0f); break;
        case Flash::Hydra:
            SetTint(UnitHitEffectValue_R_Hydra, UnitHitEffectValue_G_Hydra, UnitHitEffectValue_B_Hydra, 1.0f);
            break;
    }
}

engine::Routine C_Battle_EnemyUnit::Unit_AttackDelay() {
    co_await engine::Wait(0.15f);
    AttackNum = 0;
}
