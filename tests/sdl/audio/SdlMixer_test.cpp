/*
 * Plays clips through the SDL mixer and checks the outcome by asking SDL_mixer itself about
 * volume, playing state and the converted chunk. A second group switches the global audio sink
 * between the recording mixer and a real device. The driver is chosen by an environment variable,
 * which must be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/backend/sdl/SdlMixer.h"

namespace {

// SDL's dummy driver opens without hardware, so the real chunk conversion and channel
// bookkeeping run on any machine.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!mixer.Open()) GTEST_SKIP() << "SDL cannot open even the dummy audio driver";
        clip.path = "SoundData/Sound_UI1";
        clip.sampleRate = 24000;
        clip.channels = 1;
        // 24000 samples at 24000 Hz make exactly the one second that the length states.
        clip.samples.assign(24000, 1000);
        clip.length = 1.0f;
    }

    engine::AudioClip clip;
    engine::SdlMixer mixer;
};

// The remainder of a voice id is its channel, so successive voices on one channel can have
// different ids and a stale id can be told from the current one.
int ChannelOf(engine::VoiceId v) { return static_cast<int>(v % engine::SdlMixer::kChannels); }

TEST_F(SdlMixerTest, PlaysOnItsOwnChannelWithTheVolumeAndStopsOnlyItsOwnVoice) {
    engine::VoiceId a = mixer.Play(clip, 0.5f, false);
    engine::VoiceId b = mixer.Play(clip, 0.1f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(ChannelOf(a), ChannelOf(b));
    // A volume of -1 only queries. The scale ends at 128, so 0.5 gives 64 and 0.1 gives 12.8,
    // rounded to 13.
    EXPECT_EQ(Mix_Volume(ChannelOf(a), -1), 64);
    EXPECT_EQ(Mix_Volume(ChannelOf(b), -1), 13);
    EXPECT_TRUE(Mix_Playing(ChannelOf(a)));
    ASSERT_NE(clip.backendChunk, nullptr);
    // Converted to the device format: 44.1 kHz stereo 16-bit from 24 kHz mono.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendChunk);
    // One second takes rate x channels x 2 bytes, 176400 at 44.1 kHz stereo. One percent is
    // allowed for the resampler's rounding.
    EXPECT_NEAR(static_cast<double>(chunk->alen), 1.0 * rate * channels * 2, rate * channels * 2 * 0.01);

    mixer.Stop(a);
    EXPECT_FALSE(Mix_Playing(ChannelOf(a)));
    // The channel is free again: a new voice may take it, and the old id no longer reaches it.
    engine::VoiceId c = mixer.Play(clip, 1.0f, false);
    ASSERT_EQ(ChannelOf(c), ChannelOf(a));
    mixer.Stop(a);
    EXPECT_TRUE(Mix_Playing(ChannelOf(c)));
    mixer.SetVolume(a, 0.0f);
    EXPECT_EQ(Mix_Volume(ChannelOf(c), -1), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerTest, AllChannelsBusyPlaysNothingAndAClipWithoutSamplesPlaysNothing) {
    // Looping voices do not end by themselves, so every channel is still taken when the next clip
    // asks for one. The answer is then id 0, and no playing voice is cut off to make room.
    for (int i = 0; i < engine::SdlMixer::kChannels; ++i) ASSERT_NE(mixer.Play(clip, 1.0f, true), 0u) << i;
    EXPECT_EQ(mixer.Play(clip, 1.0f, false), 0u);
    engine::AudioClip empty;
    empty.path = "SoundData/Empty";
    EXPECT_EQ(mixer.Play(empty, 1.0f, false), 0u);
}

}  // namespace

namespace {

class AudioSwitchTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The sink is global, so each test puts the recording one back. This also runs after a
        // failed open and after a test that has already shut down, so Shutdown must bear being
        // called without a device.
        engine::Audio::Shutdown();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(AudioSwitchTest, WithoutADeviceTheRecordingSinkStaysAndRecords) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(engine::Audio::InitDevice(engine::SdlMixer::OpenDevice));
    EXPECT_FALSE(engine::Audio::hasDevice());
    ASSERT_NE(engine::Audio::recording(), nullptr);
    engine::AudioClip clip;
    clip.path = "SoundData/Sound_UI1";
    clip.length = 0.1f;
    // Played through the global mixer, which is still the recording one. It counts plays by path,
    // so the clip needs no samples.
    engine::Audio::mixer().Play(clip, 0.1f, false);
    EXPECT_EQ(engine::Audio::recording()->CountPlays("SoundData/Sound_UI1"), 1);
}

TEST_F(AudioSwitchTest, ADeviceReplacesTheSinkUntilShutdown) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!engine::Audio::InitDevice(engine::SdlMixer::OpenDevice)) GTEST_SKIP() << "SDL cannot open even the dummy audio driver";
    EXPECT_TRUE(engine::Audio::hasDevice());
    // The recording sink is reachable only while no device is open, so callers must expect null
    // here.
    EXPECT_EQ(engine::Audio::recording(), nullptr);
    engine::Audio::Shutdown();
    EXPECT_FALSE(engine::Audio::hasDevice());
    EXPECT_NE(engine::Audio::recording(), nullptr);
}

}  // namespace
