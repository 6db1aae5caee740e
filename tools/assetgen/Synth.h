#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/SoundPlan.h"

namespace assetgen {

// Clip n of a type: mono 16-bit at kSampleRate, exactly ClipFrames(type, n) samples long.
std::vector<std::int16_t> SynthesizeClip(SoundType type, int n);

}  // namespace assetgen
