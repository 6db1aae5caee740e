#pragma once

namespace engine {
class GameObject;
}
class C_Battle_AllyUnit;
class V_Ability_Manager;
class V_Artifact_Manager;

// What the field's enemies, items and traps hand to the player's unit, its shield and the run's
// progression, and what the unit's skills ask of the progression: each sits above its caller
// in the include order. The unit's builder fills these in
// (WireBattleCalls) before the unit can be hit; until then each lands nothing. Every call runs at
// once, inside its caller's step, as the direct call did: the level-up offer opens during the
// mana gain that fills the bar, a hit lands before the enemy's next line runs.
struct BattleCalls {
    // Mana from the unit's passives to the progression on `camera`; an object without it gains none.
    static inline void (*ManaGainOn)(engine::GameObject* camera, float mana) = [](engine::GameObject*, float) {};
    // The unit takes a hit; a null unit, or an object without the unit, takes none.
    static inline void (*Unit_Damage)(C_Battle_AllyUnit* unit, float damage, float specialVar, int damageType) =
        [](C_Battle_AllyUnit*, float, float, int) {};
    static inline void (*Unit_DamageOn)(engine::GameObject* unit, float damage, float specialVar, int damageType) =
        [](engine::GameObject*, float, float, int) {};
    // The shield on `shield` takes a hit; an object without the shield takes none.
    static inline void (*Shield_DamageOn)(engine::GameObject* shield) = [](engine::GameObject*) {};
    // Mana towards the next level, and an artifact chest's choice.
    static inline void (*ManaGain)(V_Ability_Manager* abilities, float mana) = [](V_Ability_Manager*, float) {};
    static inline void (*Create_Artifact)(V_Artifact_Manager* artifacts) = [](V_Artifact_Manager*) {};
};
