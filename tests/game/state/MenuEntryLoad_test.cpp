/*
 * Puts save files in place, runs the real loading scene up to the main menu and checks what
 * arrived in Z_Database and what stands in the data folder afterwards. The files have to be
 * written before EnterMenu, because the load happens on the way to the menu.
 */
#include "game/services/Z_GPGSManager.h"

#include "engine/runtime/SceneManager.h"
#include "engine/io/FileIo.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_Database.h"
#include "support/ResumableSnapshot.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DB = Z_Database;

// The real start-up and menu scenes: the menu entry reads back what earlier sessions saved.
class MenuEntryLoadTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        DB::Game_Point = 0;
        DB::Game_IsIntro = false;
        DB::Game_IsAutoSave = false;
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_RestoreValue.fill(0);
    }
    void WriteEnciphered(std::string_view name, const std::string& json) {
        ASSERT_TRUE(engine::WriteFileAtomic(SaveFiles::PathOf(name), *Z_AESCrypto::AESEncrypt128(json)));
    }
    void EnterMenu() {
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 400));
    }
};

TEST_F(MenuEntryLoadTest, SavedProgressAndAWaitingSnapshotComeBackAtTheMenu) {
    // Counted from 0, item 5 comes back as Game_Point (4321) and item 8 as Game_AreaID (5).
    WriteEnciphered("/List_SingleValue.json", R"(["300","0","0","0","0","4321","2","3","5"])");
    WriteEnciphered("/List_GlobalValue.json", R"(["True","True","True","False","False","2","0","3","False","1","2"])");
    // Flags 1 to 6 at 1 and flag 7 at 2 mean that no migration is due, so the waiting snapshot is
    // offered, not paid out.
    WriteEnciphered("/Array_RestoreValue.json", "[0,1,1,1,1,1,1,2,0,0]");
    FillResumableSnapshot(5);
    DB::List_AllyAbilityLearn_AutoSave = {41, 1, 1, 7};
    SaveFiles::WriteAutoSaveFiles();
    // Emptied in memory once the files are written; the list checked below can then only come from
    // disk.
    DB::Array_Int_AutoSaveGame.fill(0);
    DB::List_AllyAbilityLearn_AutoSave.clear();

    EnterMenu();

    EXPECT_EQ(DB::Game_Point, 4321);
    EXPECT_EQ(DB::Game_AreaID, 5);
    EXPECT_TRUE(DB::Game_IsIntro);
    EXPECT_TRUE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::List_AllyAbilityLearn_AutoSave, (std::vector<int>{41, 1, 1, 7}));
    EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf("/List_FirstValue.json")), R"(["QBRNTLE"])");
}

TEST_F(MenuEntryLoadTest, ADamagedProgressFileIsKeptAsideOnTheWayIn) {
    WriteEnciphered("/Array_RestoreValue.json", "[0,1,1,1,1,1,1,2,0,0]");
    // Text without "[" is taken as cipher text, which this is not, so the file counts as damaged.
    ASSERT_TRUE(engine::WriteFileAtomic(SaveFiles::PathOf("/List_SingleValue.json"), "half a save"));

    EnterMenu();

    EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf("/List_SingleValue.json.corrupt")), "half a save");
    EXPECT_FALSE(engine::IsRegularFile(SaveFiles::PathOf("/List_SingleValue.json")));
}

}  // namespace
