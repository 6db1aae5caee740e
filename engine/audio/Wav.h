#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

struct AudioClip;

// Reads an uncompressed PCM WAV (8 or 16 bit, any channel count) into the clip's samples, rate,
// channel count and length. Anything else, or a file cut short, gives false and leaves the clip
// as it was: a damaged sound file plays nothing rather than noise.
bool ParseWav(std::span<const std::uint8_t> bytes, AudioClip& clip);

}  // namespace engine
