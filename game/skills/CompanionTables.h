#pragma once

// The fixed formations of the companions: where each of n spirits sits above the unit, and the
// angle of each of n satellites around its hub. One table each, read by the recompute.

#include "engine/core/Math.h"

#include <array>
#include <string_view>

namespace companions {

// Item k is the idle routine of spirit k; item 0 unused.
inline constexpr std::array<std::string_view, 11> kSpiritMotion = {
    "",
    "Play_Spirit01_Motion",
    "Play_Spirit02_Motion",
    "Play_Spirit03_Motion",
    "Play_Spirit04_Motion",
    "Play_Spirit05_Motion",
    "Play_Spirit06_Motion",
    "Play_Spirit07_Motion",
    "Play_Spirit08_Motion",
    "Play_Spirit09_Motion",
    "Play_Spirit10_Motion",
};

// Row n holds the places of spirits 1 to n; spirits beyond n stand at the unit's centre.
inline constexpr std::array<std::array<engine::Vec2, 10>, 11> kSpiritPlaces = {{
    {},
    {{{0.0f, 0.55f}}},
    {{{-0.38f, 0.075f}, {0.38f, 0.075f}}},
    {{{-0.38f, 0.075f}, {0.38f, 0.075f}, {0.0f, 0.55f}}},
    {{{-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.3f, 0.34f}, {0.3f, 0.34f}}},
    {{{-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.24f, 0.343f}, {0.24f, 0.343f}, {0.0f, 0.55f}}},
    {{{-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.24f, 0.343f}, {0.24f, 0.343f}, {-0.125f, 0.55f}, {0.125f, 0.55f}}},
    {{{-0.3f, -0.19f}, {0.3f, -0.19f}, {-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.24f, 0.343f}, {0.24f, 0.343f},
      {0.0f, 0.55f}}},
    {{{-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.4f, 0.0f}, {0.4f, 0.0f}, {-0.33f, 0.31f}, {0.33f, 0.31f}, {-0.14f, 0.56f},
      {0.14f, 0.56f}}},
    {{{-0.22f, -0.47f}, {0.22f, -0.47f}, {-0.4f, -0.2f}, {0.4f, -0.2f}, {-0.48f, 0.109f}, {0.48f, 0.109f},
      {-0.3f, 0.403f}, {0.3f, 0.403f}, {0.0f, 0.6f}}},
    {{{-0.24f, -0.47f}, {0.24f, -0.47f}, {-0.42f, -0.2f}, {0.42f, -0.2f}, {-0.5f, 0.109f}, {0.5f, 0.109f},
      {-0.4f, 0.42f}, {0.4f, 0.42f}, {-0.18f, 0.65f}, {0.18f, 0.65f}}},
}};

// Place of spirit k (1 to 10) in the formation of n (0 to 10) spirits.
inline engine::Vec2 SpiritPlace(int n, int k) {
    if (n < 0 || n > 10 || k < 1 || k > n) return {};
    return kSpiritPlaces[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)];
}

// The ring of seven keeps its angles cut after three decimals.
inline constexpr std::array<float, 7> kSevenAngles = {0.0f, 51.428f, 102.857f, 154.285f, 205.714f, 257.142f, 308.571f};

// Angle in degrees of satellite k (1 to n) on a ring of n (1 to 10): evenly spread from 0.
inline float SatelliteAngle(int n, int k) {
    if (n < 1 || n > 10 || k < 1 || k > n) return 0.0f;
    if (n == 7) return kSevenAngles[static_cast<std::size_t>(k - 1)];
    return static_cast<float>((k - 1) * (360 / n));
}

}  // namespace companions
