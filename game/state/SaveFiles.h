#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The progress files, the marker file and the autosave files in the persistent data directory:
// their names, their compact JSON forms and the rules that read them back into Z_Database.
//
// Every write replaces its file atomically (temporary file, flush, rename), so a crash never
// leaves half a save. A file that cannot be deciphered or is not a JSON array of the file's form
// is read as absent: its fields keep their values and its bytes are moved aside as
// "<name>.corrupt" at once, before any later save can replace them. A progress file then reads
// the last good copy its last save left (LastGoodName), so one damaged file costs only what
// changed since the save before.
namespace SaveFiles {

// The eleven progress files, in the order a full save writes them.
enum class ProgressFile {
    SingleValue,
    GlobalValue,
    AreaBestScoreNum,
    AbilityClassObtain,
    AbilityClassPractice,
    Book_CoreAbility,
    Book_Artifact,
    ResearchCore_Level,
    ExperimentON,
    JournalProgress,
    RestoreValue,
};
inline constexpr int kProgressFileCount = 11;

inline constexpr std::array<std::string_view, kProgressFileCount> kProgressFileNames = {
    "/List_SingleValue.json",        "/List_GlobalValue.json",      "/Array_AreaBestScoreNum.json",
    "/List_AbilityClassObtain.json", "/Array_AbilityClassPractice.json", "/List_Book_CoreAbility.json",
    "/List_Book_Artifact.json",      "/Array_ResearchCore_Level.json",   "/Array_ExperimentON.json",
    "/Array_JournalProgress.json",   "/Array_RestoreValue.json",
};

inline constexpr std::string_view kMarkerFileName = "/List_FirstValue.json";

// The fourteen autosave files in table order (the writer writes the int file last). File 7 holds
// List_ArtifactEquip_AutoSave although its name says "Obtain".
inline constexpr int kAutoSaveFileCount = 14;
inline constexpr std::array<std::string_view, kAutoSaveFileCount> kAutoSaveFileNames = {
    "/Array_Int_AutoSaveGame.json",
    "/Array_Float_AutoSaveGame.json",
    "/List_ArtifactPossibleGrade_C_AutoSave.json",
    "/List_ArtifactPossibleGrade_B_AutoSave.json",
    "/List_ArtifactPossibleGrade_A_AutoSave.json",
    "/List_ArtifactPossibleGrade_S_AutoSave.json",
    "/List_ArtifactObtain_AutoSave.json",
    "/List_ArtifactObtainLimit_AutoSave.json",
    "/List_AllyAbilityLearn_AutoSave.json",
    "/List_AllyAbilityPossible_AutoSave.json",
    "/List_AllyAbilityCorePossible_AutoSave.json",
    "/List_UnitEnemyDistribution_AutoSave.json",
    "/List_UnitEnemySpecialDistribution_AutoSave.json",
    "/List_ApplyEnemyAbilityPossible_AutoSave.json",
};

// The snapshot list that autosave file `index` (2 to 13) holds, or null for another index.
std::vector<int>* AutoSaveList(int index);

// Writes skip files whose bytes would not change. The first write that fails is reported on the
// log (the standard error), naming the data folder; later ones are not. This starts the report over.
void ResetWriteFailureReport();

// While one lives (they nest), progress and marker writes go to the file worker
// (engine::FileWriteQueue) and return at once as done: their bytes are those of the call, every
// later direct write or setting aside waits for them and a read of one of their files for its
// write, so the disk ends as the same writes made directly would leave it and a read finds what
// it would have found. A failed one is reported as a direct write's failure, by
// FinishDeferredWrites.
class DeferredWrites {
public:
    DeferredWrites();
    ~DeferredWrites();
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;
};
// Waits until the deferred writes have landed and reports a failed one. Direct writes call it
// first, and so does a read of a file with a write still queued.
void FinishDeferredWrites();

// Removes what killed saves left in the data folder (their temporary files).
void RemoveStaleTemporaries();

// A save file larger than this is damaged: the largest any version writes is a few kilobytes.
inline constexpr std::size_t kMaxSaveFileBytes = 1u << 20;
// Lists read back hold at most this many ids: every class once in either numbering, and the
// codex as far as the cloud copy carries it.
inline constexpr std::size_t kClassListCap = 48;
inline constexpr std::size_t kBookCoreAbilityCap = 100;
inline constexpr std::size_t kBookArtifactCap = 150;

// The persistent data directory followed directly by the file name.
std::string PathOf(std::string_view fileName);

enum class ReadOutcome { Missing, Read, Damaged };

// Compact JSON of a progress file from the current fields, before enciphering.
std::string ProgressJson(ProgressFile file);
// Every progress file replaced by a save leaves the generation it replaced as its last good copy,
// "<name>.last-good", which a read falls back on when the file is damaged or missing.
inline constexpr std::string_view kLastGoodSuffix = ".last-good";
std::string LastGoodName(std::string_view fileName);

// Enciphers and writes one progress file; false leaves the old file in place.
bool WriteProgressFile(ProgressFile file);

// Writes the eleven progress files from the current fields as one change, for a load that swaps
// the whole progress: each changed file is staged beside its own ("<name>.staged"), a mark file
// listing them lands once all are on the disk, and only then are they renamed into place. A kill
// before the mark leaves every old file; one after it leaves a set that the next start finishes
// (FinishInterruptedProgressReplace). False when the staging failed: nothing was replaced.
inline constexpr std::string_view kStagedSuffix = ".staged";
inline constexpr std::string_view kReplaceMarkName = "/Progress_Replace.mark";
bool WriteProgressFilesAsOne();
// Run before the progress files are read: with the mark, the staged copies still waiting replace
// their files; without it they are dropped. Then the mark goes.
void FinishInterruptedProgressReplace();
// Reads one progress file into its fields by the rules of the load, with the value checks:
// area 1 to 8 (else 1), language 0 to 2 (else 0), applied experiment within Array_ExperimentON
// (else 1), joystick location and size 1 to 3 (else 2 and 3), joystick mode 0 or 1 (else 0);
// points, science, research and journal counters at least 0; class ids 41 to 64 or their older
// numbers 91 to 114, codex ids above 0, each list without repeats and within its cap.
// The migration flag file is special: missing, its flags read 0 (every migration is due);
// damaged, they read as all done, since only a flag file that never existed means old data.
ReadOutcome ReadProgressFile(ProgressFile file);

// The plain marker file: a JSON array of the built-in marker (SaveSettings::FormatMarker),
// written unenciphered.
bool WriteMarkerFile();

// Compact JSON of autosave file `index` (0 to 13) from the snapshot fields.
std::string AutoSaveJson(int index);
// Writes the fourteen autosave files from the snapshot fields; changes nothing in memory.
void WriteAutoSaveFiles();
// The int array (0), the double array (1) or one of the twelve lists (2 to 13, appended to
// their list with no count limit; the obtain-limit list is replaced by the file's).
ReadOutcome ReadAutoSaveFile(int index);

}  // namespace SaveFiles
