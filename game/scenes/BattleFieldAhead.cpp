/*
 * Starts HeapAhead with the battle's 20 MiB and later settles it.
 */
#include "game/scenes/BattleFieldAhead.h"

#include "engine/core/HeapAhead.h"

void PrepareBattleFieldHeap() { engine::HeapAhead::Begin(kBattleFieldHeapAhead); }

void SettleBattleFieldHeap() { engine::HeapAhead::Settle(); }
