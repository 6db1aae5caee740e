#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/io/Device.h"
#include "support/TempFolder.h"
#include "engine/audio/WavBytes.h"

namespace {

class AudioClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = engine::Device::AssetRoot();
        engine::Device::SetAssetRoot(folder_.path());
        std::filesystem::create_directories(folder_.path() / "SoundData");
    }
    void TearDown() override { engine::Device::SetAssetRoot(oldRoot_); }
    void Write(const std::string& relative, const std::string& bytes) {
        std::ofstream(folder_.path() / relative, std::ios::binary) << bytes;
    }

    TempFolder folder_;
    std::filesystem::path oldRoot_;
};

TEST_F(AudioClipsTest, LoadsByPathWithoutExtensionOnceAndKnowsItsLength) {
    Write("SoundData/Sound_UI1.wav", WavBytes(24000, 1, 16, 6000));
    const engine::AudioClip* clip = engine::AudioClips::Load("SoundData/Sound_UI1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, "SoundData/Sound_UI1");
    EXPECT_FLOAT_EQ(clip->length, 0.25f);
    EXPECT_EQ(clip->sampleRate, 24000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->samples.size(), 6000u);
    EXPECT_EQ(clip->samples[1], -6300);  // (37 % 200 - 100) * 100
    EXPECT_EQ(engine::AudioClips::Load("SoundData/Sound_UI1"), clip);
}

TEST_F(AudioClipsTest, StereoEightBitIsWidenedAndTimedByFrames) {
    Write("SoundData/Sound_Etc2.wav", WavBytes(11025, 2, 8, 11025));
    const engine::AudioClip* clip = engine::AudioClips::Load("SoundData/Sound_Etc2");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_EQ(clip->channels, 2);
    ASSERT_EQ(clip->samples.size(), 2u * 11025u);
    EXPECT_EQ(clip->samples[0], -100 * 256);
    EXPECT_EQ(clip->samples[1], (11 - 100) * 256);
}

TEST_F(AudioClipsTest, SkipsUnknownChunksIncludingOddSizedOnes) {
    std::string list = "LIST";
    PutLe(list, 3, 4);
    list += "abc";
    list.push_back('\0');  // pad byte of the odd-sized chunk
    Write("SoundData/Sound_BGM1.wav", WavBytes(8000, 1, 16, 4000, 1, list));
    const engine::AudioClip* clip = engine::AudioClips::Load("SoundData/Sound_BGM1");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
}

TEST_F(AudioClipsTest, MissingOrOutsideTheAssetFolderGivesNothing) {
    EXPECT_EQ(engine::AudioClips::Load("SoundData/Sound_UI99"), nullptr);
    EXPECT_EQ(engine::AudioClips::Load(""), nullptr);
    Write("Outside.wav", WavBytes(8000, 1, 16, 10));
    EXPECT_EQ(engine::AudioClips::Load("SoundData/../../Outside"), nullptr);
}

TEST_F(AudioClipsTest, DamagedFilesGiveNothing) {
    const std::string good = WavBytes(8000, 1, 16, 800);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not_riff", "RIFX" + good.substr(4)},
        {"not_wave", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"cut_short", good.substr(0, good.size() - 100)},
        {"header_only", good.substr(0, 20)},
        {"float_samples", WavBytes(8000, 1, 16, 800, 3)},
        {"24_bit", WavBytes(8000, 1, 24, 800)},
        {"no_channels", WavBytes(8000, 0, 16, 0)},
        {"no_rate", WavBytes(0, 1, 16, 10)},
    };
    for (const Case& c : cases) {
        std::string path = std::string("SoundData/Damaged_") + c.name;
        Write(path + ".wav", c.bytes);
        EXPECT_EQ(engine::AudioClips::Load(path), nullptr) << c.name;
    }
}

TEST_F(AudioClipsTest, AFileThatAppearsLaterIsFound) {
    EXPECT_EQ(engine::AudioClips::Load("SoundData/Sound_Blood1"), nullptr);
    Write("SoundData/Sound_Blood1.wav", WavBytes(8000, 1, 16, 80));
    EXPECT_NE(engine::AudioClips::Load("SoundData/Sound_Blood1"), nullptr);
}

}  // namespace
