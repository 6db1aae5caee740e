#pragma once

// The timed routines of the player unit that the skills code supplies; the unit's switchboard
// starts and stops them by name. Each Define* call registers its routines on the unit.

class C_Battle_AllyUnit;

namespace skills {

// "Unit_DistanceAttack", "Play_WildShot" and the seven doppelganger routines.
void DefineBasicAttack(C_Battle_AllyUnit& unit);
// "Play_Shield", the charge maker of the shield.
void DefineShieldCharge(C_Battle_AllyUnit& unit);
// The passives and artifact effects, "Play_Regen" to "Play_Enchantress", with their effects.
void DefinePassives(C_Battle_AllyUnit& unit);
// The spirits' and familiar's routines and the satellite hub rotations.
void DefineCompanions(C_Battle_AllyUnit& unit);
// "Play_IceNova", "Play_Meteor", "Play_Tsunami", "Play_Incinerate" and "Play_LavaField".
void DefineAreaSpells(C_Battle_AllyUnit& unit);
// "Play_Blizzard", "Play_Blaze", "Play_EternalWinterA/B", "Play_ColdSeason" and its two tints.
void DefineBlizzard(C_Battle_AllyUnit& unit);
// "Play_MagicCircle" with its two animations, "Play_Ghost" and "Play_GhostEffect".
void DefineMagicCircleAndGhost(C_Battle_AllyUnit& unit);

// The targeted spells: fireball, energy bullet, thunder, electric, arcane ray and tornado with
// their trait variants, and "Play_ChainLightning_Sound".
void DefineTargetedSpells(C_Battle_AllyUnit& unit);

}  // namespace skills
