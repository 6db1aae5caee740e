#include "game/skills/C_Battle_AllyUnit_Shield.h"

void C_Battle_AllyUnit_Shield::Shield_Damage() {}
void C_Battle_AllyUnit_Shield::Start_Shield(int /*P_ShieldFirstON*/, int /*P_ShieldProductNum*/) {}
void C_Battle_AllyUnit_Shield::Change_ShieldMax() {}
