/*
 * Checks Z_Database::ResetRunInformation, which rebuilds the ability, trait and artifact pools
 * from the loaded tables and puts the values of a run back to their start. The tests write their
 * tables as CSV text, parse them with Z_CSVReader, store them in the static dictionaries, call the
 * reset and look at the other statics. Because this state is static, it outlives each test: the
 * fixture reloads both tables before every test, and the damaged-table tests set their own.
 */
#include "game/state/Z_Database.h"

#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_CSVReader.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The brace lists below follow this field order, so {2, {0, 0, 3, 0}} is row 2 with a max level of
// 3.
struct AbilityRow {
    int count = 0;      // "기술 개수"
    int reqLevel = 0;   // "요구레벨"
    int maxLevel = 0;   // "최대레벨"
    int traitLink = 0;  // "파생기술ID"
};

// An ability table with rows 0..lastRow; rows not given are all zeros, as the shipped
// tables fill the gaps between id families.
Table MakeAbilityTable(int lastRow, const std::map<int, AbilityRow>& rows) {
    std::string text = "id,기술 개수,요구레벨,최대레벨,파생기술ID\n";
    // Every id is written, gaps included, so that a row's index in the table equals its id.
    for (int id = 0; id <= lastRow; ++id) {
        AbilityRow r;
        if (auto it = rows.find(id); it != rows.end()) r = it->second;
        text += std::to_string(id) + "," + std::to_string(r.count) + "," + std::to_string(r.reqLevel) + "," +
                std::to_string(r.maxLevel) + "," + std::to_string(r.traitLink) + "\n";
    }
    return Z_CSVReader::ReadText(text);
}

// Row k holds "stat k", so a text found after the reset tells which row it came from.
Table MakeNameTable() {
    std::string text = "마법 능력치,메인 메뉴\n";
    for (int k = 0; k <= 29; ++k) text += "stat " + std::to_string(k) + ",x\n";
    return Z_CSVReader::ReadText(text);
}

class ZDatabaseReset : public ::testing::Test {
protected:
    // The rows just past each family (7, 106 and 364) carry values that would show up in a pool if
    // the reset read one row too many.
    void SetUp() override {
        // Family sizes: 6 basic abilities, 5 artifacts, 3 traits. Row 4 is ability 4 and also
        // carries the artifact count; row 8 carries the trait count.
        Z_Database::Dictionary_Ability = MakeAbilityTable(
            364, {
                     {0, {6, 0, 0, 0}},
                     {1, {0, 0, 5, 0}},  // spell 1: one copy fewer, it is learned at battle start
                     {2, {0, 0, 3, 0}},
                     {3, {0, 1, 4, 0}},  // needs a level: not in the pool
                     {4, {5, 0, 2, 0}},
                     {5, {0, 0, 0, 0}},  // no levels: contributes nothing
                     {6, {0, 0, -2, 0}},
                     {7, {0, 0, 9, 0}},  // beyond the family size
                     {8, {3, 0, 0, 0}},
                     {101, {0, 1, 0, 0}},
                     {102, {0, 2, 0, 0}},
                     {103, {0, 0, 0, 0}},
                     {104, {0, 3, 0, 0}},
                     {105, {0, 4, 0, 0}},
                     {106, {0, 1, 0, 0}},  // beyond the family size
                     {361, {0, 0, 0, 12}},
                     {362, {0, 0, 0, 15}},
                     {363, {0, 0, 0, 12}},
                     {364, {0, 0, 0, 99}},  // beyond the family size
                 });
        Z_Database::Dictionary_Name = MakeNameTable();
    }
};

TEST_F(ZDatabaseReset, RebuildsTheAbilityTraitAndArtifactPools) {
    Z_Database::ResetRunInformation();
    // Nine entries: ability 1 has max level 5 and gives four, ability 2 gives three and ability 4
    // gives two. Ability 3 is held back by its required level, and 5 and 6 have no positive max
    // level.
    EXPECT_EQ(Z_Database::List_AllyAbilityPossible, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 4, 4}));
    // The links of rows 361 to 363 in row order. The repeated 12 is kept, so this is a list of
    // entries, not a set.
    EXPECT_EQ(Z_Database::List_UnitAbilityCh, (std::vector<int>{12, 15, 12}));
    // The required level picks the grade: 1 goes to C, 2 to B and 3 to A. Rows 103 (level 0) and
    // 105 (level 4) end up in none of these four lists.
    EXPECT_EQ(Z_Database::List_ArtifactPossibleGrade_C, (std::vector<int>{101}));
    EXPECT_EQ(Z_Database::List_ArtifactPossibleGrade_B, (std::vector<int>{102}));
    EXPECT_EQ(Z_Database::List_ArtifactPossibleGrade_A, (std::vector<int>{104}));
    EXPECT_TRUE(Z_Database::List_ArtifactPossibleGrade_S.empty());
    EXPECT_EQ(Z_Database::Array_TextLanguage_AbilityStatus[1], "stat 1");
    EXPECT_EQ(Z_Database::Array_TextLanguage_AbilityStatus[29], "stat 29");
    // The texts are taken from row 1 on, so "stat 0" must not appear here.
    EXPECT_EQ(Z_Database::Array_TextLanguage_AbilityStatus[0], "");
}

TEST_F(ZDatabaseReset, RepeatedMenuEntriesRebuildRatherThanAppend) {
    // Leftovers that the tables cannot produce: if the reset only appended, or skipped a list that
    // gets no new entry, they would still be there.
    Z_Database::List_ArtifactPossibleGrade_S = {150};
    Z_Database::List_UnitEnemyDistribution = {11, 12};
    Z_Database::List_ArtifactEquip = {0, 101, 102};
    // Appending would give 9 traits and 27 ability entries after three resets, where the expected
    // sizes are 3 and 9.
    for (int entry = 0; entry < 3; ++entry) Z_Database::ResetRunInformation();
    EXPECT_EQ(Z_Database::List_UnitAbilityCh.size(), 3u);
    EXPECT_EQ(Z_Database::List_AllyAbilityPossible.size(), 9u);
    EXPECT_EQ(Z_Database::List_ArtifactPossibleGrade_C.size(), 1u);
    EXPECT_TRUE(Z_Database::List_ArtifactPossibleGrade_S.empty());
    EXPECT_TRUE(Z_Database::List_UnitEnemyDistribution.empty());
    // The list had three entries before the reset. It comes back with its fixed length of 20, so
    // slots can be indexed without a size check at the start of a run.
    EXPECT_EQ(Z_Database::List_ArtifactEquip, std::vector<int>(20, 0));
    EXPECT_EQ(Z_Database::List_ArtifactObtainLimit, std::vector<int>(501, 0));
    EXPECT_EQ(Z_Database::List_UnitEnemySpecialDistribution, std::vector<int>(12, 0));
}

TEST_F(ZDatabaseReset, BlankObtainListIsASeparateCopy) {
    Z_Database::ResetRunInformation();
    // Writing to the live list must not reach the blank one, which would otherwise hand the 3 on
    // to whoever copies from it.
    Z_Database::List_ArtifactObtainLimit[5] = 3;
    EXPECT_EQ(Z_Database::List_ArtifactObtainLimit_Reset, std::vector<int>(501, 0));
}

TEST_F(ZDatabaseReset, PutsRunValuesAndNeighbourStaticsBack) {
    // Each value below is moved off its start first, so the checks after the call can only pass if
    // the reset writes it.
    Z_Database::Game_IsLoadAutoSave = true;
    Z_Database::Game_KillMonsterNum = 77;
    Z_Database::Game_ApplyExperimentID = 4;
    Z_Database::AllyUnitGlobal_Level = 30;
    Z_Database::AllyUnitGlobal_ManaStock = 55.0f;
    Z_Database::AllyUnitGlobal_ManaCost = 900.0f;
    Z_Database::ApplyStartAbilityNum = 2.0f;
    Z_Database::Game_JournalLevel = 3;
    Z_Database::Array_MagicDPS[7] = 1234.0f;
    Z_Database::ApplyAbilityNum = 4;
    Z_Database::IsAbilityLevelUp = true;
    Z_Database::AbilityActiveNum = 1;
    Z_Database::ArtifactType = 6;
    Z_Database::List_AbilityClassObtain = {41, 42, 50};
    Z_Database::List_AllyAbilityLearn = {41, 1, 1};
    // Statics of two other classes, which the same call has to put back as well.
    V_Ability_Manager::AbilityRetrunNum = 2;
    V_Ability_Manager::Armageddon_LevelON = 1;
    V_Ability_Manager::AbilityChSelectID = 9;
    C_Battle_AllyUnit::ShieldFirstON = 1;

    Z_Database::ResetRunInformation();

    EXPECT_FALSE(Z_Database::Game_IsLoadAutoSave);
    EXPECT_EQ(Z_Database::Game_KillMonsterNum, 0);
    // Not every value goes back to zero: the experiment id and the level start at 1, the mana cost
    // at 120 and ApplyAbilityNum at 3.
    EXPECT_EQ(Z_Database::Game_ApplyExperimentID, 1);
    EXPECT_EQ(Z_Database::AllyUnitGlobal_Level, 1);
    EXPECT_EQ(Z_Database::AllyUnitGlobal_ManaStock, 0.0f);
    EXPECT_EQ(Z_Database::AllyUnitGlobal_ManaCost, 120.0f);
    // The float product, not the decimal 0.48.
    EXPECT_EQ(Z_Database::AllyUnitGlobal_ManaObtainLimit, 120.0f * 0.004f);
    EXPECT_EQ(Z_Database::ApplyStartAbilityNum, 0.0f);
    EXPECT_EQ(Z_Database::Game_SciencePointCost, 200);
    EXPECT_EQ(Z_Database::Game_JournalLevel, 0);
    EXPECT_EQ(Z_Database::Array_MagicDPS[7], 0.0f);
    EXPECT_EQ(Z_Database::ApplyAbilityNum, 3);
    EXPECT_FALSE(Z_Database::IsAbilityLevelUp);
    EXPECT_EQ(Z_Database::AbilityActiveNum, 0);
    EXPECT_EQ(Z_Database::ArtifactType, 0);
    EXPECT_TRUE(Z_Database::Array_ExperimentON[1]);
    // The two lists differ after a reset: this one keeps the single entry 41, while the learned
    // abilities are emptied.
    EXPECT_EQ(Z_Database::List_AbilityClassObtain, std::vector<int>{41});
    EXPECT_TRUE(Z_Database::List_AllyAbilityLearn.empty());
    EXPECT_EQ(V_Ability_Manager::AbilityRetrunNum, 0);
    EXPECT_EQ(V_Ability_Manager::Armageddon_LevelON, 0);
    EXPECT_EQ(V_Ability_Manager::AbilityChSelectID, 0);
    EXPECT_EQ(C_Battle_AllyUnit::ShieldFirstON, 0);
}

// The counterpart of the test above: these values must survive the reset. The _AutoSave list in
// particular has to keep its entries although the live list it is named after is emptied by the
// same call.
TEST_F(ZDatabaseReset, LeavesProgressSettingsAndSnapshotAlone) {
    Z_Database::ApplyStartArtifactLevel = 2.0f;
    Z_Database::Game_Point = 5000;
    Z_Database::Game_SystemLanguage = 2;
    Z_Database::Array_Int_AutoSaveGame[3] = 17;
    Z_Database::Array_Float_AutoSaveGame[202] = 81.5;
    Z_Database::List_AllyAbilityLearn_AutoSave = {41, 1};
    Z_Database::AllyUnitVar_CriRan = 12.0f;

    Z_Database::ResetRunInformation();

    EXPECT_EQ(Z_Database::ApplyStartArtifactLevel, 2.0f);
    EXPECT_EQ(Z_Database::Game_Point, 5000);
    EXPECT_EQ(Z_Database::Game_SystemLanguage, 2);
    EXPECT_EQ(Z_Database::Array_Int_AutoSaveGame[3], 17);
    EXPECT_EQ(Z_Database::Array_Float_AutoSaveGame[202], 81.5);
    EXPECT_EQ(Z_Database::List_AllyAbilityLearn_AutoSave, (std::vector<int>{41, 1}));
    EXPECT_EQ(Z_Database::AllyUnitVar_CriRan, 12.0f);
}

TEST(ZDatabaseResetDamagedTable, FamilySizesBeyondTheTableOrMissingTablesDoNotCrash) {
    // Counts far past the last row: the reset takes the rows that exist.
    Z_Database::Dictionary_Ability = MakeAbilityTable(
        9, {{0, {2000000000, 0, 0, 0}}, {2, {0, 0, 2, 0}}, {4, {50, 0, 0, 0}}, {8, {-3, 0, 0, 0}}});
    Z_Database::Dictionary_Name.clear();
    Z_Database::ResetRunInformation();
    // Row 0 claims two billion abilities, but the table ends at row 9, and only row 2 there has
    // levels. Its max level of 2 gives two entries.
    EXPECT_EQ(Z_Database::List_AllyAbilityPossible, (std::vector<int>{2, 2}));
    // The trait count of -3 in row 8 means no traits, and the 50 artifacts of row 4 have no rows
    // at 101 and beyond.
    EXPECT_TRUE(Z_Database::List_UnitAbilityCh.empty());
    EXPECT_TRUE(Z_Database::List_ArtifactPossibleGrade_C.empty());
    EXPECT_EQ(Z_Database::Array_TextLanguage_AbilityStatus[1], "");

    // With no ability table at all the pool is empty, yet the lists of fixed length are still set
    // up.
    Z_Database::Dictionary_Ability.clear();
    Z_Database::ResetRunInformation();
    EXPECT_TRUE(Z_Database::List_AllyAbilityPossible.empty());
    EXPECT_EQ(Z_Database::List_ArtifactEquip.size(), 20u);
}

// A damaged max-level cell must not size the pool: one entry per level of 2147483647 levels
// exhausts memory at start-up.
TEST(ZDatabaseResetDamagedTable, MaxLevelsAreHeldToTheAbilityLevelBound) {
    // The first value is the largest int. The next two are beyond the int range, so the reader
    // types them as floats, and the bound must hold for those as well. The lowest int must give no
    // entries.
    const std::pair<const char*, std::size_t> cases[] = {
        {"2147483647", static_cast<std::size_t>(Z_Database::kMaxAbilityLevel)},
        {"99999999999", static_cast<std::size_t>(Z_Database::kMaxAbilityLevel)},
        {"1e30", static_cast<std::size_t>(Z_Database::kMaxAbilityLevel)},
        {"-2147483648", 0u},
    };
    for (const auto& [cell, copies] : cases) {
        SCOPED_TRACE(cell);
        // Row 0 sets a family of two. Ability 1 has max level 1 and gives no entry, being one copy
        // short, so the pool depends on the damaged cell of row 2 alone.
        Z_Database::Dictionary_Ability = Z_CSVReader::ReadText(std::string("id,기술 개수,요구레벨,최대레벨,파생기술ID\n") +
                                                               "0,2,0,0,0\n1,0,0,1,0\n2,0,0," + cell + ",0\n");
        Z_Database::Dictionary_Name.clear();
        Z_Database::ResetRunInformation();
        EXPECT_EQ(std::count(Z_Database::List_AllyAbilityPossible.begin(), Z_Database::List_AllyAbilityPossible.end(), 2),
                  static_cast<std::ptrdiff_t>(copies));
        // AbilityMaxLevel has to report the same bounded number that sized the pool; if the two
        // differed, the pool could offer more levels than the rest of the code accepts.
        EXPECT_EQ(Z_Database::AbilityMaxLevel(TableRowAt(Z_Database::Dictionary_Ability, 2)), static_cast<int>(copies));
    }
    // The dictionary is static, so the last damaged table would otherwise stay loaded for later
    // tests.
    Z_Database::Dictionary_Ability.clear();
}

}  // namespace
