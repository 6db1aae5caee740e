#include "game/skills/C_Battle_AllyElectricZone.h"

void C_Battle_AllyElectricZone::Start_ElectricZone() {}
void C_Battle_AllyElectricZone::Start_FireRing() {}
