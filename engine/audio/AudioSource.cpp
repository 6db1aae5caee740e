#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
double Now() { return Time::RealTimeExact(); }
// The timed routines' tolerance: a clip ends in the same frame as a wait of its length, which
// is how the game frees a sound slot.
constexpr double kEndTolerance = 1e-7;
bool Ended(double elapsed, double length) { return elapsed + kEndTolerance >= length; }
}  // namespace

AudioSource::~AudioSource() { StopVoices(); }

void AudioSource::setClip(const AudioClip* clip) {
    if (clip == clip_) return;
    if (voice_) Audio::mixer().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    clip_ = clip;
}

void AudioSource::setVolume(float volume) {
    volume_ = Clamp(volume, 0.0f, 1.0f);
    Mixer& mixer = Audio::mixer();
    if (voice_) mixer.SetVolume(voice_, volume_);
    for (const OneShot& s : oneShots_) mixer.SetVolume(s.voice, volume_ * s.scale);
}

bool AudioSource::CanPlay() const {
    // Not isActiveAndEnabled(): a scene builder or an Awake may start sound before this
    // source's own OnEnable has run.
    const GameObject* go = gameObject();
    return enabled() && go && go->activeInHierarchy() && !go->destroyed();
}

void AudioSource::Play() {
    Mixer& mixer = Audio::mixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    playing_ = false;
    if (!clip_ || !CanPlay()) return;
    voice_ = mixer.Play(*clip_, volume_, loop_);
    playing_ = true;
    playingLoop_ = loop_;
    start_ = Now();
    length_ = clip_->length;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    const double now = Now();
    // Finished one-shots are dropped here, so the list stays as long as the overlap at most.
    std::erase_if(oneShots_, [now](const OneShot& s) { return Ended(now - s.start, s.length); });
    float scale = std::max(volumeScale, 0.0f);
    VoiceId voice = Audio::mixer().Play(*clip, Clamp(volume_ * scale, 0.0f, 1.0f), false);
    oneShots_.push_back({voice, now, clip->length, scale});
}

void AudioSource::StopVoices() {
    if (!voice_ && oneShots_.empty()) return;
    Mixer& mixer = Audio::mixer();
    if (voice_) mixer.Stop(voice_);
    for (const OneShot& s : oneShots_) mixer.Stop(s.voice);
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
}

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Elapsed() const { return Now() - start_; }

bool AudioSource::MainPlaying() const {
    if (!playing_) return false;
    if (playingLoop_) return length_ > 0.0;
    return !Ended(Elapsed(), length_);
}

bool AudioSource::isPlaying() const {
    if (MainPlaying()) return true;
    const double now = Now();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const OneShot& s) { return !Ended(now - s.start, s.length); });
}

float AudioSource::time() const {
    if (!MainPlaying()) return 0.0f;
    double t = Elapsed();
    if (playingLoop_) t = std::fmod(t, length_);
    return static_cast<float>(t);
}

}  // namespace engine
