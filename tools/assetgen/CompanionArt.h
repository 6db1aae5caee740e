#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Styles.h"

// Pictures of the companions' own sprite families: the satellite looks among the spirit looks,
// the spirit bullets and the spear among the sprite columns, and the fire ring that grows to its
// hit box. Each Draw* returns false when the request is not one of its pictures.

namespace assetgen {

bool DrawSatelliteLook(const PictureRequest& r, Image& out);
bool DrawCompanionColumn(const PictureRequest& r, Image& out);
Image DrawGrowingFireRing(const PictureRequest& r);

}  // namespace assetgen
