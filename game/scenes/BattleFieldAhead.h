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

// Room set aside in the physics step's arrays and for routines' coroutine frames, so the waves of
// blasts and hits of a late run grow neither mid-battle. The load with every attack pool drawn out
// peaks at about 2,300 boxes on 9,000 grid entries in 3,700 cells, 9,500 contacts and 850 KB of
// frames (3,450 of 192 B, the sounds playing, and 1,450 of 128 B, smoke puffs and enemies'
// attack waits); every spell at once averages 15,600 contacts. About 4.3 MB for the physics,
// 1 MiB for frames.
inline constexpr std::size_t kBattleBoxesAhead = 4096;
inline constexpr std::size_t kBattleGridEntriesAhead = 16384;
inline constexpr std::size_t kBattleGridCellsAhead = 8192;
inline constexpr std::size_t kBattlePairsAhead = 32768;
inline constexpr std::size_t kBattleRoutineFramesAhead = 1024u * 1024u;
