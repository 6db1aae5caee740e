#pragma once

#include "engine/core/Component.h"

// The player's charge shield. The skills code gives it its charges and hit delay.
class C_Battle_AllyUnit_Shield : public engine::Component {
public:
    // One hit on the shield (skills code).
    void Shield_Damage();
    // Makes charges and raises the shield (skills code).
    void Start_Shield(int P_ShieldFirstON, int P_ShieldProductNum);
    // Re-reads the most charges after a stat recompute (skills code).
    void Change_ShieldMax();

    // True while the shield holds charges; the player's damage intake ignores hits then.
    static inline bool IsShieldActive = false;
    // Charges held, and the most it may hold.
    static inline int ShieldNum = 0;
    static inline int ShieldMaxNum = 0;
};
