#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cloud snapshot: the whole lasting progress (the content of the eleven progress files) as
// one text of 620 fields joined by "/". The reader is a pure function of the text: it fills a
// staging copy and never touches the live state, so a damaged or hostile text can at most be
// refused.
namespace CloudSnapshot {

inline constexpr int kFieldCount = 620;
// The older form, without the block of data-migration flags.
inline constexpr int kLegacyFieldCount = 610;

// Block sizes of the lists: elements past a block are not written.
inline constexpr int kClassObtainBlock = 60;
inline constexpr int kBookCoreAbilityBlock = 100;
inline constexpr int kBookArtifactBlock = 150;

// Every saved field of Z_Database, by its own name.
struct Progress {
    float Game_SurvivalTime = 0.0f;
    int Game_SciencePoint = 0;
    int Game_ADStack = 0;
    int Game_JournalLevel = 0;
    int Game_Point = 0;
    bool Game_IsSaveData = false;
    bool Game_IsSound = false;
    bool Game_IsIntro = false;
    int Game_JoyStickLocation = 0;
    int Game_JoyStickFix = 0;
    int Game_JoyStickSize = 0;
    int Game_ApplyExperimentID = 0;
    int Game_ResearchPoint = 0;
    int Game_ResearchLevel = 0;
    int Game_AreaID = 0;
    int Game_SystemLanguage = 0;
    std::array<int, 30> Array_AreaBestScoreNum{};
    std::vector<int> List_AbilityClassObtain;
    std::array<int, 60> Array_AbilityClassPractice{};
    std::vector<int> List_Book_CoreAbility;
    std::vector<int> List_Book_Artifact;
    std::array<int, 50> Array_Research_Level{};
    std::array<bool, 50> Array_ExperimentON{};
    std::array<int, 80> Array_JournalProgress{};
    std::array<int, 10> Array_RestoreValue{};

    bool operator==(const Progress&) const = default;
};

enum class Fault {
    None,
    // Fewer than 2 fields: the text is not a snapshot at all.
    TooFewFields,
    // Neither 620 fields nor the 610 of the older form.
    WrongFieldCount,
    // A field that is not a number (or bool) of its form, or an integer outside 32 bits.
    BadNumber,
    // A number of the right form outside what the game can hold (an id, a level, a count).
    OutOfRange,
    // Unspent research points and node levels do not add up to the research levels bought.
    ResearchBalance,
};

struct ReadResult {
    Fault fault = Fault::None;
    // The first field that failed, or -1.
    int field = -1;
    // Set exactly when fault is None.
    std::optional<Progress> progress;
};

// The live saved fields of Z_Database.
Progress Capture();
// Puts a staging copy into the live fields.
void Apply(const Progress& progress);

// The snapshot text of `progress`: always 620 fields and 619 separators. Floats use "." and at
// most 7 significant digits, whatever the locale; a value exactly halfway between two 7-digit
// texts takes the one farther from zero, as the snapshots of the game's first devices do.
std::string Write(const Progress& progress);

// Splits at every "/" (keeping empty fields), parses every field that is read, range-checks it
// and checks the research balance. An integer is an optional sign and decimal digits (leading
// zeros allowed), a bool "True" or "False" in any letter case, each with blanks (spaces, tabs,
// line ends) around it allowed: so " +0500\t" reads as 500, while "5 00", "0x10" and "" are
// refused. The reserved fields are never read, whatever they hold. Lists come back without -1 and
// without repeats (first occurrence kept). A float may use "," as its decimal separator (a
// snapshot from a device that writes so).
ReadResult Read(std::string_view text);

// The saved game's description: "Saved game at " and the local date and time as a device of
// that language writes a general date and time (its short date, a blank, its long time).
std::string Description(const std::tm& local, bool korean);

}  // namespace CloudSnapshot
