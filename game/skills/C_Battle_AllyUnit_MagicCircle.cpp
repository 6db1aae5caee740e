// The two skills that buff the unit for a while: the magic circle, whose phases shorten the
// other spells' periods, raise skill damage and may drop field items; and the ghost form, which
// after its cooldown lifts the unit out of the enemies' reach, makes it translucent and faster,
// pays extra mana and life for kills and may end in a blast.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleFlow.h"
#include "game/skills/SkillRoutines.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickController.h"

#include <array>

using engine::Wait;
using AU = C_Battle_AllyUnit;

namespace {

// The fifteen periods a circle phase scales, each with its pre-buff snapshot.
void ScalePeriods(AU& u, float f) {
    // Each entry pairs the live period's address with its snapshot value, copied as the table is
    // built on each call. The Armageddon period is static, hence the AU:: address, while its
    // snapshot belongs to the unit.
    const std::array<std::pair<float*, float>, 15> periods = {{
        {&u.UnitApply_ThunderPSpeed, u.BUnitApply_ThunderPSpeed},
        {&u.UnitApply_FireballPSpeed, u.BUnitApply_FireballPSpeed},
        {&u.UnitApply_ShieldPSpeed, u.BUnitApply_ShieldPSpeed},
        {&u.UnitApply_TsunamiPSpeed, u.BUnitApply_TsunamiPSpeed},
        {&u.UnitApply_MeteorPSpeed, u.BUnitApply_MeteorPSpeed},
        {&u.UnitApply_GhostPSpeed, u.BUnitApply_GhostPSpeed},
        {&u.UnitApply_IceNovaPSpeed, u.BUnitApply_IceNovaPSpeed},
        {&u.UnitApply_TornadoPSpeed, u.BUnitApply_TornadoPSpeed},
        {&u.UnitApply_ElectricPSpeed, u.BUnitApply_ElectricPSpeed},
        {&AU::UnitApply_ArmageddonPSpeed, u.BUnitApply_ArmageddonPSpeed},
        {&u.UnitApply_IncineratePSpeed, u.BUnitApply_IncineratePSpeed},
        {&u.UnitApply_EnergyBulletPSpeed, u.BUnitApply_EnergyBulletPSpeed},
        {&u.UnitApply_BlizzardPSpeed, u.BUnitApply_BlizzardPSpeed},
        {&u.UnitApply_ArcaneRayPSpeed, u.BUnitApply_ArcaneRayPSpeed},
        {&u.UnitApply_LavaFieldPSpeed, u.BUnitApply_LavaFieldPSpeed},
    }};
    // The result comes from the snapshot and not from the live value, so repeated calls don't
    // compound: a snapshot of 4.0 gives 3.2 with factor 0.8, and a later call with factor 1 gives
    // 4.0 again.
    for (const auto& [value, snapshot] : periods) *value = snapshot * f;
}

// Null without a camera, and possibly null with one that lacks the component, so the caller tests
// the result.
BattleFlow* BattleManager(const AU& u) {
    return u.Obj_MainCamera ? u.Obj_MainCamera->GetComponent<BattleFlow>() : nullptr;
}

// The most items one phase can drop: the size of the controller's ring-drop list.
constexpr int kMaxManaBalls = 10;

// Endless cycle of a pause and a buffed phase. The first phase comes a full period after the
// start, and one cycle lasts the period plus UnitApply_MagicCircleTime. The circle's own period is
// not in the ScalePeriods table, so a phase doesn't shorten the wait for the next one.
engine::Routine Play_MagicCircle(AU& u) {
    for (;;) {
        co_await Wait(u.UnitApply_MagicCirclePSpeed);
        if (u.Script_SoundManager) u.Script_SoundManager->PlaySound("Etc", 28);
        // A configured 14 is cut to 10, and zero or less skips the drop, so the random range below
        // never has an upper end under 1.
        const int balls = engine::Clamp(u.UnitApply_MagicCircleManaBallCreateNum, 0, kMaxManaBalls);
        if (balls > 0)
            if (BattleFlow* bm = BattleManager(u)) bm->CreateItem_Character(engine::Random::Range(1, balls));
        // The flag changes before Unit_StatBuff here and at the end of the phase, so a recompute
        // that reads it sees the phase that is starting or ending.
        u.MagicCirclePlayON = true;
        u.Unit_StatBuff();
        // Held for the whole phase: the restore below tests this same value, so a change of the
        // effect number midway can't leave the periods scaled. If it is 0.7 now and becomes 1.0
        // during the phase, the restore still runs.
        const float f = u.UnitApply_MagicCirclePSpeedEffectNum;
        if (f != 1.0f) ScalePeriods(u, f);
        if (u.Obj_MagicCircleMid) u.Obj_MagicCircleMid->SetActive(true);
        u.StartRoutine("Play_MagicCircleEffectA");
        u.StartRoutine("Play_MagicCircleEffectB");
        co_await Wait(u.UnitApply_MagicCircleTime);
        u.MagicCirclePlayON = false;
        u.Unit_StatBuff();
        if (f != 1.0f) ScalePeriods(u, 1.0f);
        if (u.Obj_MagicCircleMid) u.Obj_MagicCircleMid->SetActive(false);
        // Both effects loop without end, so they have to be stopped by name when the phase is
        // over.
        u.StopRoutine("Play_MagicCircleEffectA");
        u.StopRoutine("Play_MagicCircleEffectB");
    }
}

// Turns the two discs in opposite directions by 2 degrees every 0.025 s, a full turn in 180 steps
// or about 4.5 s. Resetting at 360 keeps the angles bounded, and each start begins again from
// zero.
engine::Routine Play_MagicCircleEffectA(AU& u) {
    float RotationA_Z = 0.0f;
    float RotationB_Z = 0.0f;
    for (;;) {
        if (u.Transform_ObjMagicCircleA) u.Transform_ObjMagicCircleA->setLocalEulerZ(RotationA_Z);
        if (u.Transform_ObjMagicCircleB) u.Transform_ObjMagicCircleB->setLocalEulerZ(RotationB_Z);
        RotationA_Z -= 2.0f;
        if (RotationA_Z <= -360.0f) RotationA_Z = 0.0f;
        RotationB_Z += 2.0f;
        if (RotationB_Z >= 360.0f) RotationB_Z = 0.0f;
        co_await Wait(0.025f);
    }
}

// Swaps each disc between two frames, 1 and 2 for the first, 4 and 5 for the second, so the sprite
// list must reach at least index 5.
engine::Routine Play_MagicCircleEffectB(AU& u) {
    int CircleID_A = 1;
    int CircleID_B = 4;
    for (;;) {
        const auto& list = Z_Database::SpriteList_MagicCircle;
        if (u.SpriteRenderer_MagicCircleA) u.SpriteRenderer_MagicCircleA->setSprite(list[static_cast<std::size_t>(CircleID_A)]);
        if (u.SpriteRenderer_MagicCircleB) u.SpriteRenderer_MagicCircleB->setSprite(list[static_cast<std::size_t>(CircleID_B)]);
        CircleID_A = CircleID_A == 1 ? 2 : 1;
        CircleID_B = CircleID_B == 4 ? 5 : 4;
        co_await Wait(0.08f);
    }
}

// Runs one cooldown, hands over to Play_GhostEffect and ends. That routine starts this one again
// when the form is over, so the two alternate instead of looping. The delay is read once, so a
// change made during the cooldown counts from the next one.
engine::Routine Play_Ghost(AU& u) {
    const float GhostDelay = u.UnitApply_GhostPSpeed;
    if (u.Img_CooltimeBarF_Ghost) u.Img_CooltimeBarF_Ghost->setFillClockwise(false);
    if (GhostDelay > 0.0f) {
        float t = 0.0f;
        do {
            // The bar drains from full: with a delay of 2 s it shows 1.0 at first and 0.75 after
            // 0.5 s. A delay of zero skips the loop and with it this division.
            if (u.Img_CooltimeBarF_Ghost) u.Img_CooltimeBarF_Ghost->setFillAmount((GhostDelay - t) / GhostDelay);
            co_await Wait(0.1f);
            t += 0.1f;
        } while (t < GhostDelay);
    }
    u.StopRoutine("Unit_HitEffect");
    // A form may already be running, since the phantom starts the same routine. Stopping it first
    // keeps two forms from resetting each other's state.
    u.StopRoutine("Play_GhostEffect");
    u.StartRoutine("Play_GhostEffect");
}

// The shield's box rests at its built centre; the form lifts it, as it lifts the body, out of
// the enemies' depth.
constexpr engine::Vec3 kShieldRest{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kShieldLifted{0.0f, 0.0f, 10.0f};

// The setup assigns values outright and adds to none, so a restart in the middle of a form stacks
// nothing, and the new run's ending puts everything back.
engine::Routine Play_GhostEffect(AU& u) {
    if (u.Obj_GhostEffectGround) u.Obj_GhostEffectGround->SetActive(true);
    if (u.BoxCollider_ObjUnit) u.BoxCollider_ObjUnit->center = {0.0f, 0.0f, 8.0f};
    if (u.BoxCollider_ObjShield) u.BoxCollider_ObjShield->center = kShieldLifted;
    AU::IsGhostProgress = true;
    // The bonus is a share of the base speed: speed 4 with a ghost factor of 0.5 adds 2.
    V_JoyStickController::UnitAlly_MoveSpeedBonus = AU::UnitApply_MoveSpeed * u.UnitApply_GhostSpeed;
    if (u.Img_CooltimeBarF_Ghost) u.Img_CooltimeBarF_Ghost->setFillClockwise(true);
    // Both ratios are nonzero just for the length of the form. They are static, like the progress
    // flag, so code outside this routine can read them.
    AU::SpecialValue_GhostManaRatioNum = Z_Database::AllyUnitVar_GhostManaRatio;
    AU::SpecialValue_GhostVampireRatioNum = AU::UnitApply_GhostVampireRatioNum;
    if (AU::UnitApply_GhostDestroyRan >= 1 && u.Obj_GhostGround_Destroy) u.Obj_GhostGround_Destroy->SetActive(true);
    float t = 0.0f;
    // The time is advanced before the bar is filled, and the body runs at least once: with a ghost
    // time of 0 there is a single 0.1 s tick, and the check in the fill avoids dividing by zero.
    while (t <= u.UnitApply_GhostTime) {
        t += 0.1f;
        if (u.Img_CooltimeBarF_Ghost)
            u.Img_CooltimeBarF_Ghost->setFillAmount(u.UnitApply_GhostTime > 0.0f ? t / u.UnitApply_GhostTime : 1.0f);
        // Set again on each tick, so a tint applied by another routine meanwhile gives way within
        // 0.1 s.
        if (u.Motion_Unit) u.Motion_Unit->setColor({1.0f, 1.0f, 1.0f, 0.3f});
        if (u.SpriteRenderer_Shield) u.SpriteRenderer_Shield->setColor({1.0f, 1.0f, 1.0f, 0.3f});
        co_await Wait(0.1f);
    }
    AU::IsGhostProgress = false;
    AU::SpecialValue_GhostManaRatioNum = 0.0f;
    AU::SpecialValue_GhostVampireRatioNum = 0.0f;
    if (u.Obj_GhostGround_Destroy) u.Obj_GhostGround_Destroy->SetActive(false);
    // By now the flag and the kill ratios are cleared, so the blast is created outside the form's
    // bonuses.
    if (u.UnitApply_GhostExplosionArea > 0.0f)
        u.Bullet_Create(u.Transform_ObjUnit, 18, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    if (u.Obj_GhostEffectGround) u.Obj_GhostEffectGround->SetActive(false);
    if (u.BoxCollider_ObjUnit) u.BoxCollider_ObjUnit->center = {0.0f, 0.0f, 0.0f};
    if (u.BoxCollider_ObjShield) u.BoxCollider_ObjShield->center = kShieldRest;
    V_JoyStickController::UnitAlly_MoveSpeedBonus = 0.0f;
    if (u.Motion_Unit) {
        u.Motion_Unit->setShader(u.ShaderSpritesDefault);
        u.Motion_Unit->setColor({1.0f, 1.0f, 1.0f, u.ApplyUnitSpriteAlpha});
    }
    if (u.SpriteRenderer_Shield) u.SpriteRenderer_Shield->setColor({1.0f, 1.0f, 1.0f, 0.5f});
    // Without the ghost skill, as when the phantom alone caused the form, no cooldown follows.
    // With it, a cooldown still running from before is dropped and a full one begins.
    if (u.UnitApply_Ghost_P > 0.0f) {
        u.StopRoutine("Play_Ghost");
        u.StartRoutine("Play_Ghost");
    }
}

}  // namespace

namespace skills {

// The names must match the strings given to StartRoutine and StopRoutine. Each call of a lambda
// makes a fresh routine with its locals at their starting values. The lambdas hold a bare pointer,
// so the unit must outlive them.
void DefineMagicCircleAndGhost(AU& unit) {
    AU* u = &unit;
    unit.DefineRoutine("Play_MagicCircle", [u] { return Play_MagicCircle(*u); });
    unit.DefineRoutine("Play_MagicCircleEffectA", [u] { return Play_MagicCircleEffectA(*u); });
    unit.DefineRoutine("Play_MagicCircleEffectB", [u] { return Play_MagicCircleEffectB(*u); });
    unit.DefineRoutine("Play_Ghost", [u] { return Play_Ghost(*u); });
    unit.DefineRoutine("Play_GhostEffect", [u] { return Play_GhostEffect(*u); });
}

}  // namespace skills
