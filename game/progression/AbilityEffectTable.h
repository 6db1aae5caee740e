#pragma once

#include <cstdint>
#include <span>

// How the stat rebuild applies one effect slot of an ability row with its value v.
enum class AbilityEffectKind : std::uint8_t {
    Add,        // variable := variable + v
    Shrink,     // variable := (100 - v) * 0.01 * variable; a period or damage-taken factor that starts at 1
    Grow,       // variable := (100 + v) * 0.01 * variable; the partner of a Shrink factor
    SkillLevel, // the level step of a magic skill (first learning, clamp to -100..100, over-threshold rule)
};

// One entry of the fixed map from an effect id of the ability table to a stat variable of Z_Database.
struct AbilityEffect {
    int Id;
    AbilityEffectKind Kind;
    float* Variable;  // the static field of Z_Database this effect changes
    const char* Name; // that field's name, for tools and failure messages
    int Spell;        // SkillLevel only: the spell's ability id, 1 to 20; otherwise 0
    int LevelThreshold;        // SkillLevel only: the level above which only the over-threshold value applies; 0 = none
    bool FirstLearningEndsRow; // SkillLevel only: a first learning (v > 0 on level 0) ends the row at this slot
};

// The effect of an effect id, or nullptr for an id that names nothing (0, 1, the gaps, anything above 594).
const AbilityEffect* FindAbilityEffect(int id);

// Every effect in increasing id order.
std::span<const AbilityEffect> AbilityEffects();

// The skill-level effect of spell 1 to 20, or nullptr for any other ability id.
const AbilityEffect* FindSpellLevelEffect(int spellId);
