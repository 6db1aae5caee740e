/*
 * Drives V_SoundManager::PlaySound with clips of known length and counts what reaches a recording
 * sink. A play of a limited type takes a place in that type's static counter and gives it back
 * once the clip's length has passed in game time, so the tests step frames and watch counter and
 * sink together. The clip banks are static too, which is why the fixture swaps its own clips in
 * and puts the old lists back afterwards.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "support/EngineFixture.h"

namespace {

// Clips of known lengths in the banks, so the caps can be timed exactly.
class SoundManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sink = &engine::Audio::UseRecordingSink();
        savedExplosion = Z_Database::SoundList_Explosion;
        savedExplosionLength = Z_Database::LSoundList_Explosion;
        savedBlood = Z_Database::SoundList_Blood;
        savedUi = Z_Database::SoundList_UI;
        savedBgm = Z_Database::SoundList_BGM;
        // Clip n lasts n tenths of a second, from 0.1 s to 1.6 s. Sixteen clips are one more than
        // the 15 places of a type.
        for (int n = 1; n <= 16; ++n) {
            auto& c = clips[static_cast<std::size_t>(n)];
            c.path = "SoundData/Test" + std::to_string(n);
            c.length = 0.1f * static_cast<float>(n);  // clip 1 is the shortest
            Z_Database::SoundList_Explosion[static_cast<std::size_t>(n)] = &c;
            Z_Database::LSoundList_Explosion[static_cast<std::size_t>(n)] = c.length;
        }
        Z_Database::SoundList_Blood[1] = &clips[1];
        Z_Database::SoundList_UI[1] = &clips[1];
        Z_Database::SoundList_BGM[10] = &clips[2];
        // Counts left by an earlier test would take places from this one.
        V_SoundManager::ResetEffectCounters();
        player = AddSoundPlayer(engine::CreateObject("host"));
    }
    void TearDown() override {
        // The banks point into this fixture's own clips, so they must get their old contents back
        // before the fixture is destroyed.
        Z_Database::SoundList_Explosion = savedExplosion;
        Z_Database::LSoundList_Explosion = savedExplosionLength;
        Z_Database::SoundList_Blood = savedBlood;
        Z_Database::SoundList_UI = savedUi;
        Z_Database::SoundList_BGM = savedBgm;
        EngineFixture::TearDown();
        V_SoundManager::ResetEffectCounters();
    }

    // Seventeen entries let a clip's index equal its sound number; SetUp leaves slot 0 blank.
    std::array<engine::AudioClip, 17> clips{};
    Z_Database::ClipList savedExplosion{}, savedBlood{}, savedUi{}, savedBgm{};
    Z_Database::ClipLengthList savedExplosionLength{};
    engine::RecordingMixer* sink = nullptr;
    V_SoundManager* player = nullptr;
};

TEST_F(SoundManagerTest, FifteenEffectsOfATypePlayAtOnceAndAPlaceFreesWhenTheShortestEnds) {
    for (int n = 1; n <= 16; ++n) player->PlaySound("Explosion", n);
    EXPECT_EQ(sink->totalPlays(), 15u);
    EXPECT_EQ(sink->CountPlays("SoundData/Test16"), 0);
    EXPECT_EQ(C_Battle_Manager::SoundEffectLimitNum_Explosion, 15);
    // The limit is per type.
    player->PlaySound("Blood", 1);
    EXPECT_EQ(sink->totalPlays(), 16u);

    player->PlaySound("Explosion", 16);
    EXPECT_EQ(sink->totalPlays(), 16u);
    Frames(7);  // clip 1 lasts 0.1 s: six frames and the resume
    // Clip 2 needs 0.2 s, about twelve frames, so just one place is free by now.
    EXPECT_EQ(C_Battle_Manager::SoundEffectLimitNum_Explosion, 14);
    player->PlaySound("Explosion", 16);
    EXPECT_EQ(sink->CountPlays("SoundData/Test16"), 1);
}

TEST_F(SoundManagerTest, PausedGameKeepsAFullTypeFull) {
    for (int i = 0; i < 15; ++i) player->PlaySound("Explosion", 1);
    engine::Time::setTimeScale(0.0f);
    // Places are given back on scaled time: sixty frames at scale 0 release none, then seven at
    // normal speed free all 15, since each play used the 0.1 s clip.
    Frames(60);
    EXPECT_EQ(C_Battle_Manager::SoundEffectLimitNum_Explosion, 15);
    engine::Time::setTimeScale(1.0f);
    Frames(7);
    EXPECT_EQ(C_Battle_Manager::SoundEffectLimitNum_Explosion, 0);
}

TEST_F(SoundManagerTest, InterfaceAndMusicAreNeverLimitedAndUnknownTypesOnlyKeepTheNumber) {
    for (int i = 0; i < 40; ++i) player->PlaySound("UI", 1);
    EXPECT_EQ(sink->totalPlays(), 40u);
    player->PlaySound("BGM", 10);
    EXPECT_EQ(player->Audio_BGM->clip(), &clips[2]);
    EXPECT_TRUE(player->Audio_BGM->isPlaying());
    player->PlaySound("Thunder", 77);
    // An unknown type stores its number but plays nothing: 40 interface sounds and one music start
    // make the 41.
    EXPECT_EQ(player->ApplySoundNum, 77);
    EXPECT_EQ(sink->totalPlays(), 41u);
}

TEST_F(SoundManagerTest, MissingClipStillTakesItsPlaceUntilTheNextFrame) {
    // Slot 20 lies outside the slots SetUp fills, but TearDown restores the whole list. With a
    // length of 0 the place is held only until the next resume.
    Z_Database::SoundList_Explosion[20] = nullptr;
    Z_Database::LSoundList_Explosion[20] = 0.0f;
    player->PlaySound("Explosion", 20);
    EXPECT_EQ(C_Battle_Manager::SoundEffectLimitNum_Explosion, 1);
    Frames(1);
    EXPECT_EQ(C_Battle_Manager::SoundEffectLimitNum_Explosion, 0);
}

}  // namespace
