#pragma once

// The unit's skill objects that the projectile factory and the doppelgangers need: the four
// hubs whose children move and turn with the unit (on a holder that follows it), and the three
// doppelgangers at their places around it. The battle scene builder calls this once the unit is
// built.

class C_Battle_AllyUnit;

namespace skills {

void BuildSkillObjects(C_Battle_AllyUnit& unit);

}  // namespace skills
