#pragma once

#include "engine/core/Component.h"

// The player's charge shield. The skills code gives it its charges and hit delay.
class C_Battle_AllyUnit_Shield : public engine::Component {
public:
    // One hit on the shield (skills code).
    void Shield_Damage();

    // True while the shield holds charges; the player's damage intake ignores hits then.
    static inline bool IsShieldActive = false;
};
