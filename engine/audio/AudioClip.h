#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The rate our clips are made at. The sound device is opened at it too, so a clip's first play
// only widens mono to stereo instead of resampling it (tens of milliseconds for a music clip).
inline constexpr int kClipSampleRate = 24000;

// A sound loaded from the asset folder. The length is known without a sound device; the backend
// may keep its own decoded chunk in `backendChunk`. Owned by the resource cache, lives until exit.
struct AudioClip {
    std::string path;
    float length = 0.0f;  // seconds
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    mutable void* backendChunk = nullptr;
};

}  // namespace engine
