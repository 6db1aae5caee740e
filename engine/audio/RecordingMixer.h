#pragma once

#include "engine/audio/Mixer.h"

#include <cstdint>
#include <deque>
#include <string_view>

namespace engine {

// The mixer of headless runs and of machines without a sound device: plays nothing, but keeps
// every play so tests can see what the game would have played, and when.
class RecordingMixer : public Mixer {
public:
    struct PlayRecord {
        VoiceId voice = 0;
        const AudioClip* clip = nullptr;
        std::string_view path;  // the clip's path; clips live until exit
        float volume = 0.0f;    // at the start
        float currentVolume = 0.0f;
        bool loop = false;
        double time = 0.0;      // real seconds since start-up, the clock sound plays on
        std::int64_t frame = 0;
        bool stopped = false;
    };

    // Older plays are dropped beyond this many, so a long headless run keeps bounded memory.
    static constexpr std::size_t kKeptPlays = 1 << 16;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool hasDevice() const override { return false; }

    const std::deque<PlayRecord>& plays() const { return plays_; }
    std::uint64_t totalPlays() const { return nextVoice_ - 1; }
    // The plays whose path is exactly `path`.
    int CountPlays(std::string_view path) const;
    void Clear() { plays_.clear(); }

private:
    PlayRecord* Find(VoiceId voice);

    std::deque<PlayRecord> plays_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
