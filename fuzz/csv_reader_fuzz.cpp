// Any text as a game table: the reader types every cell, and the run reset, which sizes its
// pools from the ability table's counts, stays within the bounds it promises.
#include "FuzzSupport.h"

#include "game/state/Table.h"
#include "game/state/Z_CSVReader.h"
#include "game/state/Z_Database.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Table table = Z_CSVReader::ReadText(text);
    for (const TableRow& row : table) {
        for (const TableCell& cell : row.Cells()) {
            if (cell.kind == TableCell::Kind::Float) (void)static_cast<double>(cell.floatValue);
        }
        (void)row.Int("ID");
        (void)row.Float("최대레벨");
        (void)row.Text("이름");
    }
    Z_Database::Dictionary_Ability = std::move(table);
    Z_Database::Dictionary_Name.clear();
    Z_Database::ResetRunInformation();
    // One entry per level of each row in the table, at most.
    FuzzCheck(Z_Database::List_AllyAbilityPossible.size() <=
                  Z_Database::Dictionary_Ability.size() * static_cast<std::size_t>(Z_Database::kMaxAbilityLevel),
              "the ability pool is bounded by the rows and the level bound");
    Z_Database::Dictionary_Ability.clear();
    return 0;
}
