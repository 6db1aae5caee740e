#pragma once

// The pictures of the area spells' attack objects: tsunami waves (sprite columns 4, 8 and 9),
// the falling meteors and the four kinds of ground patch.

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Styles.h"

namespace assetgen {

bool IsWaveColumn(int column);
// The incinerate flame (sprite column 1): a puff licking forward along +x, drawn in warm white so
// the flame's own tint, which changes as it flies, gives its colour.
Image FlamePuff(const PictureRequest& r);
// A wave rolling along +x: its crest spans the picture's height, foam on the front.
Image Wave(const PictureRequest& r);
// Members: 0 the straight fall of meteor 9 (frames 1 to 17, impact after 11), 1 the tumbling
// large meteor of 54.
Image FallingMeteor(const PictureRequest& r);
// Members in bank order: 1 scorch, 3 crater, 2A-2C burning ground, 4A-4C lava field.
Image GroundPatch(const PictureRequest& r);

// The impact frames of meteors 9, 32 and 54, as wide as their hit boxes (at 100 pixels a unit).
bool IsMeteorLook(int look);
// The frost rings of ice novas 12, 35 and 48 (48 the shattering one), as wide as their 5.4 box.
bool IsNovaLook(int look);
Image NovaBlast(const PictureRequest& r);
Image MeteorBlast(const PictureRequest& r);

}  // namespace assetgen
