#pragma once

#include <cstddef>

namespace engine {
struct Sprite;
}

// What the traps and enemy explosions share.
namespace battle_traps {

// The strike of every trap: the escalation's enemy attack variables applied to a base of 20.
float TrapDamage();

template <class List>
const engine::Sprite* SpriteAt(const List& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace battle_traps
