#include "game/state/SaveFiles.h"

#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/InvariantNumber.h"
#include "engine/io/JsonArray.h"
#include "engine/io/Log.h"
#include "game/state/IdFamilies.h"
#include "game/state/SaveSettings.h"
#include "game/state/SavedArtifactLists.h"
#include "game/state/Z_AESCrypto.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace SaveFiles {
namespace {

using DB = Z_Database;

struct LoadedText {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string text;
};

ReadOutcome SetAside(std::string_view fileName) {
    FinishDeferredWrites();  // it changes the disk, as a direct write does
    engine::KeepCorruptAside(PathOf(fileName));
    return ReadOutcome::Damaged;
}

int deferDepth = 0;
// The queued writes by ticket, with the file each one replaces.
std::vector<std::pair<std::size_t, std::string>> queuedWrites;

void FinishDeferredWritesOf(std::string_view fileName) {
    if (std::any_of(queuedWrites.begin(), queuedWrites.end(), [fileName](const auto& w) { return w.second == fileName; }))
        FinishDeferredWrites();
}

// A text without "[" cannot be a plain JSON array, so it is deciphered whatever the marker in
// memory says: a lost or foreign marker file must not turn readable progress into "no items".
LoadedText LoadText(std::string_view fileName) {
    // A read waits only for its own file's queued write (and then reports every landed one).
    FinishDeferredWritesOf(fileName);
    const std::string path = PathOf(fileName);
    if (!engine::IsRegularFile(path)) return {};
    engine::FileRead read = engine::ReadRegularFile(path, kMaxSaveFileBytes);
    if (read.status != engine::ReadStatus::Read) return {SetAside(fileName), {}};
    std::optional<std::string> text = std::move(read.bytes);
    if (text->find('[') == std::string::npos) {
        std::optional<std::string> plain = Z_AESCrypto::AESDecrypt128(*text);
        if (!plain || plain->find('[') == std::string::npos) return {SetAside(fileName), {}};
        text = std::move(plain);
    }
    return {ReadOutcome::Read, std::move(*text)};
}

bool writeFailureReported = false;

// A save that cannot be written is said once per process, naming the folder; the game plays on
// with its progress in memory.
bool Written(bool ok, std::string_view fileName) {
    if (ok || writeFailureReported) return ok;
    const int why = errno;
    writeFailureReported = true;
    std::string line = "endless-field: progress cannot be saved in ";
    line += engine::Device::PersistentDataPath();
    line += " (";
    line += fileName.substr(fileName.empty() ? 0 : 1);
    line += ": ";
    line += why != 0 ? std::strerror(why) : "write failed";
    line += "); the game goes on without saving";
    engine::Log::Write(line);
    return ok;
}

// `previous`, when not empty, is the file name that keeps the generation being replaced.
bool WriteBytes(std::string_view fileName, std::string bytes, std::string_view previous = {}) {
    const std::string previousPath = previous.empty() ? std::string() : PathOf(previous);
    if (deferDepth > 0) {
        queuedWrites.emplace_back(engine::FileWriteQueue::Queue(PathOf(fileName), std::move(bytes), previousPath),
                                  std::string(fileName));
        return true;
    }
    FinishDeferredWrites();
    errno = 0;
    return Written(engine::WriteFileIfChanged(PathOf(fileName), bytes, previousPath), fileName);
}

// The cipher is deterministic, so unchanged progress gives unchanged bytes and costs no write.
bool WriteEnciphered(std::string_view fileName, const std::string& json, std::string_view previous = {}) {
    std::optional<std::string> cipher = Z_AESCrypto::AESEncrypt128(json);
    if (!cipher) return false;
    return WriteBytes(fileName, std::move(*cipher), previous);
}

template <std::size_t N, typename T>
void FillArray(std::array<T, N>& array, const std::vector<T>& items) {
    array.fill(T{});
    std::copy_n(items.begin(), std::min(items.size(), N), array.begin());
}

// std::vector<bool> is not a vector of T for FillArray's purpose.
template <std::size_t N>
void FillBoolArray(std::array<bool, N>& array, const std::vector<bool>& items) {
    array.fill(false);
    for (std::size_t i = 0; i < std::min(items.size(), N); ++i) array[i] = items[i];
}

int InRangeOr(int value, int lo, int hi, int fallback) { return value >= lo && value <= hi ? value : fallback; }

// Duplicates go (first occurrence kept, order kept), and so do ids `keep` refuses; at most `cap`
// ids stay.
template <typename Keep>
void CleanList(std::vector<int>& list, std::size_t cap, Keep keep) {
    std::vector<int> kept;
    std::set<int> seen;
    for (int id : list) {
        if (kept.size() >= cap) break;
        if (!keep(id) || !seen.insert(id).second) continue;
        kept.push_back(id);
    }
    list = std::move(kept);
}

// The codex keeps no empty (0, -1) or negative ids, and no more than the cloud copy carries.
void CleanBook(std::vector<int>& book, std::size_t cap) {
    CleanList(book, cap, [](int id) { return id > 0; });
}

// Class ids 41 to 64, or 91 to 114 in the numbering the renumbering migration lowers.
bool IsClassId(int id) {
    return (id >= kClassFirstId && id <= kOwnedClassLastId) || (id >= kOldClassFirstId && id <= kOldClassLastId);
}

int NotNegative(int value) { return std::max(value, 0); }

// Flags 1 to 6 are 0 (due) or 1 (done); flag 7 is 0 or 1 (due) or 2 (done).
bool FlagsInRange(const std::vector<int>& items) {
    if (items.size() < 8) return false;
    for (std::size_t k = 1; k <= 7; ++k) {
        if (items[k] < 0 || items[k] > (k == 7 ? 2 : 1)) return false;
    }
    return true;
}

ReadOutcome ReadSingleValue(std::string_view name, const std::string& text) {
    auto items = engine::ReadJsonStrings(text);
    if (!items) return SetAside(name);
    std::array<std::optional<int>, 9> ints{};
    std::optional<float> survival;
    for (std::size_t k = 0; k < std::min<std::size_t>(items->size(), 9); ++k) {
        const std::string& item = (*items)[k];
        // Items 2 and 3 were reserved entries before they booked runs and classes: what cannot
        // be read there books nothing.
        if (k == 2 || k == 3) {
            ints[k] = engine::ParseInt(item);
            continue;
        }
        if (k == 0) {
            survival = engine::ParseFloat(item);
            if (!survival) return SetAside(name);
        } else {
            ints[k] = engine::ParseInt(item);
            if (!ints[k]) return SetAside(name);
        }
    }
    // Counters never go below zero; a damaged negative one would be spent as debt.
    if (survival) DB::Game_SurvivalTime = std::isfinite(*survival) ? std::max(*survival, 0.0f) : 0.0f;
    if (ints[1]) DB::Game_SciencePoint = NotNegative(*ints[1]);
    if (ints[2]) DB::Game_PaidRunID = NotNegative(*ints[2]);
    DB::Game_PaidClassCount = ints[3] ? NotNegative(*ints[3]) : 0;
    if (ints[4]) DB::Game_JournalLevel = NotNegative(*ints[4]);
    if (ints[5]) DB::Game_Point = NotNegative(*ints[5]);
    if (ints[6]) DB::Game_ResearchPoint = NotNegative(*ints[6]);
    if (ints[7]) DB::Game_ResearchLevel = NotNegative(*ints[7]);
    if (ints[8]) DB::Game_AreaID = InRangeOr(*ints[8], 1, 8, 1);
    return ReadOutcome::Read;
}

ReadOutcome ReadGlobalValue(std::string_view name, const std::string& text) {
    auto items = engine::ReadJsonStrings(text);
    if (!items) return SetAside(name);
    std::array<std::optional<bool>, 3> bools{};
    std::array<std::optional<int>, 11> ints{};
    for (std::size_t k = 0; k < std::min<std::size_t>(items->size(), 11); ++k) {
        if (k == 3 || k == 4 || k == 8) continue;  // reserved entries
        const std::string& item = (*items)[k];
        if (k <= 2) {
            bools[k] = engine::ParseBool(item);
            if (!bools[k]) return SetAside(name);
        } else {
            ints[k] = engine::ParseInt(item);
            if (!ints[k]) return SetAside(name);
        }
    }
    if (bools[0]) DB::Game_IsSaveData = *bools[0];
    if (bools[1]) DB::Game_IsSound = *bools[1];
    if (bools[2]) DB::Game_IsIntro = *bools[2];
    if (ints[5]) DB::Game_JoyStickLocation = InRangeOr(*ints[5], 1, 3, 2);
    if (ints[6]) DB::Game_JoyStickFix = InRangeOr(*ints[6], 0, 1, 0);
    if (ints[7]) DB::Game_JoyStickSize = InRangeOr(*ints[7], 1, 3, 3);
    if (ints[9]) {
        DB::Game_ApplyExperimentID =
            InRangeOr(*ints[9], 0, static_cast<int>(DB::Array_ExperimentON.size()) - 1, 1);
    }
    if (ints[10]) DB::Game_SystemLanguage = InRangeOr(*ints[10], 0, 2, 0);
    return ReadOutcome::Read;
}

template <typename Apply>
ReadOutcome ReadInts(std::string_view name, const std::string& text, Apply apply) {
    auto items = engine::ReadJsonInts(text);
    if (!items) return SetAside(name);
    apply(*items);
    return ReadOutcome::Read;
}

}  // namespace

std::vector<int>* AutoSaveList(int index) {
    switch (index) {
        case 2: return &DB::List_ArtifactPossibleGrade_C_AutoSave;
        case 3: return &DB::List_ArtifactPossibleGrade_B_AutoSave;
        case 4: return &DB::List_ArtifactPossibleGrade_A_AutoSave;
        case 5: return &DB::List_ArtifactPossibleGrade_S_AutoSave;
        case 6: return &DB::List_ArtifactEquip_AutoSave;
        case 7: return &DB::List_ArtifactObtainLimit_AutoSave;
        case 8: return &DB::List_AllyAbilityLearn_AutoSave;
        case 9: return &DB::List_AllyAbilityPossible_AutoSave;
        case 10: return &DB::List_AllyAbilityCorePossible_AutoSave;
        case 11: return &DB::List_UnitEnemyDistribution_AutoSave;
        case 12: return &DB::List_UnitEnemySpecialDistribution_AutoSave;
        case 13: return &DB::List_ApplyEnemyAbilityPossible_AutoSave;
        default: return nullptr;
    }
}

void ResetWriteFailureReport() { writeFailureReported = false; }

void RemoveStaleTemporaries() { engine::RemoveStaleTemporaries(engine::Device::PersistentDataPath()); }

DeferredWrites::DeferredWrites() { ++deferDepth; }

DeferredWrites::~DeferredWrites() { --deferDepth; }

void FinishDeferredWrites() {
    if (queuedWrites.empty()) return;
    for (const engine::FileWriteQueue::Result& r : engine::FileWriteQueue::Finish()) {
        for (const auto& [ticket, fileName] : queuedWrites) {
            if (ticket != r.ticket) continue;
            errno = r.error;
            Written(r.ok, fileName);
        }
    }
    queuedWrites.clear();
}

std::string PathOf(std::string_view fileName) {
    std::string path = engine::Device::PersistentDataPath();
    path += fileName;
    return path;
}

std::string ProgressJson(ProgressFile file) {
    switch (file) {
        case ProgressFile::SingleValue: {
            const std::array<std::string, 9> items = {
                engine::FormatGeneral(DB::Game_SurvivalTime, 7),
                engine::FormatInt(DB::Game_SciencePoint),
                engine::FormatInt(DB::Game_PaidRunID),
                engine::FormatInt(static_cast<int>(DB::List_AbilityClassObtain.size())),
                engine::FormatInt(DB::Game_JournalLevel),
                engine::FormatInt(DB::Game_Point),
                engine::FormatInt(DB::Game_ResearchPoint),
                engine::FormatInt(DB::Game_ResearchLevel),
                engine::FormatInt(DB::Game_AreaID),
            };
            return engine::WriteJsonStrings(items);
        }
        case ProgressFile::GlobalValue: {
            const std::array<std::string, 11> items = {
                engine::FormatBool(DB::Game_IsSaveData),
                engine::FormatBool(DB::Game_IsSound),
                engine::FormatBool(DB::Game_IsIntro),
                "False",
                "False",
                engine::FormatInt(DB::Game_JoyStickLocation),
                engine::FormatInt(DB::Game_JoyStickFix),
                engine::FormatInt(DB::Game_JoyStickSize),
                "False",
                engine::FormatInt(DB::Game_ApplyExperimentID),
                engine::FormatInt(DB::Game_SystemLanguage),
            };
            return engine::WriteJsonStrings(items);
        }
        case ProgressFile::AreaBestScoreNum: return engine::WriteJsonInts(DB::Array_AreaBestScoreNum);
        case ProgressFile::AbilityClassObtain: return engine::WriteJsonInts(DB::List_AbilityClassObtain);
        case ProgressFile::AbilityClassPractice: return engine::WriteJsonInts(DB::Array_AbilityClassPractice);
        case ProgressFile::Book_CoreAbility: return engine::WriteJsonInts(DB::List_Book_CoreAbility);
        case ProgressFile::Book_Artifact: return engine::WriteJsonInts(DB::List_Book_Artifact);
        case ProgressFile::ResearchCore_Level: return engine::WriteJsonInts(DB::Array_Research_Level);
        case ProgressFile::ExperimentON: return engine::WriteJsonBools(DB::Array_ExperimentON);
        case ProgressFile::JournalProgress: {
            // Item 0 is no journal's: it carries the points a journal's save comes to.
            std::array<int, 80> items = DB::Array_JournalProgress;
            items[0] = DB::Game_JournalPointsDue;
            return engine::WriteJsonInts(items);
        }
        case ProgressFile::RestoreValue: return engine::WriteJsonInts(DB::Array_RestoreValue);
    }
    return "[]";
}

std::string LastGoodName(std::string_view fileName) { return std::string(fileName) + std::string(kLastGoodSuffix); }

bool WriteProgressFile(ProgressFile file) {
    const std::string_view name = kProgressFileNames[static_cast<std::size_t>(file)];
    return WriteEnciphered(name, ProgressJson(file), LastGoodName(name));
}

namespace {

// One progress file read from `name`, the file itself or its last good copy.
ReadOutcome ReadProgressFrom(ProgressFile file, std::string_view name) {
    LoadedText loaded = LoadText(name);
    ReadOutcome outcome = loaded.outcome;
    const std::string& text = loaded.text;
    if (outcome == ReadOutcome::Read) {
        switch (file) {
            case ProgressFile::SingleValue: outcome = ReadSingleValue(name, text); break;
            case ProgressFile::GlobalValue: outcome = ReadGlobalValue(name, text); break;
            case ProgressFile::AreaBestScoreNum:
                outcome = ReadInts(name, text, [](const auto& v) { FillArray(DB::Array_AreaBestScoreNum, v); });
                break;
            case ProgressFile::AbilityClassObtain:
                outcome = ReadInts(name, text, [](const auto& v) {
                    DB::List_AbilityClassObtain = v;
                    CleanList(DB::List_AbilityClassObtain, kClassListCap, IsClassId);
                });
                break;
            case ProgressFile::AbilityClassPractice:
                outcome = ReadInts(name, text, [](const auto& v) { FillArray(DB::Array_AbilityClassPractice, v); });
                break;
            case ProgressFile::Book_CoreAbility:
                outcome = ReadInts(name, text, [](const auto& v) { DB::List_Book_CoreAbility = v; });
                break;
            case ProgressFile::Book_Artifact:
                outcome = ReadInts(name, text, [](const auto& v) { DB::List_Book_Artifact = v; });
                break;
            case ProgressFile::ResearchCore_Level:
                outcome = ReadInts(name, text, [](const auto& v) {
                    FillArray(DB::Array_Research_Level, v);
                    for (int& level : DB::Array_Research_Level) level = NotNegative(level);
                });
                break;
            case ProgressFile::ExperimentON: {
                auto items = engine::ReadJsonBools(text);
                if (items) {
                    FillBoolArray(DB::Array_ExperimentON, *items);
                } else {
                    outcome = SetAside(name);
                }
                break;
            }
            case ProgressFile::JournalProgress:
                outcome = ReadInts(name, text, [](const auto& v) {
                    FillArray(DB::Array_JournalProgress, v);
                    for (int& progress : DB::Array_JournalProgress) progress = NotNegative(progress);
                    DB::Game_JournalPointsDue = DB::Array_JournalProgress[0];
                    DB::Array_JournalProgress[0] = 0;
                });
                break;
            case ProgressFile::RestoreValue: {
                // Only the flags 1 to 7 are read. A file without all of them, or with a flag no
                // version wrote, is damaged: read as due, they would re-run every migration over
                // current progress.
                auto items = engine::ReadJsonInts(text);
                if (!items || !FlagsInRange(*items)) {
                    outcome = SetAside(name);
                    break;
                }
                for (std::size_t k = 1; k <= 7; ++k) DB::Array_RestoreValue[k] = (*items)[k];
                break;
            }
        }
    }
    return outcome;
}

}  // namespace

ReadOutcome ReadProgressFile(ProgressFile file) {
    const std::string_view name = kProgressFileNames[static_cast<std::size_t>(file)];
    ReadOutcome outcome = ReadProgressFrom(file, name);
    // A damaged file is already kept aside; the generation before it is what the save replaced,
    // whole. A missing file with a last good copy was kept aside by an earlier start that read
    // the copy and was ended before it saved again.
    if (outcome != ReadOutcome::Read) {
        const ReadOutcome copy = ReadProgressFrom(file, LastGoodName(name));
        // A copy exists only where a save replaced a file, so a missing file beside it is no
        // sign of old data.
        if (copy == ReadOutcome::Read || (copy == ReadOutcome::Damaged && outcome == ReadOutcome::Missing)) outcome = copy;
    }
    if (file == ProgressFile::Book_CoreAbility) CleanBook(DB::List_Book_CoreAbility, kBookCoreAbilityCap);
    if (file == ProgressFile::Book_Artifact) CleanBook(DB::List_Book_Artifact, kBookArtifactCap);
    if (file == ProgressFile::RestoreValue && outcome != ReadOutcome::Read) {
        for (std::size_t k = 1; k <= 6; ++k) DB::Array_RestoreValue[k] = outcome == ReadOutcome::Damaged ? 1 : 0;
        DB::Array_RestoreValue[7] = outcome == ReadOutcome::Damaged ? 2 : 0;
    }
    return outcome;
}

namespace {

std::string StagedName(std::string_view fileName) { return std::string(fileName) + std::string(kStagedSuffix); }

// Something a file can be renamed over: nothing at all, or a regular file.
bool Replaceable(std::string_view fileName) { return !engine::IsNonRegularEntry(PathOf(fileName)); }

// Removes a file of ours; anything else standing there is left alone.
void RemoveFile(std::string_view fileName) {
    std::error_code ec;
    if (engine::IsRegularFile(PathOf(fileName))) std::filesystem::remove(PathOf(fileName), ec);
}

// The staged copies named in the mark replace their files (each keeping the one it replaces as its
// last good copy); true when none is left waiting.
bool ReplaceStaged(const std::vector<std::string>& names) {
    bool all = true;
    for (const std::string& name : names) {
        if (std::find(kProgressFileNames.begin(), kProgressFileNames.end(), name) == kProgressFileNames.end()) continue;
        if (!engine::IsRegularFile(PathOf(StagedName(name)))) continue;
        errno = 0;
        all = Written(engine::ReplaceFile(PathOf(StagedName(name)), PathOf(name), PathOf(LastGoodName(name))), name) && all;
    }
    return all;
}

}  // namespace

bool WriteProgressFilesAsOne() {
    FinishDeferredWrites();
    for (std::string_view name : kProgressFileNames) RemoveFile(StagedName(name));
    std::vector<std::string> staged;
    bool ok = true;
    for (int i = 0; i < kProgressFileCount && ok; ++i) {
        const std::string_view name = kProgressFileNames[static_cast<std::size_t>(i)];
        std::optional<std::string> cipher = Z_AESCrypto::AESEncrypt128(ProgressJson(static_cast<ProgressFile>(i)));
        ok = cipher.has_value() && Replaceable(name);
        if (!ok) break;
        engine::FileRead current = engine::ReadRegularFile(PathOf(name), cipher->size());
        if (current.status == engine::ReadStatus::Read && current.bytes == *cipher) continue;
        errno = 0;
        ok = Written(engine::WriteFileAtomic(PathOf(StagedName(name)), *cipher), name);
        staged.emplace_back(name);
    }
    // The mark lands only after every staged copy is on the disk: from then on the set is whole
    // and a start finishes it.
    if (ok && !staged.empty()) {
        errno = 0;
        ok = Written(engine::WriteFileAtomic(PathOf(kReplaceMarkName), engine::WriteJsonStrings(staged)), kReplaceMarkName);
    }
    if (!ok) {
        for (const std::string& name : staged) RemoveFile(StagedName(name));
        return false;
    }
    if (ReplaceStaged(staged)) RemoveFile(kReplaceMarkName);
    return true;
}

void FinishInterruptedProgressReplace() {
    FinishDeferredWrites();
    if (engine::IsRegularFile(PathOf(kReplaceMarkName))) {
        const std::optional<std::string> mark = engine::ReadWholeFile(PathOf(kReplaceMarkName));
        const std::optional<std::vector<std::string>> names = mark ? engine::ReadJsonStrings(*mark) : std::nullopt;
        // A mark that cannot be read is no mark: it lands whole or not at all, so this is damage
        // from outside, and the old files, all still in place, are the safe side.
        if (names && !ReplaceStaged(*names)) return;
    }
    for (std::string_view name : kProgressFileNames) {
        RemoveFile(StagedName(name));
        // The backups of an earlier way of loading from the cloud, which nothing reads.
        RemoveFile(std::string(name) + ".before-cloud-load");
    }
    RemoveFile(kReplaceMarkName);
}

bool WriteMarkerFile() {
    const std::array<std::string, 1> items = {SaveSettings::FormatMarker};
    errno = 0;
    return WriteBytes(kMarkerFileName, engine::WriteJsonStrings(items));
}

std::string AutoSaveJson(int index) {
    if (index == 0) return engine::WriteJsonInts(DB::Array_Int_AutoSaveGame);
    if (index == 1) return engine::WriteJsonDoubles(DB::Array_Float_AutoSaveGame);
    if (const std::vector<int>* list = AutoSaveList(index)) return engine::WriteJsonInts(*list);
    return "[]";
}

void WriteAutoSaveFiles() {
    // The int file, whose item 0 says whether a snapshot waits, goes last: a process killed part
    // way leaves the old int file, so the menu never pairs a new mark with lists of another time.
    if (deferDepth > 0) {
        // Queued, they land one after another in this order anyway.
        for (int i = 1; i < kAutoSaveFileCount; ++i) WriteEnciphered(kAutoSaveFileNames[static_cast<std::size_t>(i)], AutoSaveJson(i));
    } else {
        // Written directly, the others are each on the disk before the int file is written, as one
        // after another; side by side, their syncs share the disk's flushes (one after another they
        // held a battle frame for 30 to 750 ms on a busy disk).
        FinishDeferredWrites();
        constexpr std::size_t kOthers = kAutoSaveFileCount - 1;
        std::array<std::optional<std::string>, kOthers> bytes;
        for (std::size_t k = 0; k < kOthers; ++k) bytes[k] = Z_AESCrypto::AESEncrypt128(AutoSaveJson(static_cast<int>(k + 1)));
        std::array<bool, kOthers> ok{};
        std::array<int, kOthers> error{};
        {
            std::array<std::thread, kOthers> writers;
            for (std::size_t k = 0; k < kOthers; ++k) {
                if (!bytes[k]) continue;
                writers[k] = std::thread([&, k] {
                    errno = 0;
                    ok[k] = engine::WriteFileIfChanged(PathOf(kAutoSaveFileNames[k + 1]), *bytes[k]);
                    error[k] = ok[k] ? 0 : errno;
                });
            }
            for (std::thread& w : writers)
                if (w.joinable()) w.join();
        }
        for (std::size_t k = 0; k < kOthers; ++k) {
            if (!bytes[k]) continue;
            errno = error[k];
            Written(ok[k], kAutoSaveFileNames[k + 1]);
        }
    }
    WriteEnciphered(kAutoSaveFileNames[0], AutoSaveJson(0));
}

ReadOutcome ReadAutoSaveFile(int index) {
    if (index < 0 || index >= kAutoSaveFileCount) return ReadOutcome::Missing;
    const std::string_view name = kAutoSaveFileNames[static_cast<std::size_t>(index)];
    LoadedText loaded = LoadText(name);
    if (loaded.outcome != ReadOutcome::Read) return loaded.outcome;
    if (index == 1) {
        auto items = engine::ReadJsonDoubles(loaded.text);
        if (!items) return SetAside(name);
        FillArray(DB::Array_Float_AutoSaveGame, *items);
        return ReadOutcome::Read;
    }
    if (index == 0) {
        return ReadInts(name, loaded.text, [](const auto& v) { FillArray(DB::Array_Int_AutoSaveGame, v); });
    }
    std::vector<int>* list = AutoSaveList(index);
    // The obtain-limit file holds the run's whole list, which replaces the blank one in memory.
    if (list == &DB::List_ArtifactObtainLimit_AutoSave) {
        return ReadInts(name, loaded.text, [list](const auto& v) {
            *list = v;
            CleanSavedArtifactObtainLimit(*list);
        });
    }
    return ReadInts(name, loaded.text, [list](const auto& v) {
        list->insert(list->end(), v.begin(), v.end());
        if (list == &DB::List_ArtifactEquip_AutoSave) CleanSavedArtifactEquip(*list);
    });
}

}  // namespace SaveFiles
