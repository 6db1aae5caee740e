#include <gtest/gtest.h>


#include "engine/io/FileIo.h"
#include "engine/ui/Button.h"
#include "game/menu/MenuFixture.h"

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

}  // namespace
