#include "game/skills/C_Battle_AllyUnit_Shield.h"

void C_Battle_AllyUnit_Shield::Shield_Damage() {}
