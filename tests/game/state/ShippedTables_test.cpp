/*
 * Reads the real CSV tables from the source tree for languages 1 and 2, runs the run reset over
 * them and checks the pools it leaves in Z_Database. Family sizes come from the freshly loaded
 * rows, so the pools are held against the data and not against fixed counts.
 */
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::optional<std::string> SourceTable(const std::string& name) {
    // Binary mode hands the loader the file's exact bytes; a table that cannot be opened comes
    // back as nullopt, not as empty text.
    std::ifstream in(std::string(EF_SOURCE_DIR) + "/assets/tables/" + name + ".csv", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The menu-entry reset over the tables we ship, in both languages: the family sizes of rows 0, 4
// and 8 must lead to real rows, and the stat names must be there.
TEST(ShippedTables, MenuEntryResetBuildsItsPoolsFromThem) {
    for (int language : {1, 2}) {
        ASSERT_TRUE(LoadGameTables(language, SourceTable).empty()) << "language " << language;
        const Table& ability = Z_Database::Dictionary_Ability;
        int abilities = TableRowAt(ability, 0).Int("기술 개수");
        int artifacts = TableRowAt(ability, 4).Int("기술 개수");
        int traits = TableRowAt(ability, 8).Int("기술 개수");
        ASSERT_GT(abilities, 0);
        ASSERT_GT(artifacts, 0);
        ASSERT_GT(traits, 0);
        EXPECT_LT(abilities, static_cast<int>(ability.size()));
        // Artifacts are counted on from row 100 and traits from row 360: 5 artifacts would end at
        // row 105 and need a table of at least 106 rows.
        EXPECT_LT(100 + artifacts, static_cast<int>(ability.size()));
        EXPECT_LT(360 + traits, static_cast<int>(ability.size()));

        Z_Database::ResetRunInformation();

        EXPECT_FALSE(Z_Database::List_AllyAbilityPossible.empty());
        EXPECT_EQ(Z_Database::List_UnitAbilityCh.size(), static_cast<std::size_t>(traits));
        std::size_t graded = Z_Database::List_ArtifactPossibleGrade_C.size() + Z_Database::List_ArtifactPossibleGrade_B.size() +
                             Z_Database::List_ArtifactPossibleGrade_A.size();
        EXPECT_GT(graded, 0u);
        // Fewer graded artifacts than the family holds is allowed; more would mean an id listed
        // twice or taken from outside the family.
        EXPECT_LE(graded, static_cast<std::size_t>(artifacts));
        for (int k = 1; k <= 29; ++k) {
            EXPECT_FALSE(Z_Database::Array_TextLanguage_AbilityStatus[static_cast<std::size_t>(k)].empty())
                << "stat name " << k << ", language " << language;
        }
    }
}

}  // namespace
