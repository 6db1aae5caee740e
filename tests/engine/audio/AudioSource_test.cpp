/*
 * Drives an AudioSource through a recording sink instead of a sound device and checks the play
 * entries it leaves behind. The fixture puts the sink in place first, then builds one object with
 * one source; the tests call the source, advance the clock with Frames, and compare the source's
 * own answers with the sink's entries. Entries stay in the list after their voice stops, so a test
 * can look back at earlier plays by index. The last test uses a mixer of its own, without the
 * fixture, to check how its bounded history behaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// Fills in the format and length but no samples: the tests time playback by `length` alone.
engine::AudioClip MakeClip(std::string path, float length) {
    engine::AudioClip c;
    c.path = std::move(path);
    c.length = length;
    c.sampleRate = 24000;
    c.channels = 1;
    return c;
}

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sink = &engine::Audio::UseRecordingSink();
        go = engine::CreateObject("Sound");
        source = go->AddComponent<engine::AudioSource>();
    }
    // The sink pointer must not be used once Shutdown has run, so checks on the plays belong in
    // the test bodies.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Audio::Shutdown();
    }

    // 0.25 s is 15 frames of 1/60 s.
    engine::AudioClip shot = MakeClip("SoundData/Sound_Explosion5", 0.25f);
    // 0.5 s is 30 frames, twice the shot.
    engine::AudioClip music = MakeClip("SoundData/Sound_BGM10", 0.5f);
    engine::RecordingMixer* sink = nullptr;
    engine::GameObject* go = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SinkRecordsClipVolumeLoopAndTimeOfEveryPlay) {
    source->setVolume(0.1f);
    // Moves off frame 0, so the frame recorded below can't pass as a default value.
    Frames(3);
    source->PlayOneShot(&shot, 0.5f);
    source->setClip(&music);
    source->setLoop(true);
    source->Play();

    ASSERT_EQ(sink->plays().size(), 2u);
    const auto& oneShot = sink->plays()[0];
    EXPECT_EQ(oneShot.path, "SoundData/Sound_Explosion5");
    // Source volume times the one-shot's scale: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(oneShot.volume, 0.05f);
    EXPECT_FALSE(oneShot.loop);
    EXPECT_EQ(oneShot.frame, 3);
    // No frame is stepped after the play, so the clock still reads the moment it was recorded.
    EXPECT_DOUBLE_EQ(oneShot.time, engine::Time::RealTimeExact());
    const auto& bgm = sink->plays()[1];
    EXPECT_EQ(bgm.path, "SoundData/Sound_BGM10");
    EXPECT_FLOAT_EQ(bgm.volume, 0.1f);
    EXPECT_TRUE(bgm.loop);
    EXPECT_EQ(sink->CountPlays("SoundData/Sound_Explosion5"), 1);

    // A volume change reaches what already plays, one-shots at their own scale.
    source->setVolume(0.0f);
    EXPECT_FLOAT_EQ(sink->plays()[0].currentVolume, 0.0f);
    EXPECT_FLOAT_EQ(sink->plays()[1].currentVolume, 0.0f);
    source->setVolume(0.2f);
    // 0.2 * 0.5 = 0.1. The scale has to be kept apart from the current volume, since it can't be
    // worked back from the 0 set just before.
    EXPECT_FLOAT_EQ(sink->plays()[0].currentVolume, 0.1f);
    EXPECT_FLOAT_EQ(sink->plays()[1].currentVolume, 0.2f);
}

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthOnTheSteppedClock) {
    source->setClip(&shot);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(14);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 14.0f / 60.0f, 1e-5f);
    Frames(1);
    // The end is inclusive: at 15/60 = 0.25 s the clip counts as finished, and its time returns to
    // 0.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->PlayOneShot(&shot);
    Frames(14);
    // The source's own clip has already ended, so only the one-shot can make this true.
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
    source->PlayOneShot(&shot);
    engine::Time::setTimeScale(0.0f);
    Frames(15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndItsTimeWraps) {
    source->setClip(&music);
    source->setLoop(true);
    source->Play();
    Frames(40);  // 0.666 s into a 0.5 s loop
    EXPECT_TRUE(source->isPlaying());
    // 40/60 - 0.5 leaves about 0.167 s into the second round.
    EXPECT_NEAR(source->time(), 40.0f / 60.0f - 0.5f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(sink->plays().back().stopped);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopsThePreviousVoice) {
    source->setClip(&music);
    source->Play();
    Frames(20);
    source->Play();
    ASSERT_EQ(sink->plays().size(), 2u);
    EXPECT_TRUE(sink->plays()[0].stopped);
    EXPECT_FALSE(sink->plays()[1].stopped);
    // Without the restart this would read 20/60, about 0.333 s.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    // A new clip silences the old one; it waits for Play.
    source->setClip(&shot);
    EXPECT_TRUE(sink->plays()[1].stopped);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    for (int i = 0; i < 3; ++i) source->PlayOneShot(&shot);
    ASSERT_EQ(sink->plays().size(), 3u);
    for (const auto& p : sink->plays()) EXPECT_FALSE(p.stopped);
    source->Stop();
    for (const auto& p : sink->plays()) EXPECT_TRUE(p.stopped);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(sink->plays().empty());
    EXPECT_FALSE(source->isPlaying());

    source->setClip(&music);
    go->SetActive(false);
    source->Play();
    source->PlayOneShot(&shot);
    EXPECT_TRUE(sink->plays().empty());
    go->SetActive(true);
    // The object is active again here, so the disabled component alone must block Play.
    source->setEnabled(false);
    source->Play();
    EXPECT_TRUE(sink->plays().empty());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectOrLoadingAnotherSceneSilencesTheSource) {
    source->setClip(&music);
    source->setLoop(true);
    source->Play();
    source->PlayOneShot(&shot);
    go->SetActive(false);
    EXPECT_TRUE(sink->plays()[0].stopped);
    EXPECT_TRUE(sink->plays()[1].stopped);
    EXPECT_FALSE(source->isPlaying());

    go->SetActive(true);
    source->Play();
    // Two earlier entries plus this Play: reactivating the object adds no play by itself.
    ASSERT_EQ(sink->plays().size(), 3u);
    engine::SceneManager::LoadSceneNow("Test");
    // Read from the sink, not the source, whose object belonged to the scene just replaced.
    EXPECT_TRUE(sink->plays()[2].stopped);
}

TEST_F(AudioSourceTest, SourceStartedFromABuilderBeforeItsOwnEnablePlays) {
    engine::AudioSource* built = nullptr;
    // The builder runs inside LoadSceneNow, which is when `built` gets its value.
    engine::SceneManager::Register("Built", 101, [&](engine::Scene&) {
        engine::GameObject* o = engine::CreateObject("Music");
        built = o->AddComponent<engine::AudioSource>();
        built->setClip(&music);
        built->Play();
    });
    engine::SceneManager::LoadSceneNow("Built");
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isPlaying());
    // Exactly one entry: the early Play is neither lost nor repeated when the source is enabled
    // later.
    EXPECT_EQ(sink->CountPlays("SoundData/Sound_BGM10"), 1);
}

}  // namespace

namespace {

TEST(RecordingMixerTest, DropsTheOldestPlaysAndStillFindsTheKeptOnes) {
    engine::RecordingMixer sink;
    engine::AudioClip clip = MakeClip("SoundData/Sound_BulletFire1", 0.1f);
    // Ten past the limit, so the ten oldest entries must go.
    const std::size_t total = engine::RecordingMixer::kKeptPlays + 10;
    engine::VoiceId first = 0, last = 0;
    for (std::size_t i = 0; i < total; ++i) {
        engine::VoiceId v = sink.Play(clip, 0.5f, false);
        if (i == 0) first = v;
        last = v;
    }
    EXPECT_EQ(sink.plays().size(), engine::RecordingMixer::kKeptPlays);
    EXPECT_EQ(sink.totalPlays(), total);
    sink.Stop(last);
    // Relies on voice ids being handed out consecutively: `last - 1` is the next-to-last play.
    sink.SetVolume(last - 1, 0.25f);
    EXPECT_TRUE(sink.plays().back().stopped);
    EXPECT_FLOAT_EQ(sink.plays()[sink.plays().size() - 2].currentVolume, 0.25f);
    // A dropped voice reaches nothing.
    sink.Stop(first);
    // The front is now the eleventh play; it would be stopped if an outdated id were matched to
    // the oldest kept entry.
    EXPECT_FALSE(sink.plays().front().stopped);
}

}  // namespace
