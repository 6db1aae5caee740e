#pragma once

namespace engine {
class GameObject;
class Transform;
}
class C_Battle_AllyUnit;
class C_Battle_Manager;
class V_Ability_Manager;
class V_Artifact_Manager;
namespace ally_attack {
struct Blast;
}

// What the field's enemies, items and traps ask of the player's unit, its shield, its pooled
// attacks, the battle's flow and the run's progression, and what the unit's passives hand to the
// progression: each sits above its caller in the include order. The unit's builder fills these in
// (WireBattleCalls) before the unit can be hit; until then each lands nothing. Every call runs at
// once, inside its caller's step, as the direct call did: the level-up offer opens during the
// mana gain that fills the bar, a hit lands before the enemy's next line runs. On no board: they
// are wiring, not state; every build writes the same functions again.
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
    // What the enemies and items ask of the battle's flow and of the unit and its pooled attacks.
    // Each does what the direct call did and nothing on a null battle, unit or object. The battle's
    // ability manager and unit are read at the call, as the direct reads were.
    static inline V_Ability_Manager* (*AbilityManagerOf)(C_Battle_Manager* battle) =
        [](C_Battle_Manager*) -> V_Ability_Manager* { return nullptr; };
    static inline C_Battle_AllyUnit* (*AllyUnitOf)(C_Battle_Manager* battle) =
        [](C_Battle_Manager*) -> C_Battle_AllyUnit* { return nullptr; };
    static inline void (*Create_UnitEnemy_Minion)(C_Battle_Manager* battle, int minionId, int count, float x, float y,
                                                  float z) = [](C_Battle_Manager*, int, int, float, float, float) {};
    static inline void (*CreateItem_Enemy)(C_Battle_Manager* battle, int createType, int count, float x, float y) =
        [](C_Battle_Manager*, int, int, float, float) {};
    static inline void (*ItemCellObtain)(C_Battle_Manager* battle, int cellId) = [](C_Battle_Manager*, int) {};
    static inline void (*ArmageddonDelay_Apply)(C_Battle_Manager* battle, float speed) = [](C_Battle_Manager*, float) {};
    static inline void (*Unit_StatBar)(C_Battle_AllyUnit* unit) = [](C_Battle_AllyUnit*) {};
    static inline void (*Unit_HpMaxUp)(C_Battle_AllyUnit* unit, int applyId, float hpBonus) =
        [](C_Battle_AllyUnit*, int, float) {};
    static inline void (*Unit_HpBallDivine)(C_Battle_AllyUnit* unit) = [](C_Battle_AllyUnit*) {};
    static inline void (*Unit_ItemDivine)(C_Battle_AllyUnit* unit) = [](C_Battle_AllyUnit*) {};
    static inline void (*Bullet_Create)(C_Battle_AllyUnit* unit, engine::Transform* from, int bulletId, float x, float y,
                                        float z, float aimPlus, float powerA, float powerB, float specialVar) =
        [](C_Battle_AllyUnit*, engine::Transform*, int, float, float, float, float, float, float, float) {};
    // A pooled spark or ally explosion, already placed and switched on, starts.
    static inline void (*BulletHitStartOn)(engine::GameObject* spark, int hitId) = [](engine::GameObject*, int) {};
    static inline void (*AllyExplosionAttackOn)(engine::GameObject* explosion, const ally_attack::Blast& blast) =
        [](engine::GameObject*, const ally_attack::Blast&) {};
};
