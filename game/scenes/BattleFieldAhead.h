#pragma once

#include <cstddef>

// The battle scene's build and pool fill create about 17,000 objects on 14 MB of fresh heap; the
// fade-out before it makes that heap ready (see engine/core/HeapAhead.h), the build takes it.
inline constexpr std::size_t kBattleFieldHeapAhead = 20u * 1024u * 1024u;

// At the start of the fade that ends in the battle scene.
void PrepareBattleFieldHeap();
// At the start of the battle scene's build.
void SettleBattleFieldHeap();

// Room set aside for the timers and routines alive at once, so the swell of a late run's hits
// grows no array mid-battle: the heaviest benchmarked load peaks at about 12,000 timers (hit
// flashes) and 15,800 routines in all; an enemy runs at most about eight routines at once.
inline constexpr int kBattleTimersAhead = 16384;
inline constexpr int kBattleRoutinesAhead = 32768;
inline constexpr int kEnemyRoutinesAhead = 16;
