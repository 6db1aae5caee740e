#pragma once

// The rule every ally attack object follows when its collider touches something: only enemies
// (object-name ids from 10000) are hit, each at most once per hit window.

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
}
class C_Battle_EnemyUnit;

namespace ally_hit {

// Room a hit list gets when its object is built: lists are emptied, not shrunk, at each launch,
// so a run's hits grow none past this (a wider window grows its list once and keeps it).
constexpr std::size_t kHitListReserve = 128;

// True when the touched object counts as a new hit of this window; its id then joins the hit
// list and `enemy` is its damage intake (null only for a body without one).
bool Admit(std::vector<int>& hitList, const engine::GameObject& touched, C_Battle_EnemyUnit*& enemy);

}  // namespace ally_hit
