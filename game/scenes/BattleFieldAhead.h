#pragma once

#include <cstddef>

// The battle scene's build and pool fill create about 17,000 objects on 14 MB of fresh heap; the
// fade-out before it makes that heap ready (see engine/core/HeapAhead.h), the build takes it.
inline constexpr std::size_t kBattleFieldHeapAhead = 20u * 1024u * 1024u;

// At the start of the fade that ends in the battle scene.
void PrepareBattleFieldHeap();
// At the start of the battle scene's build.
void SettleBattleFieldHeap();
