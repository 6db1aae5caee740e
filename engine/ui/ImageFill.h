#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Image;

// The shown part of an image in the unit square of its rectangle: s from left to right, t from
// bottom to top.

struct FillSpan {
    float s0 = 0.0f, t0 = 0.0f, s1 = 1.0f, t1 = 1.0f;
};

// A simple image, a full fill or a linear fill shows one rectangle; false when it shows nothing
// or when the fill is radial (see RadialFillCovers).
bool LinearFillSpan(const Image& image, FillSpan& out);
bool IsPartialRadial(const Image& image);

// Whether the point (s, t) shows under a radial fill that starts at its origin (0 bottom,
// 1 right, 2 top, 3 left) and sweeps amount x 360 degrees around the centre.
bool RadialFillCovers(int origin, bool clockwise, float amount, float s, float t);

// The picture's RGBA8 pixels (white where there is none, or too few) at width x height, with the
// alpha of every texel the radial fill hides cleared: what both painters draw a partial radial with.
void RadialFillMask(const std::vector<std::uint8_t>* pixels, int width, int height, int origin, bool clockwise, float amount,
                    std::vector<std::uint8_t>& out);

}  // namespace engine
