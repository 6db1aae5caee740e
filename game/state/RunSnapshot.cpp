#include "game/state/RunSnapshot.h"

#include "game/state/Z_Database.h"

#include <cmath>
#include <vector>

namespace RunSnapshot {
namespace {

using DB = Z_Database;

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool RowsOf(const std::vector<int>& list, const Table& table, bool zeroAllowed) {
    for (int id : list)
        if (!(zeroAllowed && id == 0) && !In(id, 1, static_cast<int>(table.size()) - 1)) return false;
    return true;
}

// Artifact lists hold a reinforced artifact as its negated id.
bool ArtifactRowsOf(const std::vector<int>& list, const Table& table) {
    for (int id : list)
        if (id != 0 && !In(id < 0 ? -id : id, 1, static_cast<int>(table.size()) - 1)) return false;
    return true;
}

// Enemy kinds a draw pool may hold: the regular and special kinds and the special pool's 0.
bool Kinds(const std::vector<int>& list) {
    for (int id : list)
        if (id != 0 && !In(id, 11, 26)) return false;
    return true;
}

}  // namespace

bool IsResumable() {
    const auto& ints = DB::Array_Int_AutoSaveGame;
    const auto& reals = DB::Array_Float_AutoSaveGame;
    if (ints[0] != 1 || ints[20] == 1) return false;
    if (!In(ints[1], 1, 8)) return false;
    if (!In(ints[5], 0, static_cast<int>(DB::SpriteList_Land.size()) - 1)) return false;
    if (!In(ints[201], 41, 99) || ints[202] < 0) return false;
    // Counters, caps and unlock levels are never negative in a real run.
    for (int slot : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 41, 203, 221, 222, 223, 224})
        if (ints[static_cast<std::size_t>(slot)] < 0) return false;
    for (int slot = 22; slot <= 116; ++slot)
        if (ints[static_cast<std::size_t>(slot)] < 0) return false;
    for (double v : reals)
        if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
    if (reals[201] < 0.0 || reals[206] < 0.0) return false;

    const auto& learned = DB::List_AllyAbilityLearn_AutoSave;
    if (learned.empty() || learned.front() != ints[201]) return false;
    if (!RowsOf(learned, DB::Dictionary_Ability, false)) return false;
    if (!RowsOf(DB::List_AllyAbilityPossible_AutoSave, DB::Dictionary_Ability, false)) return false;
    if (!RowsOf(DB::List_AllyAbilityCorePossible_AutoSave, DB::Dictionary_Ability, false)) return false;
    if (static_cast<int>(DB::List_ArtifactEquip_AutoSave.size()) != kArtifactEquipSize) return false;
    if (!ArtifactRowsOf(DB::List_ArtifactEquip_AutoSave, DB::Dictionary_Ability)) return false;
    for (const auto* grade : {&DB::List_ArtifactPossibleGrade_C_AutoSave, &DB::List_ArtifactPossibleGrade_B_AutoSave,
                              &DB::List_ArtifactPossibleGrade_A_AutoSave, &DB::List_ArtifactPossibleGrade_S_AutoSave})
        if (!ArtifactRowsOf(*grade, DB::Dictionary_Ability)) return false;
    const auto& regular = DB::List_UnitEnemyDistribution_AutoSave;
    const auto& special = DB::List_UnitEnemySpecialDistribution_AutoSave;
    if (regular.empty() || special.empty() || !Kinds(regular) || !Kinds(special)) return false;
    return true;
}

void FitLists() {
    DB::List_ArtifactEquip_AutoSave.resize(kArtifactEquipSize, 0);
    DB::List_ArtifactObtainLimit_AutoSave.resize(kArtifactObtainLimitSize, 0);
}

}  // namespace RunSnapshot
