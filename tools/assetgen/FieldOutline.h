#pragma once

#include "tools/assetgen/Canvas.h"

#include <string_view>

namespace assetgen {

// One of kFieldFamilies (FieldFamilies.h).
bool IsDrawnOverTheField(std::string_view family);

// Gives a picture a two-tone rim: a dark line just outside its body (the pixels at least half
// covered) and a light one just inside, so one of the two contrasts with any ground, from snow
// to lava. Both follow the body's own colour and fade with it.
void OutlineForField(Image& img);

}  // namespace assetgen
