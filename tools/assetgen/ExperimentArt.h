#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The player's looks beyond the first, one per experiment: stone golem, wind sprite, mana
// homunculus and chimera. The hero figure is drawn with their colours and then given their marks;
// look 1, the human vessel, keeps the figure as it is.
Rgba ExperimentCloth(int look, Rgba base);
Rgba ExperimentSkin(int look, Rgba base);
// Drawn over the figure: `head` is the head's centre, `y0` the body's bob, `frame` from 0.
void ExperimentMarks(Image& img, int look, P head, float y0, int frame);

}  // namespace assetgen
