/*
 * Copies the unit's position and z rotation; without a unit the holder stays put.
 */
#include "game/skills/C_Battle_AllyUnitHubs.h"

#include "engine/core/GameObject.h"

void C_Battle_AllyUnitHubs::Follow() {
    if (!Transform_Unit) return;
    transform()->setPosition(Transform_Unit->position());
    transform()->setEulerZ(Transform_Unit->eulerZ());
}
