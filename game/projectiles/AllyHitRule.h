#pragma once

// The rule every ally attack object follows when its collider touches something: only enemies
// (object-name ids from 10000) are hit, each at most once per hit window.

#include <vector>

namespace engine {
class GameObject;
}
class C_Battle_EnemyUnit;

namespace ally_hit {

// True when the touched object counts as a new hit of this window; its id then joins the hit
// list and `enemy` is its damage intake (null only for a body without one).
bool Admit(std::vector<int>& hitList, const engine::GameObject& touched, C_Battle_EnemyUnit*& enemy);

}  // namespace ally_hit
