#pragma once

// The one enemy search of the player's skills. A scan copies the live roster and lists each
// enemy's target distance: its height plus its x-y Manhattan distance from the caster times its
// target priority. Picks take the first smallest entry; a taken entry is raised by 99999 so the
// next pick yields the next nearest, and once all are taken the same order comes round again.

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Transform;
}

class TargetScan {
public:
    // Rebuilds the lists around `caster`; false when no enemy lives.
    bool Scan(engine::Vec3 caster);
    bool Empty() const { return slots_.empty(); }
    // Index of the nearest entry, the earliest on a tie; -1 when the scan found nobody.
    int PickNearest() const;
    void Take(int index) { distance_[static_cast<std::size_t>(index)] += 99999.0f; }
    float DistanceAt(int index) const { return distance_[static_cast<std::size_t>(index)]; }
    // The roster slot of an entry; its own target distance, as the scan found it, is
    // TargetDistance(caster, Slot(index)) however often the entry was taken.
    int Slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    // The enemy body of an entry: a target is read again at each shot, so a shot follows it.
    engine::Transform* Body(int index) const;

    // The target distance of the enemy in `slot` from `caster`, in float and in this order.
    static float TargetDistance(engine::Vec3 caster, int slot);

private:
    std::vector<int> slots_;
    std::vector<float> distance_;
};
