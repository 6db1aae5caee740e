#include "tests/game/state/SaveFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// A menu entry's writes (the marker, the migrations' files, a first start's snapshot files) go
// to the file worker. What lands must be what the same writes made directly leave, and the
// entry's reads must find what they found with direct writes.
class MenuEntrySavesTest : public SaveFixture {
protected:
    // Every file of the data folder once the queued writes have landed.
    std::map<std::string, std::string> Disk() const {
        SaveFiles::FinishDeferredWrites();
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            files[entry.path().filename().string()] = engine::ReadWholeFile(entry.path()).value_or("<unreadable>");
        return files;
    }

    void Prepare(int start);
};

enum class Start { First, AllDone, OldWithSnapshot };

void MenuEntrySavesTest::Prepare(int start) {
    ClearDataFolder();
    if (start == static_cast<int>(Start::First)) {
        // No flag file: every migration is due.
        std::filesystem::remove(SaveFiles::PathOf(SaveFiles::kProgressFileNames[static_cast<std::size_t>(SaveFiles::ProgressFile::RestoreValue)]));
    } else if (start == static_cast<int>(Start::OldWithSnapshot)) {
        DB::Game_Point = 300;
        DB::Game_ApplyExperimentID = 3;  // off: the repair rewrites the experiments
        DB::Array_AreaBestScoreNum[3] = 700;
        DB::List_AbilityClassObtain = {41, 92};
        saves->SaveLocalData(0);
        DB::Array_Int_AutoSaveGame[0] = 1;
        DB::Array_Int_AutoSaveGame[3] = 20;
        DB::List_AllyAbilityLearn_AutoSave = {41, 1};
        saves->AutoSaveLocalData_Save();
        // Flags 1 to 7: all but the fourth due.
        DB::Array_RestoreValue = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::RestoreValue);
    }
}

TEST_F(MenuEntrySavesTest, TheEntrysWritesLandAsDirectWritesWouldAndItsReadsFindThem) {
    const struct {
        const char* name;
        Start start;
    } cases[] = {{"first start", Start::First}, {"every migration done", Start::AllDone},
                 {"old progress with a waiting snapshot", Start::OldWithSnapshot}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSavedFields();
        Prepare(static_cast<int>(c.start));
        ResetSavedFields();
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
        saves->LoadLocalData();
        const auto entered = Disk();

        // The same state written again directly: a queued write that was dropped, cut short or
        // overtaken by an older one shows as a file that changes here.
        saves->SaveLocalData(0);
        SaveFiles::WriteMarkerFile();
        SaveFiles::WriteAutoSaveFiles();
        const auto direct = Disk();
        for (const auto& [name, bytes] : entered) EXPECT_EQ(bytes, direct.at(name)) << name;

        // And a fresh entry reads back the state the first one left.
        const int points = DB::Game_Point;
        const auto classes = DB::List_AbilityClassObtain;
        const auto best = DB::Array_AreaBestScoreNum;
        const auto experiments = DB::Array_ExperimentON;
        ResetSavedFields();
        saves->LoadLocalData();
        EXPECT_EQ(DB::Game_Point, points);
        EXPECT_EQ(DB::List_AbilityClassObtain, classes);
        EXPECT_EQ(DB::Array_AreaBestScoreNum, best);
        EXPECT_EQ(DB::Array_ExperimentON, experiments);
        const auto again = Disk();
        for (const auto& [name, bytes] : again) EXPECT_EQ(bytes, direct.at(name)) << name << ": a second entry changes nothing";
    }
}

}  // namespace
