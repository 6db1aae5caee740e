#pragma once

#include "engine/audio/Mixer.h"

#include <memory>
#include <vector>

namespace engine {

// Plays clips on the sound device through SDL2_mixer. Every clip, music included, is a chunk
// on a channel: music plus up to 15 clips of each of the eight sound types fit in 128 channels.
class SdlMixer : public Mixer {
public:
    static constexpr int kChannels = 128;

    SdlMixer() = default;
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Opens the device; false when there is none (then nothing else may be called but the destructor).
    bool Open();
    // An open device, or null when there is none: what Audio::InitDevice takes.
    static std::unique_ptr<Mixer> OpenDevice();

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool hasDevice() const override { return open_; }

private:
    // The chunk in the device's format, made on the clip's first play and kept on the clip.
    void* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    bool open_ = false;
    int deviceRate_ = 0;
    unsigned short deviceFormat_ = 0;
    int deviceChannels_ = 0;
    VoiceId serial_ = 0;
    // The voice that last started on each channel: a stop for an older voice leaves the channel alone.
    std::vector<VoiceId> channelVoice_;
    std::vector<const AudioClip*> chunked_;
};

}  // namespace engine
