/*
 * Checks which resource names a language asks for and where the loaded tables go, using a loader
 * in memory, and then how a single table is read from a CSV file under the asset root.
 */
#include "game/state/GameTables.h"

#include "engine/io/Device.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

TEST(GameTables, LanguagePicksTheResourcesAndAMissingTableKeepsTheOldOne) {
    std::vector<std::string> asked;
    // A table's only cell is its own name, so a row read later tells which resource filled it.
    auto loader = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        if (name == "Eng_Dictionary_Explain") return std::nullopt;
        return "name\n" + name + "\n";
    };
    Z_Database::Dictionary_Explain = Z_CSVReader::ReadText("name\nkept\n");

    std::vector<std::string> missing = LoadGameTables(2, loader);

    EXPECT_EQ(asked, (std::vector<std::string>{"Dictionary_UnitStat", "Eng_Dictionary_Ability",
                                               "Eng_Dictionary_ArtifactReinforce", "Eng_Dictionary_Explain",
                                               "Eng_Dictionary_Name"}));
    EXPECT_EQ(missing, std::vector<std::string>{"Eng_Dictionary_Explain"});
    EXPECT_EQ(TableRowAt(Z_Database::Dictionary_Explain, 0).Text("name"), "kept");
    EXPECT_EQ(TableRowAt(Z_Database::Dictionary_UnitStat, 0).Text("name"), "Dictionary_UnitStat");

    asked.clear();
    EXPECT_TRUE(LoadGameTables(1, loader).empty());
    // Index 0 is Dictionary_UnitStat, which has no language prefix, so the first name that changes
    // with the language is at 1.
    EXPECT_EQ(asked[1], "Kor_Dictionary_Ability");
    EXPECT_EQ(TableRowAt(Z_Database::Dictionary_Name, 0).Text("name"), "Kor_Dictionary_Name");
}

TEST(GameTables, ReadsFromTheAssetFolder) {
    TempFolder folder;
    const std::filesystem::path& root = folder.path();
    std::filesystem::create_directories(root / "Tables");
    // The unnamed stream closes at the end of this statement, so the text is in the file before it
    // is read.
    std::ofstream(root / "Tables" / "Kor_Dictionary_Name.csv") << "마법 능력치\n공격력\n";
    std::filesystem::path previous = engine::Device::AssetRoot();
    engine::Device::SetAssetRoot(root);

    std::optional<Table> table = Z_CSVReader::Read("Kor_Dictionary_Name");
    std::optional<Table> absent = Z_CSVReader::Read("Eng_Dictionary_Name");

    // Put back before the assertions, because a failed ASSERT returns at once and would leave
    // later tests on the temporary folder.
    engine::Device::SetAssetRoot(previous);
    ASSERT_TRUE(table);
    EXPECT_EQ(TableRowAt(*table, 0).Text("마법 능력치"), "공격력");
    EXPECT_FALSE(absent);
}

}  // namespace
