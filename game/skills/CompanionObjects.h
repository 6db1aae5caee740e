#pragma once

// The unit's companions and passive grounds as the scene places them: ten spirits, the two
// satellite hubs with their ten centres and satellites each, the colliders and pictures of the
// electric and hydra zones, the death bell's kill area and glow, the spring's stun area and
// ring, and the potion's glow. All are children of the unit and start hidden; every collider
// has a kinematic body of its own, so its touches never reach the unit's contact handler.

class C_Battle_AllyUnit;

namespace skills {

void BuildCompanionObjects(C_Battle_AllyUnit& unit);

}  // namespace skills
