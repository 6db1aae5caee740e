/*
 * Hands out idle pooled objects and turns enemy slots or object names into their components, with
 * null for no match.
 */
#include "game/state/BattleBoard.h"

#include "engine/core/GameObject.h"

engine::GameObject* BattleBoard::TakeFromPool(Pool& pool) {
    if (pool.empty()) return nullptr;
    engine::GameObject* o = pool.front();
    pool.pop_front();
    return o;
}

C_Battle_EnemyUnit* BattleBoard::EnemyAtSlot(int slot) {
    // While the roster is empty, every slot gives null.
    return slot >= 0 && static_cast<std::size_t>(slot) < enemyBySlot_.size() ? enemyBySlot_[static_cast<std::size_t>(slot)]
                                                                              : nullptr;
}

C_Battle_EnemyUnit* BattleBoard::EnemyOfName(const engine::GameObject& o) {
    // Name 10003 reads slot 3; 9999 gives null.
    return o.nameIsInt() && o.nameInt() > 9999 ? EnemyAtSlot(o.nameInt() - 10000) : nullptr;
}
