#include "game/scenes/AllyUnitBuilder.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleCalls.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/unit/C_Battle_AllyUnit.h"

void WireBattleCalls() {
    BattleCalls::ManaGainOn = [](engine::GameObject* camera, float mana) {
        if (auto* abilities = camera ? camera->GetComponent<V_Ability_Manager>() : nullptr) abilities->ManaGain(mana);
    };
    BattleCalls::Unit_Damage = [](C_Battle_AllyUnit* unit, float damage, float specialVar, int damageType) {
        if (unit) unit->Unit_Damage(damage, specialVar, damageType);
    };
    BattleCalls::Unit_DamageOn = [](engine::GameObject* object, float damage, float specialVar, int damageType) {
        if (auto* unit = object ? object->GetComponent<C_Battle_AllyUnit>() : nullptr)
            unit->Unit_Damage(damage, specialVar, damageType);
    };
    BattleCalls::Shield_DamageOn = [](engine::GameObject* object) {
        if (auto* shield = object ? object->GetComponent<C_Battle_AllyUnit_Shield>() : nullptr) shield->Shield_Damage();
    };
    BattleCalls::ManaGain = [](V_Ability_Manager* abilities, float mana) {
        if (abilities) abilities->ManaGain(mana);
    };
    BattleCalls::Create_Artifact = [](V_Artifact_Manager* artifacts) {
        if (artifacts) artifacts->Create_Artifact();
    };
}
