#include "game/battle/C_Battle_EnemyUnitDummy.h"

#include "engine/core/GameObject.h"

void C_Battle_EnemyUnitDummy::Unit01_Destroy() { gameObject()->SetActive(false); }

void C_Battle_EnemyUnitDummy::Unit_Attack() {}

void C_Battle_EnemyUnitDummy::Unit_AttackShield() {}
