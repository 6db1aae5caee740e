/*
 * Walks the table list in order, parses each resource through the given loader and stores it in
 * its field, collecting the names that could not be read.
 */
#include "game/state/GameTables.h"

#include "engine/io/Device.h"

std::string GameTableResourceName(const GameTableInfo& table, int language) {
    std::string name;
    if (table.byLanguage) name = language == 1 ? "Kor_" : "Eng_";
    name += table.resource;
    return name;
}

std::vector<std::string> LoadGameTables(int language, const Z_CSVReader::TextLoader& loader) {
    std::vector<std::string> missing;
    for (const GameTableInfo& table : kGameTables) {
        std::string name = GameTableResourceName(table, language);
        std::optional<Table> read = Z_CSVReader::Read(name, loader);
        if (read) {
            *table.field = std::move(*read);
        } else {
            // The loop goes on after a miss, so one unreadable table does not keep the later ones
            // from loading.
            missing.push_back(std::move(name));
        }
    }
    return missing;
}

std::vector<std::string> LoadGameTables(int language) {
    return LoadGameTables(language, [](const std::string& name) { return engine::Device::LoadTextResource(name); });
}
