/*
 * Turns the board's enemy roster into two parallel lists, slots and distances, that share one
 * index. Scan fills them and has to run first; PickNearest then returns an index, and Body looks
 * that index up on the board again.
 */
#include "game/skills/TargetScan.h"

#include "engine/core/Transform.h"
#include "game/state/BattleBoard.h"
#include "game/projectiles/AllyPools.h"

#include <cmath>

using BM = BattleBoard;

float TargetScan::TargetDistance(engine::Vec3 caster, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    // A slot without a body scores 99999 instead of being dropped, so it sorts behind ordinary
    // enemies but can still be picked.
    if (slot < 0 || s >= BM::List_Transform_ObjEGUnit.size() || !BM::List_Transform_ObjEGUnit[s]) return 99999.0f;
    const engine::Vec3 e = BM::List_Transform_ObjEGUnit[s]->position();
    const float w = s < BM::List_TargetPriority_ObjEGUnit.size() ? BM::List_TargetPriority_ObjEGUnit[s] : 1.0f;
    float manhattan = std::fabs(caster.x - e.x) + std::fabs(caster.y - e.y);
    manhattan = manhattan * w;
    // Height stays outside the weight: offsets 3 and 4, weight 0.5 and height 0.5 give 0.5 + 7 *
    // 0.5 = 4.
    return e.z + manhattan;
}

bool TargetScan::Scan(engine::Vec3 caster) {
    // Cleared before the early return, so a refused scan makes PickNearest give -1.
    slots_.clear();
    distance_.clear();
    // Outside a loaded battle the rosters may still name the bodies of one that has ended.
    if (!ally_pools::Live()) return false;
    slots_.assign(BM::List_BattleUnitEnemy.begin(), BM::List_BattleUnitEnemy.end());
    for (int slot : slots_) distance_.push_back(TargetDistance(caster, slot));
    return !slots_.empty();
}

int TargetScan::PickNearest() const {
    int best = -1;
    for (std::size_t i = 0; i < distance_.size(); ++i)
        if (best < 0 || distance_[i] < distance_[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    return best;
}

engine::Transform* TargetScan::Body(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return nullptr;
    const auto s = static_cast<std::size_t>(slots_[static_cast<std::size_t>(index)]);
    return s < BM::List_Transform_ObjEGUnit.size() ? BM::List_Transform_ObjEGUnit[s] : nullptr;
}
