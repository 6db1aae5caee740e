#pragma once

// The scene objects of the area spells that are not pooled: the cold season's ground tint over
// the whole view, and the ghost form's ground glow and its enemy-destroying ground under the
// unit. The battle scene builder calls this once the unit is built.

class C_Battle_AllyUnit;

namespace skills {

void BuildAreaSpellObjects(C_Battle_AllyUnit& unit);

}  // namespace skills
