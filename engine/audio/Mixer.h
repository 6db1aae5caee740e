#pragma once

#include <cstdint>

namespace engine {

struct AudioClip;

// One playing instance of a clip. 0 means "nothing plays" (no free channel, no clip).
using VoiceId = std::uint64_t;

// Where clips are played: the sound device, or a sink that only records. Sources hold voice
// ids and never ask the mixer whether a voice still plays: that is known from the clip length
// and the real clock, so headless runs and device runs agree.
class Mixer {
public:
    virtual ~Mixer() = default;
    // Starts the clip at once from its beginning. `volume` is 0 to 1.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Stopping a voice that has finished (or whose channel was since reused) does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool hasDevice() const = 0;
};

}  // namespace engine
