#pragma once

// Helpers shared by the enemy body's files; included by them alone.

#include <cstddef>

namespace engine {
struct Sprite;
}

namespace enemy_unit {

template <typename List>
const engine::Sprite* SpriteAt(const List& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace enemy_unit
