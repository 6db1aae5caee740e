/*
 * Stuns the enemy behind a touched object through Status_Stun directly, so stun resistance does
 * not shorten the time and a longer stun already running is kept.
 */
#include "game/battle/C_AllStun_Spring.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_Manager.h"

void C_AllStun_Spring::OnContactEnter(engine::Collider& other) {
    const engine::GameObject& o = *other.gameObject();
    if (C_Battle_EnemyUnit* e = C_Battle_Manager::EnemyOfName(o)) e->Status_Stun(3.0f);
}
