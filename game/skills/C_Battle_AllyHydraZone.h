#pragma once

#include "engine/core/Component.h"

// The aura that multiplies the HP of the enemies it touches. The skills code gives it its
// pulse; the unit's recompute shows it and starts it.
class C_Battle_AllyHydraZone : public engine::Component {
public:
    void Start_HydraZone();
};
