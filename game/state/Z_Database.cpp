/*
 * Puts the shared run state back to its start and rebuilds the ability, trait and artifact pools
 * from the ability table. Awake picks the path: the process start goes to FirstStart, which sets
 * Game_IsStart, and later wakes reset the run and then load the progress. The pools are read from
 * Dictionary_Ability, so the tables must be loaded before a reset. The two stat resets stand apart
 * and touch only the unit variables.
 */
#include "game/state/Z_Database.h"

#include "engine/core/Math.h"
#include "game/state/AbilityOfferBoard.h"
#include "game/state/IdFamilies.h"
#include "game/state/AllyUnitBoard.h"
#include "game/state/StateSeams.h"

#include <algorithm>

namespace {

// The ability table's rows 0, 4 and 8 carry the sizes of the three id families.
constexpr int kAbilityFamilyRow = 0;
constexpr int kArtifactFamilyRow = 4;
constexpr int kTraitFamilyRow = 8;
constexpr int kArtifactObtainLimitSize = 501;

// The last id of a family of `count` ids from `first`, never past the table: a short or damaged
// table gives fewer ids rather than a loop over rows that are not there.
int LastFamilyId(const Table& table, int first, int count) {
    // With 10 rows, first 1 and count 50, lastRow is 9 and the result is min(9, 0 + 10) = 9. The
    // inner min keeps a huge count from overflowing the sum. A count of 0 or less gives first - 1,
    // so the caller's loop does not run.
    int lastRow = static_cast<int>(table.size()) - 1;
    if (count <= 0) return first - 1;
    return std::min(lastRow, first - 1 + std::min(count, lastRow + 1));
}

}  // namespace

void Z_Database::Awake() {
    // The first wake of the process belongs to the start-up loader; every later one enters the menu.
    if (Game_IsStart)
        ResetInformation();
    else
        FirstStart();
}

int Z_Database::AbilityMaxLevel(const TableRow& row) { return engine::Clamp(row.Int("최대레벨"), 0, kMaxAbilityLevel); }

void Z_Database::ResetInformation() {
    ResetRunInformation();
    // Comes after the reset, which would otherwise overwrite whatever the load puts into the same
    // state. Without a camera or a registered loader the run keeps its start values.
    if (Obj_MainCamera && StateSeams::LoadProgress) StateSeams::LoadProgress(Obj_MainCamera);
}

void Z_Database::ResetRunInformation() {
    Game_IsLoadAutoSave = false;
    Game_KillMonsterNum = 0;
    Game_ApplyExperimentID = 1;
    AllyUnitGlobal_Level = 1;
    Game_ProgressNum = 0;
    AllyUnitGlobal_ManaStock = 0.0f;
    AllyUnitGlobal_ManaCost = 120.0f;
    AllyUnitGlobal_ManaObtainLimitRatio = 0.004f;
    // Derived from the two lines above, so it must follow them: 120 * 0.004 = 0.48.
    AllyUnitGlobal_ManaObtainLimit = AllyUnitGlobal_ManaCost * AllyUnitGlobal_ManaObtainLimitRatio;
    AllyUnitGlobal_StartAbilityNum = 0.0f;
    ApplyStartAbilityNum = 0.0f;

    AbilityOfferBoard::AbilityRetrunNum = 0;
    AllyUnitBoard::ShieldFirstON = 0;
    AbilityOfferBoard::Armageddon_LevelON = 0;

    // Only entry 1 is set, matching Game_ApplyExperimentID; the other entries keep their values
    // through a reset.
    Array_ExperimentON[1] = true;
    Game_BattleLevel = 0;
    Game_SciencePointCost = 200;
    Game_JournalLevel = 0;
    Game_ADStack = 0;
    Array_MagicDPS.fill(0.0f);

    AbilityOfferBoard::AbilityChID = 0;
    AbilityOfferBoard::AbilityChLevel = 0;
    AbilityOfferBoard::AbilityChSelectID = 0;
    AbilityFix1ID = 0;
    AbilityFix2ID = 0;
    AbilityFix3ID = 0;
    ApplyAbilityNum = 3;
    IsAbilityRune = false;
    IsAbilityLevelUp = false;

    List_AbilityClassObtain = {41};

    List_AllyAbilityLearn.clear();
    List_AllyAbilityPossible.clear();
    List_AllyAbilityCorePossible.clear();
    List_EnemyAbilityPossible.clear();
    ArtifactType = 0;
    AbilityActiveNum = 0;

    const Table& ability = Dictionary_Ability;
    int lastAbility = LastFamilyId(ability, 1, TableRowAt(ability, kAbilityFamilyRow).Int("기술 개수"));
    for (int id = 1; id <= lastAbility; ++id) {
        const TableRow& row = TableRowAt(ability, id);
        // Only abilities with a required level of 0 enter the starting pool.
        if (row.Int("요구레벨") != 0) continue;
        int levels = AbilityMaxLevel(row);
        // One entry per level: an ability with 5 levels is listed five times.
        for (int l = 0; l < levels; ++l) List_AllyAbilityPossible.push_back(id);
    }
    // Spell 1 is every class's opening spell, learned at battle start: one level fewer to offer.
    auto first = std::find(List_AllyAbilityPossible.begin(), List_AllyAbilityPossible.end(), 1);
    // Removes a single entry, so 5 levels of spell 1 leave 4. The test matters because erasing
    // end() is undefined when the spell is not in the pool.
    if (first != List_AllyAbilityPossible.end()) List_AllyAbilityPossible.erase(first);

    List_UnitAbilityCh.clear();
    int lastTrait =
        LastFamilyId(ability, kFirstTraitId, TableRowAt(ability, kTraitFamilyRow).Int("기술 개수"));
    for (int id = kFirstTraitId; id <= lastTrait; ++id) {
        // The pool holds the id named in the trait's row, not the trait's own id.
        List_UnitAbilityCh.push_back(TableRowAt(ability, id).Int("파생기술ID"));
    }

    for (int k = 1; k <= 29; ++k) {
        Array_TextLanguage_AbilityStatus[static_cast<std::size_t>(k)] = TableRowAt(Dictionary_Name, k).Text("마법 능력치");
    }

    List_ArtifactEquip.assign(20, 0);

    List_ArtifactPossibleGrade_C.clear();
    List_ArtifactPossibleGrade_B.clear();
    List_ArtifactPossibleGrade_A.clear();
    List_ArtifactPossibleGrade_S.clear();
    List_ArtifactObtainLimit.assign(kArtifactObtainLimitSize, 0);
    // Copied after the fill, so both lists start with the same size and all zeros.
    List_ArtifactObtainLimit_Reset = List_ArtifactObtainLimit;
    int lastArtifact =
        LastFamilyId(ability, kFirstArtifactId, TableRowAt(ability, kArtifactFamilyRow).Int("기술 개수"));
    for (int id = kFirstArtifactId; id <= lastArtifact; ++id) {
        // The required level serves as the grade here: 1, 2 and 3 go to C, B and A. An artifact
        // with any other value joins no pool, and the S list stays empty after this reset.
        switch (TableRowAt(ability, id).Int("요구레벨")) {
            case 1: List_ArtifactPossibleGrade_C.push_back(id); break;
            case 2: List_ArtifactPossibleGrade_B.push_back(id); break;
            case 3: List_ArtifactPossibleGrade_A.push_back(id); break;
            default: break;
        }
    }

    List_UnitEnemyDistribution.clear();
    List_UnitEnemySpecialDistribution.assign(12, 0);
}

void Z_Database::ResetAllyUnitVars() {
// The variable list is expanded with one assignment per entry. This version ignores `resets`, so
// every listed variable goes back to its start value.
#define EF_RESET_ALLY(name, rebuildStart, resets) name = rebuildStart;
    EF_ALLY_UNIT_VARS(EF_RESET_ALLY)
#undef EF_RESET_ALLY
    AllyUnitGlobal_StartAbilityNum = 0.0f;
}

void Z_Database::ResetEnemyUnitVars() {
// Here `resets` counts: an entry with false keeps its current value.
#define EF_RESET_ENEMY(name, rebuildStart, resets) \
    if (resets) name = rebuildStart;
    EF_ENEMY_UNIT_VARS(EF_RESET_ENEMY)
#undef EF_RESET_ENEMY
}
