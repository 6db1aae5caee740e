#include "game/skills/C_Battle_AllyHydraZone.h"

void C_Battle_AllyHydraZone::Start_HydraZone() {}
