#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Styles.h"

namespace assetgen {

// The artifacts' own portraits (ids 101 to 145 of the ability portraits): one object each on a
// backing in its grade's colour, drawn large and plain so it reads on a card a hand wide; id 0
// is the empty slot.
bool HasArtifactPortrait(int id);
Image ArtifactPortrait(int id);

// The card frames of the three grades (items 1 to 3): a coloured border, open in the middle.
Image ArtifactGradeFrame(const PictureRequest& request);
// The badge a reinforced artifact's card wears in its corner.
Image ArtifactReinforceMark(const PictureRequest& request);

}  // namespace assetgen
