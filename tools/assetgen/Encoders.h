#pragma once

#include "tools/assetgen/Canvas.h"

#include <cstdint>
#include <span>
#include <string>

namespace assetgen {

// The file bytes of a picture as PNG.
std::string EncodePng(const Image& img);
// The file bytes of 16-bit PCM WAV, mono.
std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace assetgen
