#pragma once

#include <vector>

// The run snapshot's artifact lists come from a file: they are made fit for the run before
// anything indexes them. Every battle reads the slots as ids of the ability table and the
// obtain-limit list by index, so a damaged or foreign file must not reach them as it stands.

// The equipment list: exactly 20 items; items 0 and 11 to 19 are 0; a slot keeps its value only
// when its absolute value is an artifact row of the ability table (grade 1 to 3) not already held
// by an earlier slot in either form. Anything else becomes an empty slot.
void CleanSavedArtifactEquip(std::vector<int>& list);

// The obtain-limit list: exactly 501 items, none below 0.
void CleanSavedArtifactObtainLimit(std::vector<int>& list);
