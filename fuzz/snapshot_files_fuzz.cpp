// Any bytes as one of the fourteen run-snapshot files (the first byte picks which): the reader
// never crashes and never holds more than a file of the size limit can give.
#include "FuzzSupport.h"

#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

using DB = Z_Database;

// The first byte, taken modulo kAutoSaveFileCount, picks the file and the rest becomes its
// content, so a one-byte input gives an empty file. An input without a byte has nothing to pick
// with and is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    FuzzDataFolder();
    const int index = data[0] % SaveFiles::kAutoSaveFileCount;
    const std::string path = SaveFiles::PathOf(SaveFiles::kAutoSaveFileNames[static_cast<std::size_t>(index)]);
    std::error_code ec;
    // Clears what an earlier input may have left beside this path; the error-code form keeps a
    // missing file from throwing.
    std::filesystem::remove(path + ".corrupt", ec);
    {
        // The block ends the stream's life before the reader opens the path, so the bytes are
        // flushed by then.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        if (!out) return 0;
    }

    // These lists are static and outlive the call, so without the clear they could carry values
    // over from an earlier input.
    for (std::vector<int>* list :
         {&DB::List_ArtifactPossibleGrade_C_AutoSave, &DB::List_ArtifactPossibleGrade_B_AutoSave,
          &DB::List_ArtifactPossibleGrade_A_AutoSave, &DB::List_ArtifactPossibleGrade_S_AutoSave,
          &DB::List_ArtifactEquip_AutoSave, &DB::List_ArtifactObtainLimit_AutoSave, &DB::List_AllyAbilityLearn_AutoSave,
          &DB::List_AllyAbilityPossible_AutoSave, &DB::List_AllyAbilityCorePossible_AutoSave,
          &DB::List_UnitEnemyDistribution_AutoSave, &DB::List_UnitEnemySpecialDistribution_AutoSave,
          &DB::List_ApplyEnemyAbilityPossible_AutoSave})
        list->clear();
    if (SaveFiles::ReadAutoSaveFile(index) == SaveFiles::ReadOutcome::Read) {
        const std::string json = SaveFiles::AutoSaveJson(index);
        FuzzCheck(json.size() <= 16 * SaveFiles::kMaxSaveFileBytes, "what was read is bounded by the file size");
    }
    return 0;
}
