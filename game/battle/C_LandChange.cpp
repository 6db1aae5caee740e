/*
 * Keeps a 3 x 3 ground grid centred on the group touched last, by carrying the groups left behind
 * to the far side instead of creating new ones. A touch finds the group's index in the shared
 * board list, takes that index's row from a fixed table, moves and re-rolls the groups named
 * there, then rewrites the shared list in its new order. The other groups' colliders come back on
 * last, ready for the next touch.
 */
#include "game/battle/C_LandChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/C_Battle_Item.h"
#include "game/state/BattleBoard.h"

#include <algorithm>

namespace {

// Per grid index touched: the new grid order as old indices, and the groups that move, in the
// order their items are rolled, with their offsets in cells of 20. The centre (4) never moves.
struct Move {
    int old, dx, dy;
};
// In each row order[4] is the touched index itself, so that group becomes the new centre.
struct Recentre {
    int order[9];
    int moves;
    Move move[5];
};
constexpr Recentre kRecentre[9] = {
    {{8, 5, 2, 7, 0, 1, 6, 3, 4}, 5, {{8, -3, 3}, {5, -2, 2}, {2, -1, 1}, {7, -2, 2}, {6, -1, 1}}},
    {{6, 7, 8, 0, 1, 2, 3, 4, 5}, 3, {{6, 0, 3}, {7, 0, 3}, {8, 0, 3}}},
    {{0, 3, 6, 1, 2, 7, 4, 5, 8}, 5, {{0, 1, 1}, {3, 2, 2}, {6, 3, 3}, {7, 2, 2}, {8, 1, 1}}},
    {{2, 0, 1, 5, 3, 4, 8, 6, 7}, 3, {{2, -3, 0}, {5, -3, 0}, {8, -3, 0}}},
    {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, {}},
    {{1, 2, 0, 4, 5, 3, 7, 8, 6}, 3, {{0, 3, 0}, {3, 3, 0}, {6, 3, 0}}},
    {{0, 3, 4, 1, 6, 7, 2, 5, 8}, 5, {{0, -1, -1}, {1, -2, -2}, {2, -3, -3}, {5, -2, -2}, {8, -1, -1}}},
    {{3, 4, 5, 6, 7, 8, 0, 1, 2}, 3, {{0, 0, -3}, {1, 0, -3}, {2, 0, -3}}},
    {{4, 5, 2, 7, 8, 1, 6, 3, 0}, 5, {{2, 1, -1}, {1, 2, -2}, {6, 1, -1}, {3, 2, -2}, {0, 3, -3}}},
};

constexpr int kRolledSlots = 24;

}  // namespace

void C_LandChange::LandChange() {
    if (BoxCollider_LandDecoGroup) BoxCollider_LandDecoGroup->setEnabled(false);
    List_LandDecoGroup_Change.clear();
    auto& grid = BattleBoard::List_LandDecoGroup_Location;
    auto found = std::find(grid.begin(), grid.end(), gameObject());
    // Looked up at each touch, since the reorder below does not write new indices back to the
    // groups.
    if (found != grid.end()) LandDecoGroup_Location = static_cast<int>(found - grid.begin());
    const int g = LandDecoGroup_Location;
    if (g == 4 || g < 0 || g > 8 || grid.size() != 9) return;

    const Recentre& r = kRecentre[g];
    for (int m = 0; m < r.moves; ++m) {
        const Move& mv = r.move[m];
        engine::Transform& t = grid[static_cast<std::size_t>(mv.old)]->transform();
        engine::Vec3 p = t.localPosition();
        // Touching group 1 sends 6, 7 and 8 up 3 cells, 3 x 20 = 60 units, the full height of the
        // grid.
        p.x += 20.0f * static_cast<float>(mv.dx);
        p.y += 20.0f * static_cast<float>(mv.dy);
        t.setLocalPosition(p);
        if (t.childCount() == 0) continue;
        engine::Transform* items = t.GetChild(0);
        for (int k = 0; k < kRolledSlots && k < items->childCount(); ++k)
            if (auto* item = items->GetChild(k)->gameObject()->GetComponent<C_Battle_Item>()) item->CreateItem();
    }
    // Built in a second list because the old order is still being read.
    for (int k = 0; k < 9; ++k) List_LandDecoGroup_Change.push_back(grid[static_cast<std::size_t>(r.order[k])]);
    grid = List_LandDecoGroup_Change;
    for (engine::GameObject* group : grid)
        if (group != gameObject())
            if (auto* land = group->GetComponent<C_LandChange>())
                if (land->BoxCollider_LandDecoGroup) land->BoxCollider_LandDecoGroup->setEnabled(true);
}
