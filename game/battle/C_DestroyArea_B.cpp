/*
 * Looks up the enemy behind each touching object by name and destroys it; objects that are not
 * enemies are ignored.
 */
#include "game/battle/C_DestroyArea_B.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/BattleBoard.h"

void C_DestroyArea_B::OnContactEnter(engine::Collider& other) {
    const engine::GameObject& o = *other.gameObject();
    if (C_Battle_EnemyUnit* e = BattleBoard::EnemyOfName(o)) e->Unit_Destroy_Simple_All();
}
