#pragma once

#include "tools/assetgen/Canvas.h"

#include <string_view>

namespace assetgen {

// The families drawn over the battle field that a player must make out on any ground: the
// pickups, the spells' attack objects and what they leave on the ground.
bool IsDrawnOverTheField(std::string_view family);

// Gives a picture a two-tone rim: a dark line just outside its body (the pixels at least half
// covered) and a light one just inside, so one of the two contrasts with any ground, from snow
// to lava. Both follow the body's own colour and fade with it.
void OutlineForField(Image& img);

}  // namespace assetgen
