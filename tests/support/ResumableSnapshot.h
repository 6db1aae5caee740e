#pragma once

#include "game/state/RunSnapshot.h"
#include "game/state/Z_Database.h"

// Fills the snapshot in memory with the least a resumable snapshot holds: alive, in `area`, of
// class 41 with spell 1 learned, ten empty equipment slots, the draw pools of a fresh run, and
// the clock, HP, mana cost and spawn period of a run two minutes in.
inline void FillResumableSnapshot(int area, bool atDeath = false) {
    using DB = Z_Database;
    DB::Array_Int_AutoSaveGame.fill(0);
    DB::Array_Float_AutoSaveGame.fill(0.0);
    DB::Array_Int_AutoSaveGame[0] = 1;
    DB::Array_Int_AutoSaveGame[1] = area;
    DB::Array_Int_AutoSaveGame[5] = 1;
    DB::Array_Int_AutoSaveGame[20] = atDeath ? 1 : 0;
    DB::Array_Int_AutoSaveGame[201] = 41;
    DB::Array_Float_AutoSaveGame[3] = 1.5;
    DB::Array_Float_AutoSaveGame[201] = 120.0;
    DB::Array_Float_AutoSaveGame[206] = 50.0;
    DB::Array_Float_AutoSaveGame[208] = 30.0;
    DB::List_AllyAbilityLearn_AutoSave = {41, 1};
    DB::List_ArtifactEquip_AutoSave.assign(RunSnapshot::kArtifactEquipSize, 0);
    DB::List_ArtifactObtainLimit_AutoSave.assign(RunSnapshot::kArtifactObtainLimitSize, 0);
    DB::List_UnitEnemyDistribution_AutoSave.assign(15, 11);
    DB::List_UnitEnemySpecialDistribution_AutoSave.assign(12, 0);
}
