/*
 * Filters a collider touch by the number in the touched object's name and records accepted ids, so
 * a repeat within the window is refused.
 */
#include "game/projectiles/AllyHitRule.h"

#include "engine/core/GameObject.h"
#include "game/state/BattleBoard.h"

#include <algorithm>

namespace ally_hit {

bool Admit(std::vector<int>& hitList, const engine::GameObject& touched, C_Battle_EnemyUnit*& enemy) {
    enemy = nullptr;
    if (!touched.nameIsInt()) return false;
    const int id = touched.nameInt();
    if (id < 10000) return false;
    if (std::find(hitList.begin(), hitList.end(), id) != hitList.end()) return false;
    hitList.push_back(id);
    // The id is already listed here, so callers get true even when this lookup yields null.
    enemy = BattleBoard::EnemyOfName(touched);
    return true;
}

}  // namespace ally_hit
