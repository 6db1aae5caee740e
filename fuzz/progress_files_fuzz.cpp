// Any bytes as one of the eleven progress files (the first byte picks which): the reader never
// crashes, keeps every value in its range, and what it keeps writes back and reads back the same.
#include "FuzzSupport.h"

#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

using DB = Z_Database;
using SaveFiles::ProgressFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    FuzzDataFolder();
    const auto file = static_cast<ProgressFile>(data[0] % SaveFiles::kProgressFileCount);
    const std::string name(SaveFiles::kProgressFileNames[static_cast<std::size_t>(file)]);
    const std::string path = SaveFiles::PathOf(name);
    std::error_code ec;
    std::filesystem::remove(path + ".corrupt", ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        if (!out) return 0;
    }

    // The start values of a menu entry, which the reader only replaces.
    DB::Game_AreaID = 1;
    DB::Game_Point = DB::Game_SciencePoint = DB::Game_ResearchPoint = DB::Game_ResearchLevel = DB::Game_JournalLevel = 0;
    DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};
    DB::Game_JoyStickLocation = 2;
    DB::Game_JoyStickFix = 0;
    DB::Game_JoyStickSize = 3;
    DB::Game_ApplyExperimentID = 1;
    DB::Game_SystemLanguage = 0;
    const SaveFiles::ReadOutcome outcome = SaveFiles::ReadProgressFile(file);
    FuzzCheck(DB::Game_AreaID >= 1 && DB::Game_AreaID <= 8, "area 1 to 8");
    FuzzCheck(DB::Game_Point >= 0 && DB::Game_SciencePoint >= 0 && DB::Game_ResearchPoint >= 0 &&
                  DB::Game_ResearchLevel >= 0 && DB::Game_JournalLevel >= 0,
              "counters at least 0");
    FuzzCheck(DB::List_AbilityClassObtain.size() <= SaveFiles::kClassListCap, "class list capped");
    FuzzCheck(DB::List_Book_CoreAbility.size() <= SaveFiles::kBookCoreAbilityCap, "codex capped");
    FuzzCheck(DB::List_Book_Artifact.size() <= SaveFiles::kBookArtifactCap, "codex capped");
    FuzzCheck(std::all_of(DB::Array_JournalProgress.begin(), DB::Array_JournalProgress.end(), [](int v) { return v >= 0; }),
              "journal progress at least 0");
    for (std::size_t k = 1; k <= 7; ++k) FuzzCheck(DB::Array_RestoreValue[k] >= 0 && DB::Array_RestoreValue[k] <= 2, "flags");

    // What was read writes back as a file the reader takes unchanged.
    if (outcome == SaveFiles::ReadOutcome::Read) {
        const std::string json = SaveFiles::ProgressJson(file);
        FuzzCheck(SaveFiles::WriteProgressFile(file), "the file writes back");
        FuzzCheck(SaveFiles::ReadProgressFile(file) == SaveFiles::ReadOutcome::Read, "what was written reads back");
        FuzzCheck(SaveFiles::ProgressJson(file) == json, "a second round trip changes nothing");
    }
    return 0;
}
