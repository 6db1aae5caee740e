#include "game/state/DataMigrations.h"

#include "engine/core/Math.h"
#include "game/state/IdFamilies.h"
#include "game/state/RunSnapshot.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DataMigrations {
namespace {

using DB = Z_Database;
using SaveFiles::ProgressFile;

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

int ClampToInt(std::int64_t value) { return static_cast<int>(engine::Clamp(value, kIntMin, kIntMax)); }

// floor of the slot after narrowing to float. Bounded so that the three-term sum stays far from
// the 64-bit limits whatever a damaged snapshot holds.
std::int64_t FloorSlot(double slot) {
    const float narrowed = static_cast<float>(slot);
    if (std::isnan(narrowed)) return 0;
    const double floored = engine::Clamp(std::floor(static_cast<double>(narrowed)), -1e18, 1e18);
    return static_cast<std::int64_t>(floored);
}

int& I(int slot) { return DB::Array_Int_AutoSaveGame[static_cast<std::size_t>(slot)]; }
double F(int slot) { return DB::Array_Float_AutoSaveGame[static_cast<std::size_t>(slot)]; }
int& Flag(int k) { return DB::Array_RestoreValue[static_cast<std::size_t>(k)]; }

void Write(ProgressFile file) { SaveFiles::WriteProgressFile(file); }

// The 24 classes in the numbering of the older format (91 to 114); migration 6 lowers them.
void GrantOldClasses() {
    DB::List_AbilityClassObtain.clear();
    for (int id = kOldClassFirstId; id <= kOldClassLastId; ++id) DB::List_AbilityClassObtain.push_back(id);
    Write(ProgressFile::AbilityClassObtain);
}

void RefundResearch() {
    DB::Game_ResearchLevel = 0;
    DB::Game_ResearchPoint = 0;
    std::int64_t levels = 0;
    for (std::size_t i = 1; i < DB::Array_Research_Level.size(); ++i) {
        levels += DB::Array_Research_Level[i];
        DB::Array_Research_Level[i] = 0;
    }
    const std::int64_t value = levels * 840;
    for (int row = 1; row <= 14; ++row) {
        // A row the table lacks is a price never reached, not a free level.
        const TableRow& prices = TableRowAt(DB::Dictionary_Explain, row);
        if (prices.Has("연구포인트 누적") && value >= prices.Int("연구포인트 누적")) ++DB::Game_ResearchLevel;
    }
    DB::Game_ResearchPoint = DB::Game_ResearchLevel;
    Write(ProgressFile::SingleValue);
    Write(ProgressFile::ResearchCore_Level);
}

// Takes a waiting snapshot out of play; true when its run is still to be paid. The run is booked
// then, and the caller's next write is the points file: a kill before the emptied snapshot and
// the flags land leaves the snapshot waiting, paid, and the next start pays it no more.
bool TakeUnpaidSnapshot() {
    if (I(0) != 1) return false;
    I(0) = 0;
    if (RunSnapshot::IsPaid()) return false;
    DB::Game_PaidRunID = std::max(DB::Game_PaidRunID, RunSnapshot::RunId());
    return true;
}

}  // namespace

std::int64_t SnapshotPoints() { return FloorSlot(F(202)) + FloorSlot(F(204)) + I(203); }

int DifficultyChangePoints() {
    // The old payout was computed in float; the same rounding gives 360, not 359, for 300 x 120.
    const float s = static_cast<float>(SnapshotPoints() + 100);
    const float r = static_cast<float>(static_cast<std::int64_t>(I(3)) + 100);
    const float product = s * r;
    const float scaled = product * 0.01f;
    if (std::isnan(scaled)) return 0;
    return static_cast<int>(engine::Clamp(std::floor(static_cast<double>(scaled)), static_cast<double>(kIntMin),
                                          static_cast<double>(kIntMax)));
}

void AddPoints(std::int64_t points) {
    DB::Game_Point = ClampToInt(static_cast<std::int64_t>(DB::Game_Point) + engine::Clamp(points, kIntMin, kIntMax));
}

void RepairExperiments() {
    const int id = DB::Game_ApplyExperimentID;
    if (id < 2 || id >= static_cast<int>(DB::Array_ExperimentON.size())) return;
    if (DB::Array_ExperimentON[static_cast<std::size_t>(id)]) return;
    DB::Array_ExperimentON.fill(false);
    for (std::size_t i = 1; i <= 4; ++i) DB::Array_ExperimentON[i] = true;
    Write(ProgressFile::ExperimentON);
}

void RunBeforeSnapshot() {
    if (Flag(1) == 0 && DB::List_AbilityClassObtain.size() >= 2) GrantOldClasses();
    if (Flag(2) == 0) RefundResearch();
    if (Flag(3) == 0) {
        DB::Array_AreaBestScoreNum[3] = 0;
        Write(ProgressFile::AreaBestScoreNum);
    }
}

UpdateNotice RunAfterSnapshot() {
    UpdateNotice notice;

    if (Flag(4) == 0) {
        if (TakeUnpaidSnapshot()) AddPoints(SnapshotPoints());
        DB::Array_AreaBestScoreNum[5] = 0;
        for (int j : {5, 6, 7, 45, 46, 47, 48}) DB::Array_JournalProgress[static_cast<std::size_t>(j)] = 0;
        Write(ProgressFile::SingleValue);
        Write(ProgressFile::AreaBestScoreNum);
        Write(ProgressFile::JournalProgress);
        SaveFiles::WriteAutoSaveFiles();
    }

    if (Flag(5) == 0) {
        for (int n = 1; n <= 4; ++n) {
            const TableRow& row = TableRowAt(DB::Dictionary_Explain, n);
            if (!row.Has("일지 조건 값B")) continue;  // no condition given opens no journal
            const std::int64_t needed = static_cast<std::int64_t>(60) * row.Int("일지 조건 값B");
            if (DB::Array_AreaBestScoreNum[static_cast<std::size_t>(n)] >= needed) {
                DB::Array_JournalProgress[static_cast<std::size_t>(n)] = 1;
            }
        }
        Write(ProgressFile::JournalProgress);
    }

    if (Flag(6) == 0) {
        for (int& id : DB::List_AbilityClassObtain)
            if (id > 90) id -= 50;
        Write(ProgressFile::AbilityClassObtain);
        DB::List_Book_CoreAbility.clear();
        Write(ProgressFile::Book_CoreAbility);
        for (int& id : DB::List_Book_Artifact)
            if (id > 150) id -= 50;
        Write(ProgressFile::Book_Artifact);
        if (TakeUnpaidSnapshot()) {
            notice.points = ClampToInt(SnapshotPoints() + 100);
            AddPoints(notice.points);
            notice.choice = 6;
        }
        Write(ProgressFile::SingleValue);
        SaveFiles::WriteAutoSaveFiles();
    }

    if (Flag(7) <= 1) {
        if (Flag(1) != 0) notice.choice = 7;
        if (TakeUnpaidSnapshot()) {
            notice.points = DifficultyChangePoints();
            AddPoints(notice.points);
        }
        for (std::size_t n = 1; n <= 8; ++n) {
            int& best = DB::Array_AreaBestScoreNum[n];
            best = DB::Array_JournalProgress[40 + n] != 0 ? kFinalJournalBestTime : engine::Clamp(best, 0, kBestTimeCap[n]);
        }
        Write(ProgressFile::SingleValue);
        Write(ProgressFile::AreaBestScoreNum);
        SaveFiles::WriteAutoSaveFiles();
    }

    for (int k = 1; k <= 6; ++k) Flag(k) = 1;
    Flag(7) = 2;
    Write(ProgressFile::RestoreValue);
    return notice;
}

}  // namespace DataMigrations
