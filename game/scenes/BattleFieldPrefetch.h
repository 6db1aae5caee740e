#pragma once

#include <vector>

namespace engine {
struct Sprite;
}
class C_Battle_Manager;

// The pictures a battle's first seconds swap in, besides those its renderers hold when it starts:
// the area's ground and props, every motion of the player's look, the walk and fall of the enemy
// kinds the opening and its first escalation spawn, the first bolt with its trail and hits, the
// drops, the mana bar and the rain. The controller has set up (ground look, enemy kinds) when it
// is asked.
void BattleOpeningPictures(const C_Battle_Manager& bm, std::vector<const engine::Sprite*>& out);
