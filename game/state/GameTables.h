#pragma once

#include "game/state/Z_CSVReader.h"
#include "game/state/Z_Database.h"

#include <string>
#include <string_view>
#include <vector>

// The five game tables and the Z_Database field each fills. The language-dependent ones are read
// as "Kor_" + resource with language 1 and "Eng_" + resource otherwise.
struct GameTableInfo {
    std::string_view resource;
    bool byLanguage;
    Table* field;
};

inline constexpr GameTableInfo kGameTables[] = {
    {"Dictionary_UnitStat", false, &Z_Database::Dictionary_UnitStat},
    {"Dictionary_Ability", true, &Z_Database::Dictionary_Ability},
    {"Dictionary_ArtifactReinforce", true, &Z_Database::Dictionary_ArtifactReinforce},
    {"Dictionary_Explain", true, &Z_Database::Dictionary_Explain},
    {"Dictionary_Name", true, &Z_Database::Dictionary_Name},
};

// The resource name of the table in that language ("Kor_Dictionary_Ability").
std::string GameTableResourceName(const GameTableInfo& table, int language);

// Reads the five tables into Z_Database in their order. A table whose resource is missing is not
// stored, so its field keeps what it held; the names of the missing resources are returned.
std::vector<std::string> LoadGameTables(int language, const Z_CSVReader::TextLoader& loader);
// The same through the engine's text resources (the asset folder's tables).
std::vector<std::string> LoadGameTables(int language);
