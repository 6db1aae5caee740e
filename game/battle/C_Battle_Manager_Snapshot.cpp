/*
 * Copies a running battle into the autosave arrays and lists of Z_Database, and back again.
 * StartAutoSave gathers the scalars through two slot maps, copies the lists, stamps the run id and
 * then has Script_GPGSManager save the result. RestoreAutoSave goes the other way: it resets the
 * enemy variables, overwrites them and the battle's fields from the same maps, rebuilds one
 * derived factor and copies the lists back. Only then does it start the abilities and redraw the
 * time and money texts. Both directions share the maps, so a field added there is saved and
 * restored alike.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager_Shared.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/RunSnapshot.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>
#include <string>

using engine::Clamp;
using namespace battle_manager;

namespace {
using DB = Z_Database;
using AU = C_Battle_AllyUnit;
}  // namespace

// The one slot map: the writer and the restore both walk it, so no slot can be written and
// not read back. Int slot 0 (the constant 1) and slot 20 (the phase) are handled apart.
template <class Visit>
void C_Battle_Manager::ForEachIntSlot(C_Battle_Manager& m, Visit&& v) {
    // The visitor gets each field by reference, so the same walk can read it or assign it. Slot
    // numbers are the layout of the stored array: renumbering one makes an existing snapshot load
    // its value into the wrong field. Names without "m." are static and shared by all managers.
    v(1, DB::Game_AreaID);
    v(2, m.WeatherNum);
    v(3, m.BounsPointRate);
    v(4, m.EnemyVoidON);
    v(5, m.LandType);
    v(6, m.EnemyLevelNum);
    v(7, IsRewardAdShow);
    v(8, AU::Unit_IsArise);
    v(9, DB::Game_KillMonsterNum);
    v(10, ItemCreateRan);
    v(11, ArtifactDropRan);
    v(12, V_Ability_Manager::AbilityRetrunNum);
    // The position in this table decides the slot: UnitEnemy12Num goes to 22 and UnitEnemy18Num to
    // 28. A new entry belongs at the end, with the loop bound raised to match.
    int* counts[7] = {&m.UnitEnemy12Num, &m.UnitEnemy13Num, &m.UnitEnemy14Num, &m.UnitEnemy15Num,
                      &m.UnitEnemy16Num, &m.UnitEnemy17Num, &m.UnitEnemy18Num};
    for (int k = 0; k < 7; ++k) v(22 + k, *counts[k]);
    v(31, m.UnitEnemy21Num);
    v(32, UnitEnemy22Num);
    v(33, m.UnitEnemy23Num);
    v(34, UnitEnemy24Num);
    v(35, m.UnitEnemy25Num);
    v(36, m.UnitEnemy26Num);
    v(41, m.UnitEnemy11MaxNum);
    int* caps[13] = {&m.UnitEnemy12MaxNum, &m.UnitEnemy13MaxNum, &m.UnitEnemy14MaxNum, &m.UnitEnemy15MaxNum,
                     &m.UnitEnemy16MaxNum, &m.UnitEnemy17MaxNum, &m.UnitEnemy18MaxNum, &m.UnitEnemy21MaxNum,
                     &m.UnitEnemy22MaxNum, &m.UnitEnemy23MaxNum, &m.UnitEnemy24MaxNum, &m.UnitEnemy25MaxNum,
                     &m.UnitEnemy26MaxNum};
    for (int k = 0; k < 7; ++k) v(62 + k, *caps[k]);
    // The second group starts at its own base: k = 7 (UnitEnemy21MaxNum) lands in slot 71 and k =
    // 12 (UnitEnemy26MaxNum) in 76. Slots 69 and 70 stay unused by this map.
    for (int k = 7; k < 13; ++k) v(71 + k - 7, *caps[k]);
    int* levels[14] = {&m.UnitEnemy12LevelNum, &m.UnitEnemy13LevelNum, &m.UnitEnemy14LevelNum, &m.UnitEnemy15LevelNum,
                       &m.UnitEnemy16LevelNum, &m.UnitEnemy17LevelNum, &m.UnitEnemy18LevelNum, &m.UnitEnemy20LevelNum,
                       &m.UnitEnemy21LevelNum, &m.UnitEnemy22LevelNum, &m.UnitEnemy23LevelNum, &m.UnitEnemy24LevelNum,
                       &m.UnitEnemy25LevelNum, &m.UnitEnemy26LevelNum};
    for (int k = 0; k < 7; ++k) v(102 + k, *levels[k]);
    // Same split for the levels: the first seven fill 102 to 108, then k = 7 (UnitEnemy20LevelNum)
    // goes to 110 and k = 13 to 116.
    for (int k = 7; k < 14; ++k) v(110 + k - 7, *levels[k]);
    v(201, DB::Game_BattleClassID);
    v(202, DB::AllyUnitGlobal_Level);
    v(203, m.Reward_ItemCellPoint);
    v(221, AU::ShieldFirstON);
    v(222, V_Ability_Manager::Armageddon_LevelON);
    v(223, AU::ApplyEvolutionTime);
    v(224, AU::ApplyHpballUpHpMaxNum);
}

// Float slots index a separate array, so their numbers may repeat those of the int map: slot 2 is
// MoneyNum here and WeatherNum there. The gaps in the numbering are not visited.
template <class Visit>
void C_Battle_Manager::ForEachFloatSlot(C_Battle_Manager& m, Visit&& v) {
    v(2, MoneyNum);
    v(3, m.EnemyCreateDelay);
    v(4, m.EnemyCreateDelay_Dec);
    v(5, m.EnemyCreateDelay_DecNum);
    v(6, Time_EnemyManaObtainRatio);
    v(7, ArtifactCostRatio);
    v(22, DB::EnemyUnitVar_AttackRatioU);
    v(23, DB::EnemyUnitVar_AttackRatioD);
    v(24, DB::EnemyUnitVar_DefenseBreakNum);
    v(31, DB::EnemyUnitVar_ExplosionArea);
    v(33, DB::EnemyUnitVar_HpMaxRatioU);
    v(34, DB::EnemyUnitVar_HpMaxRatioD);
    v(35, DB::EnemyUnitVar_HitDamageRatioU);
    v(36, DB::EnemyUnitVar_HitDamageRatioD);
    v(38, DB::EnemyUnitVar_MoveSpeedRatioU);
    v(39, DB::EnemyUnitVar_MoveSpeedRatioD);
    v(40, DB::EnemyUnitVar_UnitSizeRatioU);
    v(41, DB::EnemyUnitVar_UnitSizeRatioD);
    v(154, m.EnemyVoidCreateDelay_Dec);
    v(201, DB::Game_SurvivalTime);
    v(202, m.Time_RewardPoint);
    v(203, m.Time_RewardPointInc);
    v(204, Kill_RewardPoint);
    v(205, Kill_RewardPointInc);
    v(206, AU::Unit_Hp);
    v(207, DB::AllyUnitGlobal_ManaStock);
    v(208, DB::AllyUnitGlobal_ManaCost);
    v(209, DB::AllyUnitGlobal_ManaObtainLimit);
    v(210, DB::ApplyStartAbilityNum);
    v(211, DB::ApplyStartArtifactLevel);
    v(212, AU::Unit_HpPlus);
}

std::vector<int> C_Battle_Manager::SnapshotIntSlots() {
    std::vector<int> slots;
    // The map needs a manager to bind its references to; the visitor ignores the values and
    // collects the slot numbers alone. Slots 0 and 20 are not in the list, as the map leaves them
    // out.
    C_Battle_Manager probe;
    ForEachIntSlot(probe, [&](int slot, int&) { slots.push_back(slot); });
    return slots;
}

std::vector<int> C_Battle_Manager::SnapshotFloatSlots() {
    std::vector<int> slots;
    C_Battle_Manager probe;
    ForEachFloatSlot(probe, [&](int slot, float&) { slots.push_back(slot); });
    return slots;
}

void C_Battle_Manager::StartAutoSave() {
    auto& ints = DB::Array_Int_AutoSaveGame;
    auto& reals = DB::Array_Float_AutoSaveGame;
    ints[0] = 1;
    ints[20] = DB::Game_ProgressNum;
    ForEachIntSlot(*this, [&](int slot, int& field) { ints[static_cast<std::size_t>(slot)] = field; });
    // Widening a float to double is exact, so the cast back in RestoreAutoSave yields the very
    // same value.
    ForEachFloatSlot(*this, [&](int slot, float& field) { reals[static_cast<std::size_t>(slot)] = static_cast<double>(field); });
    DB::List_ArtifactEquip_AutoSave = DB::List_ArtifactEquip;
    DB::List_ArtifactObtainLimit_AutoSave = DB::List_ArtifactObtainLimit;
    DB::List_ArtifactPossibleGrade_C_AutoSave = DB::List_ArtifactPossibleGrade_C;
    DB::List_ArtifactPossibleGrade_B_AutoSave = DB::List_ArtifactPossibleGrade_B;
    DB::List_ArtifactPossibleGrade_A_AutoSave = DB::List_ArtifactPossibleGrade_A;
    DB::List_ArtifactPossibleGrade_S_AutoSave = DB::List_ArtifactPossibleGrade_S;
    DB::List_AllyAbilityLearn_AutoSave = DB::List_AllyAbilityLearn;
    DB::List_AllyAbilityPossible_AutoSave = DB::List_AllyAbilityPossible;
    DB::List_AllyAbilityCorePossible_AutoSave = DB::List_AllyAbilityCorePossible;
    DB::List_UnitEnemyDistribution_AutoSave = DB::List_UnitEnemyDistribution;
    DB::List_UnitEnemySpecialDistribution_AutoSave = DB::List_UnitEnemySpecialDistribution;
    DB::List_ApplyEnemyAbilityPossible_AutoSave = List_ApplyEnemyAbilityPossible;
    // Stamped before the save below, so that what is written carries the id of this run.
    RunSnapshot::Stamp(DB::Game_RunID);
    // Without the manager the snapshot still stands in memory, but nothing is written from here.
    if (Script_GPGSManager) {
        // Taken now, written on the file worker in the same order, the int file last: written
        // directly, the periodic and the fall's snapshots held a battle frame for 6 to 40 ms.
        SaveFiles::DeferredWrites deferred;
        Script_GPGSManager->AutoSaveLocalData_Save();
    }
}

void C_Battle_Manager::RestoreAutoSave() {
    const auto& ints = DB::Array_Int_AutoSaveGame;
    const auto& reals = DB::Array_Float_AutoSaveGame;
    // The enemy variables the snapshot does not keep start from their start values, not from
    // whatever the last battle of the process left in them.
    DB::ResetEnemyUnitVars();
    ForEachIntSlot(*this, [&](int slot, int& field) { field = ints[static_cast<std::size_t>(slot)]; });
    // Has to come after the reset above, since slots 22 to 41 hold enemy variables that the reset
    // would otherwise put back to their start values.
    ForEachFloatSlot(*this, [&](int slot, float& field) { field = static_cast<float>(reals[static_cast<std::size_t>(slot)]); });
    // The phase kept in slot 20 is not put back here; the resumed run begins at phase 0.
    DB::Game_ProgressNum = 0;
    // Snapshots of the time before run ids carry none: the run is given a fresh one.
    const int runId = ints[static_cast<std::size_t>(RunSnapshot::kRunIdSlot)];
    // Only an id above the last paid one is adopted. With a paid id of 7, a stored 8 is taken,
    // while a stored 7 leaves Game_RunID as it was.
    if (runId > DB::Game_PaidRunID) DB::Game_RunID = runId;
    // Not kept in the snapshot: derived from the kept break number, as every escalation step does,
    // so a resumed run does not wait 30 s with a stale factor.
    DB::EnemyUnitVar_DefenseBreakRatio = Clamp((100.0f - DB::EnemyUnitVar_DefenseBreakNum) * 0.01f, 0.5f, 1.0f);

    RunSnapshot::FitLists();
    DB::List_ArtifactEquip.resize(RunSnapshot::kArtifactEquipSize, 0);
    // Copied entry by entry up to the shorter length, so the live list keeps kArtifactEquipSize
    // entries even if the saved one has a different length.
    for (std::size_t k = 0; k < DB::List_ArtifactEquip.size() && k < DB::List_ArtifactEquip_AutoSave.size(); ++k)
        DB::List_ArtifactEquip[k] = DB::List_ArtifactEquip_AutoSave[k];
    DB::List_ArtifactObtainLimit = DB::List_ArtifactObtainLimit_AutoSave;
    DB::List_ArtifactPossibleGrade_C = DB::List_ArtifactPossibleGrade_C_AutoSave;
    DB::List_ArtifactPossibleGrade_B = DB::List_ArtifactPossibleGrade_B_AutoSave;
    DB::List_ArtifactPossibleGrade_A = DB::List_ArtifactPossibleGrade_A_AutoSave;
    DB::List_ArtifactPossibleGrade_S = DB::List_ArtifactPossibleGrade_S_AutoSave;
    DB::List_AllyAbilityLearn = DB::List_AllyAbilityLearn_AutoSave;
    DB::List_AllyAbilityPossible = DB::List_AllyAbilityPossible_AutoSave;
    DB::List_AllyAbilityCorePossible = DB::List_AllyAbilityCorePossible_AutoSave;
    DB::List_UnitEnemyDistribution = DB::List_UnitEnemyDistribution_AutoSave;
    DB::List_UnitEnemySpecialDistribution = DB::List_UnitEnemySpecialDistribution_AutoSave;
    List_ApplyEnemyAbilityPossible = DB::List_ApplyEnemyAbilityPossible_AutoSave;

    // Comes after the slots and lists, so the abilities start from the restored state.
    if (Script_AbilityManager) Script_AbilityManager->Start_Ability();
    if (Text_Time) Text_Time->setText(TwoDigits(Time_Min) + " : " + TwoDigits(Time_Sec));
    // Rounded down, so the display never shows more than is owned: 1234.9 reads 1234.
    if (Text_Money) Text_Money->setText(std::to_string(static_cast<long long>(std::floor(MoneyNum))));
}
