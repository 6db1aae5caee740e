/*
 * Raises the difficulty of a battle in steps of 30 seconds. A coroutine prepares the enemy state,
 * fresh or resumed from an autosave, starts the spawner routines and then repeats one step until
 * it is stopped. A step raises the enemy level first and works from the new value to set stat
 * growth, spawn delays, reward rates, rosters and rush timing. Stats and rosters are kept in the
 * shared database; the applied distribution lists are working copies, refreshed only outside a
 * rush.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

engine::Routine C_Battle_Manager::EnemyLevelUp() {
    using DB = Z_Database;
    const bool resumed = DB::Game_IsLoadAutoSave;
    if (resumed) {
        // The step method starts this spawner only while EnemyVoidON is 0, so a resumed battle
        // that already holds 1 has to start it here.
        if (EnemyVoidON == 1) StartRoutine("Create_UnitEnemyVoid", Create_UnitEnemyVoid());
        if (DB::Game_AreaID == 2) {
            const float L = static_cast<float>(EnemyLevelNum);
            RushDelayBonus_Min = Clamp(L * 0.3f, 0.0f, 20.0f);
            RushDelayBonus_Max = Clamp(L * 0.3f, 0.0f, 30.0f);
            RushTimeBonus_Max = Clamp(L * 0.1f, 0.0f, 5.0f);
        }
        if (!IsRushON) {
            List_ApplyUnitEnemyDistribution = DB::List_UnitEnemyDistribution;
            List_ApplyUnitEnemySpecialDistribution = DB::List_UnitEnemySpecialDistribution;
        }
    } else {
        DB::ResetEnemyUnitVars();
        // Every battle level adds 1 to the health ratio, but only i = 0, 3, 6 and so on add to
        // attack and speed. A battle level of 7 gives 7 to health and 3 to attack.
        for (int i = 0; i < DB::Game_BattleLevel; ++i) {
            DB::EnemyUnitVar_HpMaxRatioU += 1.0f;
            if (i % 3 == 0) {
                DB::EnemyUnitVar_AttackRatioU += 1.0f;
                DB::EnemyUnitVar_MoveSpeedRatioU = Clamp(DB::EnemyUnitVar_MoveSpeedRatioU + 1.0f, 0.0f, 33.0f);
            }
        }
    }
    EnemySpecialCreateDelay = EnemyLevelNum <= 30 ? 5.0f : 3.0f;
    ArtifactDropRan = 15;
    StartRoutine("Create_UnitEnemy", Create_UnitEnemy());
    StartRoutine("Create_UnitEnemySpecial", Create_UnitEnemySpecial());
    int AutoSaveDelay = 0;
    // From level 0 the first step runs at once. A battle already at level 1 or above waits a full
    // period, so resuming does not grant a level immediately.
    if (EnemyLevelNum >= 1) co_await engine::Wait(30.0f);
    for (;;) {
        EnemyLevelUp_Step(AutoSaveDelay);
        co_await engine::Wait(30.0f);
    }
}

// Adds step copies of id once the level is reached, keeping duplicates. The cap is tested before
// adding and is inclusive: with cap 3 and step 1, a counter at 3 still adds a copy and ends at 4,
// after which calls return 0.
int C_Battle_Manager::AddRosterCopy(int level, int& counter, int cap, int id, std::vector<int>& into, int step) {
    if (EnemyLevelNum >= level && counter <= cap) {
        counter += step;
        for (int k = 0; k < step; ++k) into.push_back(id);
        return 1;
    }
    return 0;
}

void C_Battle_Manager::EnemyLevelUp_Step(int& AutoSaveDelay) {
    using DB = Z_Database;
    // Raised before anything else, because AddRosterCopy reads the member while the rest of the
    // step reads L.
    const int L = ++EnemyLevelNum;
    // Upper bounds are inclusive: level 10 still uses the first list, level 11 the second, and
    // everything above 120 the last.
    const std::vector<float>& g = L <= 10    ? List_ApplyUnitEnemyStatGrowth01
                                  : L <= 20  ? List_ApplyUnitEnemyStatGrowth02
                                  : L <= 30  ? List_ApplyUnitEnemyStatGrowth03
                                  : L <= 50  ? List_ApplyUnitEnemyStatGrowth04
                                  : L <= 70  ? List_ApplyUnitEnemyStatGrowth05
                                  : L <= 100 ? List_ApplyUnitEnemyStatGrowth06
                                  : L <= 120 ? List_ApplyUnitEnemyStatGrowth07
                                             : List_ApplyUnitEnemyStatGrowth08;
    EnemySpecialCreateDelay = L <= 30 ? 5.0f : 3.0f;
    ArtifactDropRan = 15;
    if (g.size() >= 5) {
        DB::EnemyUnitVar_HpMaxRatioU += g[0];
        DB::EnemyUnitVar_AttackRatioU += g[1];
        DB::EnemyUnitVar_HitDamageRatioD += g[2];
        DB::EnemyUnitVar_DefenseBreakNum += g[3];
        DB::EnemyUnitVar_MoveSpeedRatioU = Clamp(DB::EnemyUnitVar_MoveSpeedRatioU + g[4], 0.0f, 150.0f);
    }
    // A break number of 30 gives 0.7; from 50 upwards the ratio stays at 0.5.
    DB::EnemyUnitVar_DefenseBreakRatio = Clamp((100.0f - DB::EnemyUnitVar_DefenseBreakNum) * 0.01f, 0.5f, 1.0f);
    // The delay shrinks by the current decrement before the decrement itself is reduced, so
    // swapping these lines would change the whole curve. Both have floors above zero.
    EnemyCreateDelay = Clamp(EnemyCreateDelay - EnemyCreateDelay_Dec, 0.02f, kNoLimit);
    EnemyCreateDelay_Dec = Clamp(EnemyCreateDelay_Dec - EnemyCreateDelay_DecNum, 0.002f, kNoLimit);
    EnemyVoidCreateDelay_Dec = Clamp(EnemyVoidCreateDelay_Dec + 0.025f, 0.0f, 4.0f);
    Time_EnemyManaObtainRatio = Clamp(Time_EnemyManaObtainRatio + 10.0f, 0.0f, kNoLimit);

    // Exact matches work as one-time cuts because the level rises by exactly one per step. The
    // clamps below keep the rates from going negative.
    switch (L) {
        case 10: Kill_RewardPointInc -= 0.005f, Time_RewardPointInc -= 0.002f; break;
        case 20:
        case 30:
        case 50: Kill_RewardPointInc -= 0.007f, Time_RewardPointInc -= 0.002f; break;
        case 70:
        case 100: Kill_RewardPointInc -= 0.006f, Time_RewardPointInc -= 0.002f; break;
        case 120:
        case 180: Kill_RewardPointInc -= 0.003f, Time_RewardPointInc -= 0.002f; break;
        case 240: Kill_RewardPointInc -= 0.003f, Time_RewardPointInc = 0.0f; break;
        default: break;
    }
    Kill_RewardPointInc = Clamp(Kill_RewardPointInc, 0.0f, kNoLimit);
    Time_RewardPointInc = Clamp(Time_RewardPointInc, 0.0f, kNoLimit);

    auto& regular = DB::List_UnitEnemyDistribution;
    auto& special = DB::List_UnitEnemySpecialDistribution;
    AddRosterCopy(UnitEnemy12LevelNum, UnitEnemy12Num, UnitEnemy12MaxNum, 12, regular);
    AddRosterCopy(UnitEnemy13LevelNum, UnitEnemy13Num, UnitEnemy13MaxNum, 13, regular);
    AddRosterCopy(UnitEnemy14LevelNum, UnitEnemy14Num, UnitEnemy14MaxNum, 14, regular);
    AddRosterCopy(UnitEnemy15LevelNum, UnitEnemy15Num, UnitEnemy15MaxNum, 15, regular);
    AddRosterCopy(UnitEnemy16LevelNum, UnitEnemy16Num, UnitEnemy16MaxNum, 16, regular);
    AddRosterCopy(UnitEnemy17LevelNum, UnitEnemy17Num, UnitEnemy17MaxNum, 17, regular, 2);
    AddRosterCopy(UnitEnemy18LevelNum, UnitEnemy18Num, UnitEnemy18MaxNum, 18, regular);
    // The flag makes this a single start, and it is also what a resumed battle reads to restart
    // the spawner.
    if (L >= UnitEnemy20LevelNum && EnemyVoidON == 0) {
        EnemyVoidON = 1;
        StartRoutine("Create_UnitEnemyVoid", Create_UnitEnemyVoid());
    }
    AddRosterCopy(UnitEnemy21LevelNum, UnitEnemy21Num, UnitEnemy21MaxNum, 21, regular);
    AddRosterCopy(UnitEnemy22LevelNum, UnitEnemy22Num, UnitEnemy22MaxNum, 22, regular);
    AddRosterCopy(UnitEnemy24LevelNum, UnitEnemy24Num, UnitEnemy24MaxNum, 24, regular);
    AddRosterCopy(UnitEnemy23LevelNum, UnitEnemy23Num, UnitEnemy23MaxNum, 23, special);
    AddRosterCopy(UnitEnemy25LevelNum, UnitEnemy25Num, UnitEnemy25MaxNum, 25, special);
    AddRosterCopy(UnitEnemy26LevelNum, UnitEnemy26Num, UnitEnemy26MaxNum, 26, special);

    if (DB::Game_AreaID == 2) {
        const float fl = static_cast<float>(L);
        RushDelayBonus_Min = Clamp(fl * 0.3f, 0.0f, 20.0f);
        RushDelayBonus_Max = Clamp(fl * 0.3f, 0.0f, 30.0f);
        RushTimeBonus_Max = Clamp(fl * 0.1f, 0.0f, 5.0f);
    }
    // During a rush the working lists stay as they are; copies added meanwhile wait in the
    // database lists until a step runs outside the rush.
    if (!IsRushON) {
        List_ApplyUnitEnemyDistribution = regular;
        List_ApplyUnitEnemySpecialDistribution = special;
    }
    // The counter passes 1 on every third step, so a save comes about every 90 seconds. If play is
    // halted or the unit is dead, the counter keeps growing and the first suitable step saves.
    if (AutoSaveDelay > 1 && Battle_IsPlay && C_Battle_AllyUnit::Unit_IsLive) {
        AutoSaveDelay = 0;
        DB::Game_ProgressNum = 0;
        StartAutoSave();
    } else {
        ++AutoSaveDelay;
    }
}
