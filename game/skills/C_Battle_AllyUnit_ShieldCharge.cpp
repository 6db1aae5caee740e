// "Play_Shield": the unit's routine that makes the shield's charges.
#include "engine/core/GameObject.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/skills/SkillRoutines.h"
#include "game/unit/C_Battle_AllyUnit.h"

namespace {

// The first charges of a run come at once and fill the shield. Afterwards the delay counts
// ticks of 0.1 s only while the shield is below its maximum, and is not reset when it fills,
// so a later loss resumes the count where it stood.
engine::Routine PlayShield(C_Battle_AllyUnit& u) {
    using Shield = C_Battle_AllyUnit_Shield;
    Shield* shield = u.Obj_Shield ? u.Obj_Shield->GetComponent<Shield>() : nullptr;
    u.ShieldDelay = 0.0f;
    if (C_Battle_AllyUnit::ShieldFirstON == 1) co_await engine::Wait(u.UnitApply_ShieldPSpeed);
    for (;;) {
        if (u.ShieldDelay <= 0.0f) {
            if (u.Obj_Shield) u.Obj_Shield->SetActive(true);
            if (shield) shield->Start_Shield(C_Battle_AllyUnit::ShieldFirstON, u.UnitApply_ShieldProductNum);
            u.ShieldDelay = u.UnitApply_ShieldPSpeed;
            C_Battle_AllyUnit::ShieldFirstON = 1;
            C_Battle_AllyUnit::ApplyShieldHpRegenPlus = C_Battle_AllyUnit::ApplyShieldHpRegenNum;
            if (C_Battle_AllyUnit::UnitApply_ShieldAttackNum > 0.0f) u.Unit_StatBuff();
            if (C_Battle_AllyUnit::UnitApply_ShieldChargeDTime > 0.0f) u.Unit_ShieldChargeDivine();
        }
        co_await engine::Wait(0.1f);
        if (Shield::ShieldNum < Shield::ShieldMaxNum) u.ShieldDelay -= 0.1f;
    }
}

}  // namespace

namespace skills {

void DefineShieldCharge(C_Battle_AllyUnit& unit) {
    C_Battle_AllyUnit* u = &unit;
    unit.DefineRoutine("Play_Shield", [u] { return PlayShield(*u); });
}

}  // namespace skills
