#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The research perks' portraits: one emblem per research node (1 to 24) on a study plate; the
// second level wears a gold frame and two pips. The menu tints them by node level, so the
// emblems are drawn light.
bool IsResearchPerk(int abilityId);
Image ResearchPortrait(int abilityId);

}  // namespace assetgen
