#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/FileIo.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;

// The end of a run and the way back to the menu save on the file worker. What lands on the disk
// must be what the same saves written directly leave, and the menu must show what the disk holds.
class BattleEndSavesTest : public MenuTapFixture {
protected:
    // Every progress and snapshot file as it stands on the disk once queued writes have landed.
    std::map<std::string, std::optional<std::string>> SavedFiles() {
        SaveFiles::FinishDeferredWrites();
        std::map<std::string, std::optional<std::string>> files;
        auto take = [&files](std::string_view name) {
            files[std::string(name)] = engine::ReadWholeFile(SaveFiles::PathOf(name));
        };
        for (std::string_view name : SaveFiles::kProgressFileNames) take(name);
        for (std::string_view name : SaveFiles::kAutoSaveFileNames) take(name);
        return files;
    }

    // The same saves made again at once, written directly: a deferred write that was dropped,
    // cut short or overtaken by an older one shows as a file that changes here. `asSaved` puts
    // back what changed in memory after the save was taken, and `after` what it was since.
    void ExpectDiskMatchesDirectSave(Z_GPGSManager* services, const char* when, const std::function<void()>& asSaved = {},
                                     const std::function<void()>& after = {}) {
        const auto deferred = SavedFiles();
        if (asSaved) asSaved();
        services->SaveLocalData(0);
        services->AutoSaveLocalData_SaveReset();
        const auto direct = SavedFiles();
        if (after) after();
        for (const auto& [name, bytes] : direct) {
            ASSERT_TRUE(bytes.has_value()) << when << ": " << name << " missing";
            EXPECT_EQ(deferred.at(name), bytes) << when << ": " << name;
        }
    }

    BM* Battle() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<BM>() : nullptr;
    }
};

TEST_F(BattleEndSavesTest, TheRunsEndAndTheTallyLandAsDirectSavesWouldAndTheMenuShowsThem) {
    ASSERT_NO_FATAL_FAILURE(StartFirstBattle(1));
    BM* bm = Battle();
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(bm->Script_AllyUnit, nullptr);
    ASSERT_NE(bm->Script_GPGSManager, nullptr);
    // Long enough for a best time and a snapshot of the run on the disk.
    Frames(60 * 25);
    ASSERT_TRUE(BM::Battle_IsPlay);
    const int pointsBefore = DB::Game_Point;
    const auto journalBefore = DB::Array_JournalProgress;

    bm->Script_AllyUnit->Unit_DeathON();
    ASSERT_TRUE(BM::Battle_IsEndFade);
    EXPECT_GT(DB::Game_Point, pointsBefore);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 0) << "the end empties the snapshot";
    // The run's save is taken before the journal counts the run; the tally's save carries that.
    const auto journalAfter = DB::Array_JournalProgress;
    ASSERT_NE(journalAfter, journalBefore) << "this run should move a journal count";
    ASSERT_NO_FATAL_FAILURE(ExpectDiskMatchesDirectSave(
        bm->Script_GPGSManager, "at the end of the run", [&] { DB::Array_JournalProgress = journalBefore; },
        [&] { DB::Array_JournalProgress = journalAfter; }));

    // Next: the tally pays science points and practice, and saves again.
    ASSERT_TRUE(TapWhenReady("Obj_ButtonEnd"));
    ASSERT_TRUE(bm->IsSceneMoveStarted);
    ASSERT_NO_FATAL_FAILURE(ExpectDiskMatchesDirectSave(bm->Script_GPGSManager, "after the tally"));

    for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
        engine::GameObject* reward = Find("Obj_Button_RewardClass");
        if (reward && reward->activeInHierarchy()) TapWhenReady("Obj_Button_RewardClass");
        Frames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    Frames(30);
    engine::GameObject* cam = Find("Main Camera");
    auto* menu = cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
    ASSERT_NE(menu, nullptr);

    // The menu's points and best time are those the disk gives back.
    const int points = DB::Game_Point;
    const int best = DB::Array_AreaBestScoreNum[1];
    EXPECT_GT(best, 0);
    EXPECT_EQ(menu->Text_Point->text(), "P " + std::to_string(points));
    DB::Game_Point = -1;
    DB::Array_AreaBestScoreNum[1] = -1;
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i)
        EXPECT_EQ(SaveFiles::ReadProgressFile(static_cast<SaveFiles::ProgressFile>(i)), SaveFiles::ReadOutcome::Read) << i;
    EXPECT_EQ(DB::Game_Point, points);
    EXPECT_EQ(DB::Array_AreaBestScoreNum[1], best);
}

}  // namespace
