/*
 * Destroys touched enemies in the ghost manner, at most once per name while the area stays
 * enabled.
 */
#include "game/battle/C_DestroyEnemy_Ghost.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/BattleBoard.h"

#include <algorithm>

// Bodies are pooled and their names come back, so each activation must start with an empty record.
void C_DestroyEnemy_Ghost::OnEnable() { List_EnemyUnitID_Damage.clear(); }

void C_DestroyEnemy_Ghost::OnContactEnter(engine::Collider& other) {
    const engine::GameObject& o = *other.gameObject();
    C_Battle_EnemyUnit* e = BattleBoard::EnemyOfName(o);
    if (!e) return;
    const int name = o.nameInt();
    if (std::find(List_EnemyUnitID_Damage.begin(), List_EnemyUnitID_Damage.end(), name) != List_EnemyUnitID_Damage.end()) return;
    List_EnemyUnitID_Damage.push_back(name);
    e->Unit_Destroy_Ghost();
}
