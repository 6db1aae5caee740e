// A run snapshot's artifact lists are made fit before a battle indexes them: the equipment list
// to 20 items of known, distinct artifacts in slots 1 to 10, the obtain-limit list to 501 items
// none below 0; and the snapshot's load path applies both.

#include "game/state/SavedArtifactLists.h"

#include "tests/game/state/SaveFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using DB = Z_Database;

// Rows 101 to 103 are artifacts of grades 1 to 3; row 104 is a row of grade 0 and row 105 one of
// grade 4; rows 30, 100 and 300 have a grade but are no artifact ids; row 299, the last id, is of
// grade 1.
Table ArtifactRows() {
    std::string text = "ID,요구레벨\n";
    for (int row = 0; row <= 300; ++row) {
        const int grade = row >= 101 && row <= 103 ? row - 100
                          : row == 105             ? 4
                          : row == 299             ? 1
                          : row == 30 || row == 100 || row == 300 ? 2
                                                   : 0;
        text += std::to_string(row) + "," + std::to_string(grade) + "\n";
    }
    return Z_CSVReader::ReadText(text);
}

class SavedArtifactListsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        DB::Dictionary_Ability = ArtifactRows();
    }
    void TearDown() override {
        DB::Dictionary_Ability.clear();
        SaveFixture::TearDown();
    }
    static std::vector<int> Slots(std::vector<std::pair<int, int>> set) {
        std::vector<int> v(20, 0);
        for (auto [k, id] : set) v[static_cast<std::size_t>(k)] = id;
        return v;
    }
};

TEST_F(SavedArtifactListsTest, TheEquipmentListIsPaddedCutAndCleaned) {
    struct Case {
        const char* name;
        std::vector<int> saved;
        std::vector<int> clean;
    };
    const Case cases[] = {
        {"empty", {}, Slots({})},
        {"short", {0, 101, -102}, Slots({{1, 101}, {2, -102}})},
        {"long", std::vector<int>(35, 0), Slots({})},
        {"unknown ids and non-artifacts", {0, 999, 30, 104, -5, 103}, Slots({{5, 103}})},
        {"one artifact twice, in either form", {0, 101, -101, 102, 101}, Slots({{1, 101}, {3, 102}})},
        {"items outside the slots", {101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 102, 0, 0, 0, 0, 0, 0, 0, 103}, Slots({})},
        {"the one int with no absolute value", {0, INT_MIN, INT_MAX, 102}, Slots({{3, 102}})},
        {"the borders of slots, ids and grades", {0, -299, 100, 300, 105, -300, 0, 0, 0, 0, 102},
         Slots({{1, -299}, {10, 102}})},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.saved;
        CleanSavedArtifactEquip(list);
        EXPECT_EQ(list, c.clean) << c.name;
    }
}

TEST_F(SavedArtifactListsTest, TheObtainLimitListIsPaddedCutAndHasNoNegativeEntries) {
    std::vector<int> list = {30001, -7, 2};
    CleanSavedArtifactObtainLimit(list);
    ASSERT_EQ(list.size(), 501u);
    EXPECT_EQ(list[0], 30001);
    EXPECT_EQ(list[1], 0);
    EXPECT_EQ(list[2], 2);
    EXPECT_EQ(list[500], 0);
    list.assign(900, 3);
    CleanSavedArtifactObtainLimit(list);
    EXPECT_EQ(list, std::vector<int>(501, 3));
}

// Written by an older or damaged game: the load of the snapshot files cleans both lists.
TEST_F(SavedArtifactListsTest, TheSnapshotLoadCleansTheSavedLists) {
    DB::Array_Int_AutoSaveGame[0] = 1;
    DB::List_ArtifactEquip_AutoSave = {0, 101, 101, 777, -103};
    DB::List_ArtifactObtainLimit_AutoSave = {5, -1};
    saves->AutoSaveLocalData_Save();
    ResetSavedFields();
    saves->LoadLocalData();
    ASSERT_TRUE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::List_ArtifactEquip_AutoSave, Slots({{1, 101}, {4, -103}}));
    ASSERT_EQ(DB::List_ArtifactObtainLimit_AutoSave.size(), 501u);
    EXPECT_EQ(DB::List_ArtifactObtainLimit_AutoSave[0], 5);
    EXPECT_EQ(DB::List_ArtifactObtainLimit_AutoSave[1], 0);
}

}  // namespace
