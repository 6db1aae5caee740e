/*
 * Keeps a log of plays in place of sound. Play appends a record under the next voice id, and Stop
 * and SetVolume look that record up by id and only note the change in it.
 */
#include "engine/audio/RecordingMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId RecordingMixer::Play(const AudioClip& clip, float volume, bool loop) {
    // Records leave only from the front, so the kept ids stay consecutive, which Find relies on.
    if (plays_.size() >= kKeptPlays) plays_.pop_front();
    PlayRecord p;
    p.voice = nextVoice_++;
    p.clip = &clip;
    p.path = clip.path;
    p.volume = p.currentVolume = volume;
    p.loop = loop;
    p.time = Time::RealTimeExact();
    p.frame = Time::frameCount();
    plays_.push_back(p);
    return p.voice;
}

RecordingMixer::PlayRecord* RecordingMixer::Find(VoiceId voice) {
    // Voices are numbered in play order and kept in that order.
    if (plays_.empty() || voice < plays_.front().voice || voice > plays_.back().voice) return nullptr;
    // With voice 2 at the front, voice 5 is at index 3.
    return &plays_[static_cast<std::size_t>(voice - plays_.front().voice)];
}

void RecordingMixer::Stop(VoiceId voice) {
    if (PlayRecord* p = Find(voice)) p->stopped = true;
}

void RecordingMixer::SetVolume(VoiceId voice, float volume) {
    if (PlayRecord* p = Find(voice)) p->currentVolume = volume;
}

int RecordingMixer::CountPlays(std::string_view path) const {
    int n = 0;
    for (const PlayRecord& p : plays_) n += p.path == path ? 1 : 0;
    return n;
}

}  // namespace engine
