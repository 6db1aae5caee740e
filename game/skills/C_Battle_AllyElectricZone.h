#pragma once

#include "engine/core/Component.h"

// The aura around the player: electric pulses, or a fire ring with its trait. The skills code
// gives it its hits and frames; the unit's recompute starts it and sets its waits.
class C_Battle_AllyElectricZone : public engine::Component {
public:
    void Start_ElectricZone();
    void Start_FireRing();

    // Seconds between pulses and between animation frames.
    static inline float ElectricZone_ADelay = 0.2f;
    static inline float ElectricZone_AniDelay = 0.09f;
};
