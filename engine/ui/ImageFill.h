#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Image;

// The shown part of an image as triangles (three points each) in the unit square of its
// rectangle: s from left to right, t from bottom to top. A simple image, or a full fill, is the
// whole square; an empty fill is nothing. `out` is cleared first.
void BuildFillTriangles(const Image& image, std::vector<Vec2>& out);

}  // namespace engine
