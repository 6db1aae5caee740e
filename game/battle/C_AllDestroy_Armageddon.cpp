/*
 * On contact, looks up the enemy behind the touched object and gives it the Armageddon removal.
 * Separately, an object whose integer name lies in 9000 to 9999 is removed silently if it carries
 * the void zone component.
 */
#include "game/battle/C_AllDestroy_Armageddon.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/state/BattleBoard.h"

void C_AllDestroy_Armageddon::OnContactEnter(engine::Collider& other) {
    const engine::GameObject& o = *other.gameObject();
    if (C_Battle_EnemyUnit* e = BattleBoard::EnemyOfName(o)) e->Unit_Destroy_Armageddon();
    if (o.nameIsInt() && o.nameInt() >= 9000 && o.nameInt() <= 9999)
        if (auto* zone = o.GetComponent<C_Battle_EnemyUnitVoid>()) zone->Unit_Destroy_Simple();
}
