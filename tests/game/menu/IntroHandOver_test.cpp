#include <gtest/gtest.h>

#include <filesystem>
#include <vector>


#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/Random.h"
#include "engine/io/FileIo.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Button.h"
#include "game/menu/MenuFixture.h"
#include "game/scenes/C_ScenePrefetch.h"

namespace {

using IntroHandOverTest = MenuFixture;

// The last tap leaves the first save's disk writes to the file worker; by the time the intro
// button leaves and the menu takes taps, every progress file of a new player is on the disk and
// reads back, with the intro marked as seen.
TEST_F(IntroHandOverTest, TheFirstSaveLandsBeforeTheMenuTakesTaps) {
    using SaveFiles::ProgressFile;
    DB::Game_IsIntro = false;
    A_MainMenuInformation* m = EnterMenu();
    ASSERT_NE(m, nullptr);
    auto* button = m->Obj_ButtonIntro->GetComponent<engine::Button>();
    for (int tap = 0; tap < 2; ++tap) {
        for (int i = 0; i < 400 && !button->interactable(); ++i) Frames(1);
        Tap(360.0f, 640.0f);
    }
    for (int i = 0; i < 400 && !button->interactable(); ++i) Frames(1);
    ASSERT_TRUE(button->interactable());
    ASSERT_FALSE(engine::IsRegularFile(SaveFiles::PathOf(SaveFiles::kProgressFileNames[0]))) << "not a fresh folder";

    m->ButtonClick_Intro();
    ASSERT_TRUE(DB::Game_IsIntro);
    while (Shown(m->Obj_ButtonIntro)) {
        ASSERT_TRUE(m->IsRoutineRunning("Play_IntroEnd"));
        Frames(1);
    }
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
        SCOPED_TRACE(SaveFiles::kProgressFileNames[static_cast<std::size_t>(i)]);
        EXPECT_EQ(SaveFiles::ReadProgressFile(static_cast<ProgressFile>(i)), SaveFiles::ReadOutcome::Read);
    }
    EXPECT_TRUE(DB::Game_IsIntro);
    DB::Game_IsIntro = false;
    SaveFiles::ReadProgressFile(ProgressFile::GlobalValue);
    EXPECT_TRUE(DB::Game_IsIntro);
}

// The same first start drawn twice, with the pictures and fonts got ready ahead and with
// everything done on first use: every frame through the intro and its hand-over is the same.
TEST_F(IntroHandOverTest, GettingThePicturesReadyAheadNeverChangesAFrame) {
    std::vector<std::vector<std::uint8_t>> frames[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        SCOPED_TRACE(ahead ? "ready ahead" : "on first use");
        if (ahead) {
            // A first start again: a new process's state over an empty folder.
            TearDown();
            for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
            SetUp();
        }
        engine::SpriteCache::Clear();
        engine::Random::Seed(15);  // the title shimmer picks its pictures at random
        DB::Game_IsIntro = false;
        A_MainMenuInformation* m = EnterMenu();
        ASSERT_NE(m, nullptr);
        auto* prefetch = m->Obj_MainCamera->GetComponent<C_ScenePrefetch>();
        ASSERT_NE(prefetch, nullptr);
        prefetch->setEnabled(ahead == 1);
        auto* button = m->Obj_ButtonIntro->GetComponent<engine::Button>();
        auto draw = [&] {
            Frames(1);
            frames[ahead].emplace_back();
            ASSERT_TRUE(engine::SoftwareFrame::Render(scene(), frames[ahead].back()));
        };
        // Every eighth frame of the slides and each frame of the hand-over's start.
        for (int tap = 0; tap < 3; ++tap) {
            for (int i = 0; i < 400 && !button->interactable(); ++i) {
                if (i % 8 == 0) draw();
                else Frames(1);
            }
            ASSERT_TRUE(button->interactable());
            m->ButtonClick_Intro();
        }
        for (int i = 0; i < 30; ++i) draw();
        engine::SoftwareFrame::Shutdown();
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (std::size_t i = 0; i < frames[0].size(); ++i) {
        SCOPED_TRACE(i);
        std::size_t differing = 0, first = 0;
        for (std::size_t k = 0; k < frames[0][i].size(); ++k)
            if (frames[0][i][k] != frames[1][i][k] && differing++ == 0) first = k;
        EXPECT_EQ(differing, 0u) << "first at x " << (first / 4) % 720 << " y " << (first / 4) / 720;
    }
}

}  // namespace
