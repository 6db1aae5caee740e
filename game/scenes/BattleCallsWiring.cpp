/*
 * Fills the function slots of BattleCalls with small forwarders to the battle's classes. A slot
 * that takes a GameObject looks up the wanted component on it at the moment of the call, while one
 * that takes a unit or manager pointer uses that pointer directly. In both kinds a null target or
 * a missing component ends the call quietly, so callers need no test of their own. Nothing is
 * remembered between calls.
 */
#include "game/scenes/AllyUnitBuilder.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleCalls.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_BulletHit.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/unit/C_Battle_AllyUnit.h"

// The lambdas capture nothing: whom they act on comes from the arguments alone, so a second run
// only stores the same behaviour again, and no slot keeps a pointer to an earlier battle.
void WireBattleCalls() {
    // The manager is searched for on the camera object; with a null camera the conditional yields
    // null, the if fails and the mana is dropped.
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
    // The slot carries no damage figure, so the shield cannot tell a strong hit from a weak one.
    BattleCalls::Shield_DamageOn = [](engine::GameObject* object) {
        if (auto* shield = object ? object->GetComponent<C_Battle_AllyUnit_Shield>() : nullptr) shield->Shield_Damage();
    };
    BattleCalls::ManaGain = [](V_Ability_Manager* abilities, float mana) {
        if (abilities) abilities->ManaGain(mana);
    };
    BattleCalls::Create_Artifact = [](V_Artifact_Manager* artifacts) {
        if (artifacts) artifacts->Create_Artifact();
    };
    // Null comes back both without a battle and while its Script_AbilityManager is unset; the
    // ManaGain slot accepts that null, so the two can be chained.
    BattleCalls::AbilityManagerOf = [](C_Battle_Manager* battle) -> V_Ability_Manager* {
        return battle ? battle->Script_AbilityManager : nullptr;
    };
    // Null is possible here too, and the slots that take a unit skip it.
    BattleCalls::AllyUnitOf = [](C_Battle_Manager* battle) -> C_Battle_AllyUnit* {
        return battle ? battle->Script_AllyUnit : nullptr;
    };
    BattleCalls::Create_UnitEnemy_Minion = [](C_Battle_Manager* battle, int minionId, int count, float x, float y, float z) {
        if (battle) battle->Create_UnitEnemy_Minion(minionId, count, x, y, z);
    };
    BattleCalls::CreateItem_Enemy = [](C_Battle_Manager* battle, int createType, int count, float x, float y) {
        if (battle) battle->CreateItem_Enemy(createType, count, x, y);
    };
    BattleCalls::ItemCellObtain = [](C_Battle_Manager* battle, int cellId) {
        if (battle) battle->ItemCellObtain(cellId);
    };
    BattleCalls::ArmageddonDelay_Apply = [](C_Battle_Manager* battle, float speed) {
        if (battle) battle->ArmageddonDelay_Apply(speed);
    };
    BattleCalls::Unit_StatBar = [](C_Battle_AllyUnit* unit) {
        if (unit) unit->Unit_StatBar();
    };
    BattleCalls::Unit_HpMaxUp = [](C_Battle_AllyUnit* unit, int applyId, float hpBonus) {
        if (unit) unit->Unit_HpMaxUp(applyId, hpBonus);
    };
    BattleCalls::Unit_HpBallDivine = [](C_Battle_AllyUnit* unit) {
        if (unit) unit->Unit_HpBallDivine();
    };
    BattleCalls::Unit_ItemDivine = [](C_Battle_AllyUnit* unit) {
        if (unit) unit->Unit_ItemDivine();
    };
    BattleCalls::Bullet_Create = [](C_Battle_AllyUnit* unit, engine::Transform* from, int bulletId, float x, float y, float z,
                                    float aimPlus, float powerA, float powerB, float specialVar) {
        if (unit) unit->Bullet_Create(from, bulletId, x, y, z, aimPlus, powerA, powerB, specialVar);
    };
    BattleCalls::BulletHitStartOn = [](engine::GameObject* object, int hitId) {
        if (auto* hit = object ? object->GetComponent<C_Battle_BulletHit>() : nullptr) hit->BulletHitStart(hitId);
    };
    BattleCalls::AllyExplosionAttackOn = [](engine::GameObject* object, const ally_attack::Blast& blast) {
        if (auto* ex = object ? object->GetComponent<C_Battle_AllyExplosion>() : nullptr) ex->ExplosionAttack(blast);
    };
}
