/*
 * Saves an auto-save snapshot from the DB arrays and lists, loads it again and checks what
 * survives. The tests fill memory or write files by hand, then disturb one side and call
 * LoadLocalData, so the values found afterwards show what the load did. Int slot 0 steers the
 * load: 1 marks a live snapshot, and at 0 the doubles and lists stay unread. The last test
 * compares direct saves with deferred ones byte for byte.
 */
#include "game/state/SaveFiles.h"

#include "tests/game/state/SaveFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using SaveFiles::kAutoSaveFileNames;

class AutoSaveFilesTest : public SaveFixture {
protected:
    // The load keeps only slots that name an artifact row: rows 104 and 110 are artifacts here.
    void SetUp() override {
        SaveFixture::SetUp();
        std::string table = "ID,요구레벨\n";
        for (int row = 0; row <= 110; ++row) table += std::to_string(row) + (row == 104 || row == 110 ? ",1\n" : ",0\n");
        DB::Dictionary_Ability = Z_CSVReader::ReadText(table);
    }
    void TearDown() override {
        DB::Dictionary_Ability.clear();
        SaveFixture::TearDown();
    }
    // A live snapshot as the battle writes it: int slot 0 is 1.
    static void FillSnapshot() {
        DB::Array_Int_AutoSaveGame[0] = 1;
        DB::Array_Int_AutoSaveGame[1] = 7;
        DB::Array_Int_AutoSaveGame[203] = 55;
        DB::Array_Int_AutoSaveGame[299] = -4;
        // 0.1f widened to double is about 0.100000001490116, not 0.1, so the exact comparison
        // after loading fails if the file keeps too few digits.
        DB::Array_Float_AutoSaveGame[2] = static_cast<double>(12.75f);
        DB::Array_Float_AutoSaveGame[201] = static_cast<double>(754.0f);
        DB::Array_Float_AutoSaveGame[207] = static_cast<double>(0.1f);
        DB::Array_Float_AutoSaveGame[299] = static_cast<double>(-3.5f);
        // Each list starts with values of its own so that swapped files would show: seed 1 gives
        // 10 and 11, seed 3 gives 30 to 33, and seed 4 gives just 40.
        int seed = 1;
        for (auto* list : SnapshotLists()) {
            list->clear();
            for (int k = 0; k < seed % 4 + 1; ++k) list->push_back(seed * 10 + k);
            ++seed;
        }
        DB::List_ArtifactEquip_AutoSave.assign(20, 0);
        DB::List_ArtifactEquip_AutoSave[1] = 104;
        // The minus sign has to survive as well: -110 still counts as naming row 110, and the
        // round trip expects it back unchanged.
        DB::List_ArtifactEquip_AutoSave[2] = -110;
        DB::List_ArtifactObtainLimit_AutoSave.assign(501, 0);
        DB::List_ArtifactObtainLimit_AutoSave[4] = 1;
    }
};

TEST_F(AutoSaveFilesTest, SnapshotRoundTripsThroughItsFourteenFiles) {
    FillSnapshot();
    const auto ints = DB::Array_Int_AutoSaveGame;
    const auto doubles = DB::Array_Float_AutoSaveGame;
    std::vector<std::vector<int>> lists;
    for (auto* list : SnapshotLists()) lists.push_back(*list);

    saves->AutoSaveLocalData_Save();
    for (std::string_view name : kAutoSaveFileNames) EXPECT_TRUE(Exists(name)) << name;
    // The file name says ArtifactObtain, but its content is List_ArtifactEquip_AutoSave, so file
    // names are no sure guide to the fields.
    EXPECT_EQ(ReadDeciphered("/List_ArtifactObtain_AutoSave.json"), "[0,104,-110,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");

    ResetSavedFields();
    saves->LoadLocalData();

    EXPECT_TRUE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame, ints);
    EXPECT_EQ(DB::Array_Float_AutoSaveGame, doubles);
    auto now = SnapshotLists();
    // The first two names belong to the int and double arrays, so list i is stored under name i +
    // 2.
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(*now[i], lists[i]) << kAutoSaveFileNames[i + 2];
}

TEST_F(AutoSaveFilesTest, AnEmptySnapshotReadsNoListsAndLeavesTheBlankObtainList) {
    FillSnapshot();
    DB::Array_Int_AutoSaveGame[0] = 0;
    saves->AutoSaveLocalData_Save();
    // Set after the save, so 99 is in no file; finding the list empty shows that the load itself
    // cleared it.
    DB::List_AllyAbilityLearn_AutoSave = {99};

    saves->LoadLocalData();

    EXPECT_FALSE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[203], 55);
    EXPECT_EQ(DB::Array_Float_AutoSaveGame[201], 0.0);  // the double file waits for a live snapshot
    EXPECT_TRUE(DB::List_AllyAbilityLearn_AutoSave.empty());
    EXPECT_EQ(DB::List_ArtifactObtainLimit_AutoSave, std::vector<int>(501, 0));
}

TEST_F(AutoSaveFilesTest, ResetDiscardsTheSnapshotInMemoryAndOnDisk) {
    FillSnapshot();
    saves->AutoSaveLocalData_Save();
    saves->AutoSaveLocalData_SaveReset();

    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 0);
    // Blank means 501 zeros for this list, but no items at all for the equip list.
    EXPECT_EQ(DB::List_ArtifactObtainLimit_AutoSave, std::vector<int>(501, 0));
    EXPECT_TRUE(DB::List_ArtifactEquip_AutoSave.empty());
    EXPECT_EQ(ReadDeciphered("/List_AllyAbilityLearn_AutoSave.json"), "[]");

    // Filled again so that the load has something to wipe: memory holds a live snapshot while the
    // files hold the reset one.
    FillSnapshot();
    saves->LoadLocalData();
    EXPECT_FALSE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 0);
    EXPECT_TRUE(DB::List_AllyAbilityLearn_AutoSave.empty());
}

TEST_F(AutoSaveFilesTest, ADamagedSnapshotFileWaitsForNothingAndIsKeptAside) {
    FillSnapshot();
    saves->AutoSaveLocalData_Save();
    WriteRaw("/Array_Int_AutoSaveGame.json", "not a snapshot");
    WriteRaw("/List_AllyAbilityLearn_AutoSave.json", "[1,2");

    saves->LoadLocalData();
    EXPECT_FALSE(DB::Game_IsAutoSave);
    EXPECT_EQ(ReadRaw(Corrupt("/Array_Int_AutoSaveGame.json")), "not a snapshot");

    // With the int half sound, a damaged list reads as empty and the rest of the snapshot stands.
    FillSnapshot();
    saves->AutoSaveLocalData_Save();
    WriteRaw("/List_AllyAbilityLearn_AutoSave.json", "[1,2");
    saves->LoadLocalData();
    EXPECT_TRUE(DB::Game_IsAutoSave);
    EXPECT_TRUE(DB::List_AllyAbilityLearn_AutoSave.empty());
    EXPECT_EQ(DB::List_ArtifactEquip_AutoSave[1], 104);
    EXPECT_EQ(ReadRaw(Corrupt("/List_AllyAbilityLearn_AutoSave.json")), "[1,2");
}

TEST_F(AutoSaveFilesTest, ArraysOfOtherLengthsArePaddedOrCut) {
    WriteEnciphered("/Array_Int_AutoSaveGame.json", "[1,8]");
    std::string longDoubles = "[";
    // Writes 0.5 up to 309.5, so slot 299 must hold 299.5 and the entries past the array's end are
    // dropped.
    for (int i = 0; i < 310; ++i) longDoubles += (i ? "," : "") + std::to_string(i) + ".5";
    WriteEnciphered("/Array_Float_AutoSaveGame.json", longDoubles + "]");
    // Slots the short file lacks must become 0; the 3 put in here would show through if they were
    // merely left alone.
    DB::Array_Int_AutoSaveGame.fill(3);

    saves->LoadLocalData();

    EXPECT_TRUE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[1], 8);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[2], 0);
    EXPECT_EQ(DB::Array_Float_AutoSaveGame[299], 299.5);
}

}  // namespace

namespace {

// Written directly, the thirteen other files are written side by side before the int file: each
// holds its own bytes, the same a deferred write leaves; one that cannot be written is said once
// and stops neither the others nor the int file.
TEST_F(AutoSaveFilesTest, ADirectSnapshotLeavesEachFileItsOwnBytesAsADeferredOneDoes) {
    auto expectFilesHoldTheSnapshot = [this](const char* how) {
        // Queued writes must land before the files are read. The expected bytes are made from
        // memory as it is now, so nothing may change the snapshot between the save and this check.
        SaveFiles::FinishDeferredWrites();
        for (int i = 0; i < SaveFiles::kAutoSaveFileCount; ++i) {
            const std::string_view name = kAutoSaveFileNames[static_cast<std::size_t>(i)];
            EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf(name)), Z_AESCrypto::AESEncrypt128(SaveFiles::AutoSaveJson(i)))
                << how << ": " << name;
        }
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        FillSnapshot();
        // List values differ by round, and again between the direct and the deferred save, so a
        // list file left over from an earlier save cannot match.
        for (auto* list : SnapshotLists()) list->push_back(1000 + round);
        DB::Array_Int_AutoSaveGame[5] = round;
        saves->AutoSaveLocalData_Save();
        expectFilesHoldTheSnapshot("direct");
        for (auto* list : SnapshotLists()) list->push_back(2000 + round);
        {
            SaveFiles::DeferredWrites deferred;
            saves->AutoSaveLocalData_Save();
        }
        expectFilesHoldTheSnapshot("deferred");
    }

    // A folder where one list's file should be: that write fails, the rest land.
    const std::string blocked = SaveFiles::PathOf(kAutoSaveFileNames[7]);
    // The file written by the rounds above has to go first, since a folder cannot be created over
    // it.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    engine::Log::Clear();
    FillSnapshot();
    // No round used this value, so the int file matches only if it was written in spite of the
    // failed list.
    DB::Array_Int_AutoSaveGame[5] = 99;
    saves->AutoSaveLocalData_Save();
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("progress cannot be saved"), std::string::npos) << engine::Log::Lines()[0];
    for (int i = 0; i < SaveFiles::kAutoSaveFileCount; ++i) {
        if (i == 7) continue;
        const std::string_view name = kAutoSaveFileNames[static_cast<std::size_t>(i)];
        EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf(name)), Z_AESCrypto::AESEncrypt128(SaveFiles::AutoSaveJson(i))) << name;
    }
    std::filesystem::remove(blocked);
}

}  // namespace
