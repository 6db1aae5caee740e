#pragma once

#include "tools/assetgen/Styles.h"

namespace assetgen {

// The pictures of the targeted spells' attack objects, drawn where the shared styles would
// otherwise give them a generic look. Each returns false for a request it does not draw.

// Sprite columns of the electric bolts (11, 16), the ball lightning (15) and the arcane rays
// (13, 14); the request's member is the frame, its item the column.
bool DrawSpellColumn(const PictureRequest& r, Image& out);
// Explosion looks of the thunder strikes (7, 38, 41, 58); member is the frame, item the look.
bool DrawThunderLook(const PictureRequest& r, Image& out);
// The three tornado looks (members A, B, C), frames by item.
Image DrawTornado(const PictureRequest& r);

}  // namespace assetgen
