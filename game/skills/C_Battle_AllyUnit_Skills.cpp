// The unit's skill routines by name. Every name the switchboard uses is defined; the skills
// built so far replace their placeholder, and the others idle until stopped.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/Routine.h"
#include "game/skills/SkillRoutines.h"

namespace {

// The loop matters, not the length of the wait: a placeholder must never finish by itself, so it
// stays running like a real skill until it is stopped.
engine::Routine IdleUntilStopped() {
    for (;;) co_await engine::Wait(3600.0f);
}

}  // namespace

const std::vector<std::string_view>& C_Battle_AllyUnit::SkillRoutineNames() {
    // Built at the first call and kept for the whole run. The views point at string literals, so
    // both they and the returned reference stay valid.
    static const std::vector<std::string_view> names = {
        "Unit_DistanceAttack", "Play_Fireball", "Play_ThunderA", "Play_ThunderC", "Play_Electric", "Play_IceNova",
        "Play_Tornado", "Play_Tsunami", "Play_Meteor", "Play_Incinerate", "Play_EnergyBullet", "Play_Blizzard",
        "Play_ArcaneRay", "Play_LavaField", "Play_MagicCircle", "Play_MagicCircleEffectA", "Play_MagicCircleEffectB",
        "Play_WildShot", "Play_Doppelganger_MotionAll", "Play_Doppelganger01_Motion", "Play_Doppelganger02_Motion",
        "Play_Doppelganger03_Motion", "Play_Doppelganger01_Attack", "Play_Doppelganger02_Attack",
        "Play_Doppelganger03_Attack", "Play_IsConstellation", "Play_Void", "Play_Superconductivity", "Play_Flare",
        "Play_Blaze", "Play_ArcaneRayMid_Rotation", "Play_ArcaneRay_Electromagnetic", "Play_Ghost", "Play_Shield",
        "Play_Enchantress", "Play_DeathBellTime", "Play_Pandora", "Play_DeathsScythe", "Play_FairyWand",
        "Play_GravityOrb", "Play_Gaebolg", "Play_Spring", "Play_SecSumHitDamageCount", "Play_EvolutionStat",
        "Play_Regen", "Play_TimeRecovery", "Play_Phantom", "Play_HpPotion",
    };
    return names;
}

void C_Battle_AllyUnit::DefineSkillRoutines() {
    // The placeholders must come first. The calls below define many of the same names again, and
    // in the reverse order the idle routine would take the place of the real skills. Those calls
    // may also add names missing from the list, such as Play_ChainLightning_Sound.
    for (std::string_view name : SkillRoutineNames()) DefineRoutine(name, [] { return IdleUntilStopped(); });
    skills::DefineBasicAttack(*this);
    skills::DefineShieldCharge(*this);
    skills::DefinePassives(*this);
    skills::DefineCompanions(*this);
    skills::DefineTargetedSpells(*this);
    skills::DefineAreaSpells(*this);
    skills::DefineBlizzard(*this);
    skills::DefineMagicCircleAndGhost(*this);
}
