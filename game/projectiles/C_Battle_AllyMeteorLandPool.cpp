#include "game/projectiles/C_Battle_AllyMeteorLandPool.h"

#include "game/battle/C_Battle_Manager.h"
#include "game/projectiles/AllyPrefabs.h"

void C_Battle_AllyMeteorLandPool::Start() {
    for (engine::GameObject* o : C_Battle_Manager::List_MeteorLand_Empty) ally_prefabs::EquipMeteorLand(o, Script_SoundManager);
}
