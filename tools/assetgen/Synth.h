#pragma once

#include "tools/assetgen/SoundPlan.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Clip n of a type: mono 16-bit at kSampleRate, exactly ClipFrames(type, n) samples long.
std::vector<std::int16_t> SynthesizeClip(SoundType type, int n);

}  // namespace assetgen
