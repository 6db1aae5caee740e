/*
 * Converts each clip once into a chunk in the device's sample format, keeps that chunk on the
 * clip, and starts it on a free mixer channel. Open comes first: it records the format ChunkFor
 * converts to, and Play returns 0 until it has succeeded. Every start gets a voice number that has
 * its channel folded in, and channelVoice_ tells Stop and SetVolume whether that voice is still
 * the latest one there.
 */
#include "engine/backend/sdl/SdlMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

int MixVolume(float volume) { return RoundToInt(Clamp(volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME)); }

}  // namespace

SdlMixer::~SdlMixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // The channels are halted first because a playing one still reads its chunk's samples. The
    // list holds plain pointers, so its clips must still exist here; clearing backendChunk keeps
    // them from pointing at freed memory.
    for (const AudioClip* clip : chunked_) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(clip->backendChunk));
        clip->backendChunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Mixer> SdlMixer::OpenDevice() {
    auto device = std::make_unique<SdlMixer>();
    if (!device->Open()) return nullptr;
    return device;
}

bool SdlMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio subsystem (%s)\n", SDL_GetError());
        return false;
    }
    // 512 frames at our clips' rate: about the 23 ms of latency 1024 frames give at 44.1 kHz.
    if (Mix_OpenAudio(kClipSampleRate, AUDIO_S16SYS, 2, 512) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s)\n", Mix_GetError());
        // The destructor does nothing while open_ is false, so a failed open has to undo the
        // subsystem's start itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
    channelVoice_.assign(kChannels, 0);
    open_ = true;
    return true;
}

void* SdlMixer::ChunkFor(const AudioClip& clip) {
    if (clip.backendChunk) return clip.backendChunk;
    if (clip.samples.empty() || clip.sampleRate <= 0 || clip.channels <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceRate_) < 0)
        return nullptr;
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    cvt.len = bytes;
    // SDL converts in place and the data may grow on the way, so the buffer is len_mult times the
    // source size.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip.samples.data(), static_cast<std::size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    // Built the way SDL_mixer builds its own chunks, so Mix_FreeChunk releases both parts.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
    chunk->volume = MIX_MAX_VOLUME;
    clip.backendChunk = chunk;
    chunked_.push_back(&clip);
    return chunk;
}

// Voice 389 is 3 * 128 + 5, so it maps to channel 5; once voice 517 (4 * 128 + 5) has started
// there, 389 yields -1.
int SdlMixer::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    int channel = static_cast<int>(voice % kChannels);
    return channelVoice_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

VoiceId SdlMixer::Play(const AudioClip& clip, float volume, bool loop) {
    if (!open_) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return 0;
    // Set the volume before the clip starts so its first samples are not heard at full volume.
    int channel = Mix_GroupAvailable(-1);
    // With all channels busy the new clip is dropped; no playing voice is cut off for it.
    if (channel < 0) return 0;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    // The serial is raised before use, so the lowest voice is 128 and 0 stays free to mean that
    // nothing was started.
    VoiceId voice = (++serial_) * kChannels + static_cast<VoiceId>(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlMixer::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace engine
