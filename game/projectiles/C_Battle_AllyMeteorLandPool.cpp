/*
 * Walks the waiting patches once and hands each, with the shared sound manager, to
 * EquipMeteorLand.
 */
#include "game/projectiles/C_Battle_AllyMeteorLandPool.h"

#include "game/state/BattleBoard.h"
#include "game/projectiles/AllyPrefabs.h"

void C_Battle_AllyMeteorLandPool::Start() {
    for (engine::GameObject* o : BattleBoard::List_MeteorLand_Empty) ally_prefabs::EquipMeteorLand(o, Script_SoundManager);
}
