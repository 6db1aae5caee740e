#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/io/Device.h"
#include "support/ChildProcess.h"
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

// Clip files of every kind the reader meets, each written twice: once to be read ahead, once as
// the copy a plain load reads, which the read-ahead clip must equal.
struct AheadCase {
    std::string name;
    std::string bytes;  // empty: no file at all
};

std::vector<AheadCase> AheadCases() {
    std::vector<AheadCase> cases = {
        {"mono16", WavBytes(24000, 1, 16, 6000)},
        {"stereo8", WavBytes(11025, 2, 8, 11025)},
        {"long", WavBytes(24000, 2, 16, 24000 * 3)},
        {"damaged", WavBytes(8000, 1, 16, 800).substr(0, 300)},
        {"float", WavBytes(8000, 1, 16, 800, 3)},
        {"missing", ""},
    };
    for (int i = 0; i < 30; ++i) cases.push_back({"short" + std::to_string(i), WavBytes(8000 + 100 * i, 1 + i % 2, 16, 50 + 7 * i)});
    return cases;
}

void ExpectSameClip(const engine::AudioClip* ahead, const engine::AudioClip* plain, const std::string& what) {
    ASSERT_EQ(ahead == nullptr, plain == nullptr) << what;
    if (!ahead) return;
    EXPECT_EQ(ahead->sampleRate, plain->sampleRate) << what;
    EXPECT_EQ(ahead->channels, plain->channels) << what;
    EXPECT_EQ(ahead->length, plain->length) << what;
    EXPECT_EQ(ahead->samples, plain->samples) << what;
}

class ClipReadAheadTest : public AudioClipsTest {
protected:
    // Writes every case as SoundData/<prefix>_<name> and SoundData/Plain_<prefix>_<name>.
    void WriteCases(const std::vector<AheadCase>& cases, const std::string& prefix) {
        for (const AheadCase& c : cases) {
            if (c.bytes.empty()) continue;
            Write("SoundData/" + prefix + "_" + c.name + ".wav", c.bytes);
            Write("SoundData/Plain_" + prefix + "_" + c.name + ".wav", c.bytes);
        }
    }
};

// Loaded in the reverse of the queue's order, so some clips are taken over finished, some while
// the worker is at them and some still waiting in the queue.
TEST_F(ClipReadAheadTest, AClipReadAheadIsTheClipAPlainLoadGives) {
    const std::vector<AheadCase> cases = AheadCases();
    WriteCases(cases, "Ahead");
    for (const AheadCase& c : cases) engine::AudioClips::ReadAhead("SoundData/Ahead_" + c.name);
    for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
        const engine::AudioClip* ahead = engine::AudioClips::Load("SoundData/Ahead_" + c->name);
        ExpectSameClip(ahead, engine::AudioClips::Load("SoundData/Plain_Ahead_" + c->name), c->name);
        if (ahead) {
            EXPECT_EQ(ahead->path, "SoundData/Ahead_" + c->name);
        }
        EXPECT_EQ(engine::AudioClips::Load("SoundData/Ahead_" + c->name), ahead) << c->name;
    }
}

// A file the worker did not find is looked for again by the load, as a load without the worker
// looks for it each time.
TEST_F(ClipReadAheadTest, AFileMissingWhenReadAheadIsFoundByItsLoad) {
    engine::AudioClips::ReadAhead("SoundData/Sound_Late1");
    engine::AudioClips::ReadAhead("SoundData/Sound_Late2");
    ::usleep(20 * 1000);  // lets the worker look (the result is the same if it has not yet)
    Write("SoundData/Sound_Late1.wav", WavBytes(8000, 1, 16, 80));
    const engine::AudioClip* clip = engine::AudioClips::Load("SoundData/Sound_Late1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), 80u);
    EXPECT_EQ(engine::AudioClips::Load("SoundData/Sound_Late2"), nullptr);
    Write("SoundData/Sound_Late2.wav", WavBytes(8000, 1, 16, 40));
    EXPECT_NE(engine::AudioClips::Load("SoundData/Sound_Late2"), nullptr);
}

// A fork waits for the file in hand; the child reads what the parent queued on its own loads
// (and ahead through a worker of its own). Forked again and again with files in flight, so a
// fork that caught the worker mid-read would show as a hung child.
TEST_F(ClipReadAheadTest, AForkedChildLoadsTheClipsItsParentQueued) {
    const std::vector<AheadCase> cases = AheadCases();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::string prefix = "Fork" + std::to_string(round);
        WriteCases(cases, prefix);
        for (const AheadCase& c : cases) engine::AudioClips::ReadAhead("SoundData/" + prefix + "_" + c.name);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            engine::AudioClips::ReadAhead("SoundData/Plain_" + prefix + "_long");
            for (const AheadCase& c : cases) {
                const engine::AudioClip* a = engine::AudioClips::Load("SoundData/" + prefix + "_" + c.name);
                const engine::AudioClip* p = engine::AudioClips::Load("SoundData/Plain_" + prefix + "_" + c.name);
                ok = ok && (a == nullptr) == (p == nullptr) && (!a || a->samples == p->samples);
            }
            ::_exit(ok ? 0 : 1);
        }
        const int status = WaitOrKill(child, 60);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        for (const AheadCase& c : cases)
            ExpectSameClip(engine::AudioClips::Load("SoundData/" + prefix + "_" + c.name),
                           engine::AudioClips::Load("SoundData/Plain_" + prefix + "_" + c.name), c.name);
    }
}

}  // namespace
