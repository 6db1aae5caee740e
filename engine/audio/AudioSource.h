#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

struct AudioClip;

// A sound emitter on an object: one clip played with Play (optionally looping) plus any number
// of overlapping one-shots. Sound runs on the real clock, so a paused game (time scale 0) keeps
// its music and lets one-shots finish. Disabling the source or its object stops everything.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // Changing the clip stops the one that plays; the new one waits for Play.
    void setClip(const AudioClip* clip);
    float volume() const { return volume_; }
    // 0 to 1; reaches the clips already playing, one-shots included.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Taken at the next Play.
    void setLoop(bool loop) { loop_ = loop; }

    // Plays the clip from its start, replacing what Play started before. Nothing without a clip
    // or while the source is disabled or its object inactive.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays `clip` once over whatever the source plays, at volume() x volumeScale.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);

    // True while the clip started by Play, or any one-shot, has not run out.
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it does not play.
    float time() const;

    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        double start;
        double length;
        float scale;
    };
    bool CanPlay() const;
    double Elapsed() const;
    bool MainPlaying() const;
    void StopVoices();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;

    VoiceId voice_ = 0;
    bool playing_ = false;
    bool playingLoop_ = false;
    double start_ = 0.0;
    double length_ = 0.0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
