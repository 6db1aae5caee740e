/*
 * Saves and loads progress through real files in the fixture's data folder and checks both
 * directions: what a save writes, and what a load accepts, corrects or refuses. The usual path
 * fills the static Z_Database fields, saves them, changes files or fields and then loads and
 * compares. A load leaves the progress fields of a missing or damaged file as they are. So a test
 * resets the fields before the load where a value must be shown to come from disk, and keeps a
 * telling value in memory where that value has to survive.
 */
#include "game/state/SaveFiles.h"

#include "engine/io/JsonArray.h"
#include "engine/runtime/SceneManager.h"
#include "game/services/CloudSnapshot.h"
#include "support/KillAtDiskCall.h"
#include "tests/game/state/SaveFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using SaveFiles::kProgressFileNames;
using SaveFiles::ProgressFile;

// A file's text as read back, less what a write derives from another file: the single values'
// item 3 books the class list's length, which follows the class file, not this one.
std::string OwnPart(ProgressFile file, std::string json) {
    if (file != ProgressFile::SingleValue) return json;
    auto items = engine::ReadJsonStrings(json);
    // Text that does not parse, or has fewer than four items, goes back unchanged, so a broken
    // file still shows up as a difference.
    if (!items || items->size() < 4) return json;
    (*items)[3] = "#";
    // The comma-joined text is no JSON and need not be: it is only compared with another result of
    // this function.
    std::string out;
    for (const std::string& item : *items) out += item + ",";
    return out;
}

// Supplies a known state and a change on top of it, so that two generations of a save can be told
// apart in each file.
class ProgressFilesTest : public SaveFixture {
protected:
    // Distinct values in every saved field.
    static void FillProgress() {
        DB::Game_SurvivalTime = 754.0f;
        DB::Game_SciencePoint = 12;
        DB::Game_JournalLevel = 2;
        DB::Game_Point = 1200;
        DB::Game_ResearchPoint = 7;
        DB::Game_ResearchLevel = 9;
        DB::Game_AreaID = 6;
        DB::Game_IsSound = false;
        DB::Game_IsIntro = true;
        DB::Game_JoyStickLocation = 3;
        DB::Game_JoyStickFix = 1;
        DB::Game_JoyStickSize = 1;
        DB::Game_ApplyExperimentID = 3;
        DB::Game_SystemLanguage = 1;
        // Area i gets 100 x i + 3, so 103 to 803; the test of the written files spells these
        // numbers out.
        for (int i = 1; i <= 8; ++i) DB::Array_AreaBestScoreNum[i] = 100 * i + 3;
        DB::Array_AbilityClassPractice[0] = 100;
        DB::Array_AbilityClassPractice[59] = 42;
        DB::Array_Research_Level[1] = 2;
        DB::Array_Research_Level[24] = 1;
        // Experiment 3 is the applied one and has to be owned. Otherwise the repair during a load
        // would rewrite this array to ids 1 to 4 and lose 49.
        DB::Array_ExperimentON[3] = true;
        DB::Array_ExperimentON[49] = true;
        DB::Array_JournalProgress[1] = 1;
        DB::Array_JournalProgress[79] = 5000;
        // The ids are not in rising order, so a round trip also shows that the order is kept.
        DB::List_AbilityClassObtain = {41, 57, 42};
        DB::List_Book_CoreAbility = {3, 1, 20};
        DB::List_Book_Artifact = {101, 140};
    }

    // A change in every progress file but the flag file, over FillProgress's values.
    static void ChangeEveryFile() {
        DB::Game_Point += 1;
        DB::Game_IsSound = !DB::Game_IsSound;
        DB::Array_AreaBestScoreNum[1] += 1;
        // 43, 21 and 141 are not in the lists yet; a repeated id would be dropped on reading and
        // the change would be lost.
        DB::List_AbilityClassObtain.push_back(43);
        DB::Array_AbilityClassPractice[0] += 1;
        DB::List_Book_CoreAbility.push_back(21);
        DB::List_Book_Artifact.push_back(141);
        DB::Array_Research_Level[1] += 1;
        DB::Array_ExperimentON[4] = true;
        DB::Array_JournalProgress[1] += 1;
    }
};

TEST_F(ProgressFilesTest, EveryProgressFileRoundTripsThroughSaveAndLoad) {
    FillProgress();
    saves->SaveLocalData(0);
    EXPECT_TRUE(DB::Game_IsSaveData);
    for (std::string_view name : kProgressFileNames) EXPECT_TRUE(Exists(name)) << name;

    // Copies, because the fields are static and the reset and the load below overwrite them.
    const auto best = DB::Array_AreaBestScoreNum;
    const auto practice = DB::Array_AbilityClassPractice;
    const auto research = DB::Array_Research_Level;
    const auto experiments = DB::Array_ExperimentON;
    const auto journal = DB::Array_JournalProgress;
    const auto flags = DB::Array_RestoreValue;
    ResetSavedFields();
    // The flags and the marker are emptied by hand as well, so both must come back through the
    // load.
    DB::Array_RestoreValue = {};
    DB::Game_IsPassword.clear();

    saves->LoadLocalData();

    EXPECT_EQ(DB::Game_SurvivalTime, 754.0f);
    EXPECT_EQ(DB::Game_SciencePoint, 12);
    EXPECT_EQ(DB::Game_JournalLevel, 2);
    EXPECT_EQ(DB::Game_Point, 1200);
    EXPECT_EQ(DB::Game_ResearchPoint, 7);
    EXPECT_EQ(DB::Game_ResearchLevel, 9);
    EXPECT_EQ(DB::Game_AreaID, 6);
    EXPECT_TRUE(DB::Game_IsSaveData);
    EXPECT_FALSE(DB::Game_IsSound);
    EXPECT_TRUE(DB::Game_IsIntro);
    EXPECT_EQ(DB::Game_JoyStickLocation, 3);
    EXPECT_EQ(DB::Game_JoyStickFix, 1);
    EXPECT_EQ(DB::Game_JoyStickSize, 1);
    EXPECT_EQ(DB::Game_ApplyExperimentID, 3);
    EXPECT_EQ(DB::Game_SystemLanguage, 1);
    EXPECT_EQ(DB::Array_AreaBestScoreNum, best);
    EXPECT_EQ(DB::Array_AbilityClassPractice, practice);
    EXPECT_EQ(DB::Array_Research_Level, research);
    EXPECT_EQ(DB::Array_ExperimentON, experiments);
    EXPECT_EQ(DB::Array_JournalProgress, journal);
    EXPECT_EQ(DB::Array_RestoreValue, flags);
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 57, 42}));
    EXPECT_EQ(DB::List_Book_CoreAbility, (std::vector<int>{3, 1, 20}));
    EXPECT_EQ(DB::List_Book_Artifact, (std::vector<int>{101, 140}));
    EXPECT_EQ(DB::Game_IsPassword, SaveSettings::FormatMarker);
    EXPECT_FALSE(DB::Game_IsAutoSave);
}

TEST_F(ProgressFilesTest, FilesHoldCompactJsonUnderTheCipherAndTheMarkerInPlain) {
    FillProgress();
    // A time with a fraction, to show that it is written as 61.5 and not cut to a whole number.
    DB::Game_SurvivalTime = 61.5f;
    saves->SaveLocalData(0);

    // Items 2 and 3 book the paid run and the classes the science points have paid for.
    EXPECT_EQ(ReadDeciphered("/List_SingleValue.json"),
              R"(["61.5","12","0",")" + std::to_string(DB::List_AbilityClassObtain.size()) + R"(","2","1200","7","9","6"])");
    // Truth values in this text list are written as True and False, while the experiment array
    // below holds JSON's own lower-case words.
    EXPECT_EQ(ReadDeciphered("/List_GlobalValue.json"),
              R"(["True","False","True","False","False","3","1","1","False","3","1"])");
    EXPECT_EQ(ReadDeciphered("/List_AbilityClassObtain.json"), "[41,57,42]");
    EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");
    const std::string experiments = ReadDeciphered("/Array_ExperimentON.json");
    // Item 3 comes from FillProgress; item 1 is true without it.
    EXPECT_EQ(experiments.rfind("[false,true,false,true,false,", 0), 0u) << experiments;
    const std::string best = ReadDeciphered("/Array_AreaBestScoreNum.json");
    std::string expectedBest = "[0,103,203,303,403,503,603,703,803";
    // Items 9 to 29 are written as 0: the file holds all 30 items of the array, not just those in
    // use.
    for (int i = 9; i < 30; ++i) expectedBest += ",0";
    EXPECT_EQ(best, expectedBest + "]");
    // Enciphered files are Base64 without line breaks; the marker file alone is plain.
    EXPECT_EQ(ReadRaw("/List_GlobalValue.json").find_first_of("[\n"), std::string::npos);
    EXPECT_EQ(ReadRaw("/List_FirstValue.json"), R"(["QBRNTLE"])");
}

// The marker and the pass-phrase are taken at the time of the save. After the change the marker
// file holds the new text, and the flag file can be deciphered with the new phrase.
TEST_F(ProgressFilesTest, MarkerAndPassphraseComeFromTheSettings) {
    SaveSettings::FormatMarker = "ZXCVBNM";
    ASSERT_TRUE(Z_AESCrypto::SetPassword("abcdefghijklmnop0123456789abcd"));
    saves->SaveLocalData(0);
    EXPECT_EQ(ReadRaw("/List_FirstValue.json"), R"(["ZXCVBNM"])");
    EXPECT_EQ(DB::Game_IsPassword, "ZXCVBNM");
    EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");
}

// A damaged file is read as absent: its fields keep the values they had, and its bytes are
// moved aside before the next save writes a fresh file.
TEST_F(ProgressFilesTest, DamagedFilesLeaveProgressIntactAndAreKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Enciphers under a second pass-phrase and then sets the default again, which gives a
    // well-formed cipher text that the load cannot open.
    const std::string otherCipher = [] {
        Z_AESCrypto::SetPassword("zyxwvutsrqponmlkjihgfedcba0123");
        std::string c = *Z_AESCrypto::AESEncrypt128("[1,2,3]");
        Z_AESCrypto::SetPassword(Z_AESCrypto::kDefaultPassword);
        return c;
    }();
    // The cases fail at different steps: there is nothing to read, the text is not Base64, the
    // bytes do not decipher, the JSON breaks off, or it parses but has the wrong shape or item
    // type. The one cut short begins with "[" and so is read as plain JSON.
    const Case cases[] = {
        {"empty", ""},
        {"not Base64", "@@@ this is not a save @@@"},
        {"Base64 of no cipher", "QUJDREVGR0g="},
        {"another pass-phrase", otherCipher},
        {"cut short", "[1,2,"},
        {"an object", *Z_AESCrypto::AESEncrypt128(R"({"a":[1]})")},
        {"items of another type", *Z_AESCrypto::AESEncrypt128(R"(["41","42"])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSavedFields();
        ClearDataFolder();
        DB::Game_Point = 500;
        DB::Game_AreaID = 4;
        DB::List_AbilityClassObtain = {41, 43};
        DB::Array_AreaBestScoreNum[2] = 77;
        DB::Array_ExperimentON[2] = true;
        // This is the only save since the folder was cleared, so no last good copy exists that the
        // load could fall back on. What is left is the state in memory.
        saves->SaveLocalData(0);
        DB::Game_Point = 501;  // as if changed since, unsaved
        WriteRaw("/List_AbilityClassObtain.json", c.bytes);
        WriteRaw("/Array_AreaBestScoreNum.json", c.bytes);
        WriteRaw("/Array_ExperimentON.json", c.bytes);
        // The text lists reject number items and other non-texts alike.
        const std::string singleBytes = std::string(c.what) == "items of another type"
                                            ? *Z_AESCrypto::AESEncrypt128(R"([1,2,3,4,5,6,7,8,9])")
                                            : c.bytes;
        WriteRaw("/List_SingleValue.json", singleBytes);

        saves->LoadLocalData();

        EXPECT_EQ(DB::Game_Point, 501);
        EXPECT_EQ(DB::Game_AreaID, 4);
        EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 43}));
        EXPECT_EQ(DB::Array_AreaBestScoreNum[2], 77);
        EXPECT_TRUE(DB::Array_ExperimentON[2]);
        for (const char* name : {"/List_AbilityClassObtain.json", "/Array_AreaBestScoreNum.json",
                                 "/Array_ExperimentON.json"}) {
            // The damaged file has been moved, not copied, and the load does not write a new one
            // in its place.
            EXPECT_FALSE(Exists(name)) << name;
            EXPECT_EQ(ReadRaw(Corrupt(name)), c.bytes) << name;
        }
        EXPECT_EQ(ReadRaw(Corrupt("/List_SingleValue.json")), singleBytes);

        // The next save writes the values that survived under the usual name and leaves the bytes
        // set aside as they are.
        saves->SaveLocalData(0);
        EXPECT_EQ(ReadDeciphered("/List_AbilityClassObtain.json"), "[41,43]");
        EXPECT_EQ(ReadRaw(Corrupt("/List_AbilityClassObtain.json")), c.bytes);
    }
}

// One damaged (or, after a start that read the copy and was killed before it saved, missing)
// progress file costs only what changed since the save before: the generation its last save
// replaced is read in its place, and the damaged bytes are still kept aside.
TEST_F(ProgressFilesTest, ADamagedOrMissingFileReadsTheGenerationItsLastSaveReplaced) {
    // Every progress file but the flag file, whose damaged reading (all done) is what a due flag
    // set by the copy could only match.
    const ProgressFile files[] = {ProgressFile::SingleValue,        ProgressFile::GlobalValue,     ProgressFile::AreaBestScoreNum,
                                  ProgressFile::AbilityClassObtain, ProgressFile::AbilityClassPractice,
                                  ProgressFile::Book_CoreAbility,   ProgressFile::Book_Artifact,   ProgressFile::ResearchCore_Level,
                                  ProgressFile::ExperimentON,       ProgressFile::JournalProgress};
    const std::string damage = "@@@ not a save @@@";
    for (const ProgressFile file : files) {
        for (const bool missing : {false, true}) {
            const std::string_view name = kProgressFileNames[static_cast<std::size_t>(file)];
            SCOPED_TRACE(std::string(name) + (missing ? ", missing" : ", damaged"));
            ResetSavedFields();
            ClearDataFolder();
            FillProgress();
            saves->SaveLocalData(0);
            // The state of the first save, which the second save replaces and the load must later
            // bring back.
            const std::string saved = SaveFiles::ProgressJson(file);
            // Later progress, in every file, saved over it.
            ChangeEveryFile();
            // The second save turns the files of the first one into the last good copies.
            saves->SaveLocalData(0);
            // If this file's text were the same, the second save would not write it and there
            // would be no copy to read.
            ASSERT_NE(SaveFiles::ProgressJson(file), saved);
            // The queued writes have to land first; a late one would put a sound file over the
            // damage or bring the removed file back.
            SaveFiles::FinishDeferredWrites();
            if (missing) {
                std::filesystem::remove(PathOf(name));
            } else {
                WriteRaw(name, damage);
            }

            ResetSavedFields();
            saves->LoadLocalData();
            EXPECT_EQ(OwnPart(file, SaveFiles::ProgressJson(file)), OwnPart(file, saved));
            if (!missing) EXPECT_EQ(ReadRaw(Corrupt(name)), damage);
            // The next save writes the file again from what was read.
            saves->SaveLocalData(0);
            EXPECT_EQ(OwnPart(file, ReadDeciphered(name)), OwnPart(file, saved));
        }
    }
}

// The copy is the generation before, on a file of its own: one damaged file never spoils it.
TEST_F(ProgressFilesTest, TheLastGoodCopyIsTheGenerationBeforeAndUnchangedSavesKeepIt) {
    DB::Game_Point = 10;
    saves->SaveLocalData(0);
    // The first save replaces nothing, so there is no copy yet.
    EXPECT_FALSE(Exists(SaveFiles::LastGoodName("/List_SingleValue.json")));
    const std::string first = ReadRaw("/List_SingleValue.json");
    DB::Game_Point = 20;
    saves->SaveLocalData(0);
    const std::string second = ReadRaw("/List_SingleValue.json");
    EXPECT_EQ(ReadRaw(SaveFiles::LastGoodName("/List_SingleValue.json")), first);
    // Saving 20 a second time writes nothing, and the copy still holds 10. If it moved on here,
    // file and copy would both hold 20 and the older generation would be gone.
    saves->SaveLocalData(0);
    EXPECT_EQ(ReadRaw(SaveFiles::LastGoodName("/List_SingleValue.json")), first);
    // A real change moves the copy on by one generation: the file now holds 30 and the copy 20.
    DB::Game_Point = 30;
    saves->SaveLocalData(0);
    EXPECT_EQ(ReadRaw(SaveFiles::LastGoodName("/List_SingleValue.json")), second);

    // Both damaged: the start values stay, and both are kept aside.
    WriteRaw("/List_SingleValue.json", "x");
    // The copy gets other bytes than the file, so the two set-aside files can be told apart.
    WriteRaw(SaveFiles::LastGoodName("/List_SingleValue.json"), "y");
    DB::Game_Point = 5;
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_Point, 5);
    EXPECT_EQ(ReadRaw(Corrupt("/List_SingleValue.json")), "x");
    EXPECT_EQ(ReadRaw(Corrupt(SaveFiles::LastGoodName("/List_SingleValue.json"))), "y");
}

// A save killed at any disk call leaves every progress file and every last good copy whole: the
// next start reads each file without setting anything aside, and each holds the old save or the
// new one.
TEST_F(ProgressFilesTest, ASaveKilledAtAnyDiskCallLeavesEveryFileAndCopyWhole) {
    if (!kCanKillAtDiskCalls) GTEST_SKIP() << "the disk calls are known only on x86-64";
    FillProgress();
    saves->SaveLocalData(0);
    DB::Game_Point += 10;
    DB::Array_JournalProgress[1] += 1;
    // The second save gives the two changed files, the single values and the journal, a last good
    // copy, while the unchanged ones have none. The killed save therefore meets both situations.
    saves->SaveLocalData(0);
    SaveFiles::FinishDeferredWrites();
    std::array<std::string, SaveFiles::kProgressFileCount> before{}, after{};
    // Taken while memory and disk agree, so these are the old contents a killed save may leave
    // behind.
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) before[static_cast<std::size_t>(i)] = SaveFiles::ProgressJson(static_cast<ProgressFile>(i));
    // A copy of the folder as it is before the killed save; each round starts from it.
    TempFolder kept;
    std::filesystem::copy(data.path(), kept.path(), std::filesystem::copy_options::recursive);

    // The save after: a change in every file.
    ChangeEveryFile();
    // ChangeEveryFile leaves the flag file out. Changing its last item makes the save write that
    // file too.
    DB::Array_RestoreValue[9] = 1;
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) after[static_cast<std::size_t>(i)] = SaveFiles::ProgressJson(static_cast<ProgressFile>(i));
    // The state to be saved, with all changes in it. It is put back at the end of a round, so the
    // next run saves the same thing.
    const CloudSnapshot::Progress saving = CloudSnapshot::Capture();
    // k is the disk call at which the save is killed. It grows by one per round until a run
    // finishes before it gets to call k, which means that every call has had its turn.
    int k = 1;
    for (;; ++k) {
        // Without the old folder, a run would find files that the run before had already renewed,
        // would skip them and make fewer disk calls.
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
        std::filesystem::copy(kept.path(), data.path(), std::filesystem::copy_options::recursive);
        const KilledRun run = RunKilledAtDiskCall(k, [this] { saves->SaveLocalData(0); });
        if (run == KilledRun::Untraceable) GTEST_SKIP() << "no process may trace its child here";
        ASSERT_NE(run, KilledRun::Failed) << k;
        // A killed write can leave its temporary file behind; these are cleared away before the
        // files are read.
        SaveFiles::RemoveStaleTemporaries();
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
            const auto file = static_cast<ProgressFile>(i);
            const std::string_view name = kProgressFileNames[static_cast<std::size_t>(i)];
            // Read is the one outcome accepted: a half-written file would be damaged, and one lost
            // between two steps would be missing.
            ASSERT_EQ(SaveFiles::ReadProgressFile(file), SaveFiles::ReadOutcome::Read) << name << ", killed at disk call " << k;
            const std::string read = OwnPart(file, SaveFiles::ProgressJson(file));
            // The flag file reads only its flags, so its reserved item shows the state in memory.
            if (file != ProgressFile::RestoreValue)
                EXPECT_TRUE(read == OwnPart(file, before[static_cast<std::size_t>(i)]) ||
                            read == OwnPart(file, after[static_cast<std::size_t>(i)]))
                    << name << ", killed at disk call " << k;
            // A file that has not been saved over has no copy, so a missing one is fine. One that
            // exists must decipher to the start of a JSON array.
            if (Exists(SaveFiles::LastGoodName(name)))
                EXPECT_EQ(ReadDeciphered(SaveFiles::LastGoodName(name)).substr(0, 1), "[") << name << ", killed at disk call " << k;
        }
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path() << ", killed at disk call " << k;
        CloudSnapshot::Apply(saving);  // the reads changed the fields
        // Comes after the checks, so the result of the completed save is compared as well.
        if (run == KilledRun::Finished) break;
        // A bound for the loop, in case the save never reports that it finished.
        ASSERT_LT(k, 500);
    }
    // The last run was not killed, hence one less than k.
    RecordProperty("kill points", k - 1);
}

TEST_F(ProgressFilesTest, DamagedTextListItemSpoilsTheWholeFile) {
    DB::Game_Point = 900;
    DB::Game_ResearchPoint = 4;
    // Item 6, the research points, is no number. Item 5 before it is a sound 50, and still
    // Game_Point stays at 900: the whole list has to be readable before any field is set.
    WriteEnciphered("/List_SingleValue.json", R"(["10","1","0","0","0","50","x7","0","2"])");
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_Point, 900);
    EXPECT_EQ(DB::Game_ResearchPoint, 4);
    EXPECT_TRUE(Exists(Corrupt("/List_SingleValue.json")));
}

// The marker in memory comes from the marker file at start-up. One from another build, or none
// at all, must not cost progress: a text without "[" is deciphered whatever the marker says.
TEST_F(ProgressFilesTest, ForeignOrLostMarkerNeverCostsProgress) {
    DB::List_AbilityClassObtain = {41, 44, 50};
    DB::Game_Point = 321;
    saves->SaveLocalData(0);
    ResetSavedFields();
    DB::Game_Point = 5;

    // In this first half only the marker is foreign, on disk and in memory; the progress files are
    // still enciphered with the current pass-phrase and must be read.
    WriteRaw("/List_FirstValue.json", R"(["ZZZZZZZ"])");
    DB::Game_IsPassword = "ZZZZZZZ";
    saves->LoadLocalData();
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 44, 50}));
    EXPECT_EQ(DB::Game_Point, 321);
    // The load has put the marker of the settings back in place of the foreign one.
    EXPECT_EQ(ReadRaw("/List_FirstValue.json"), R"(["QBRNTLE"])");

    // Files of a build with another marker and pass-phrase cannot be read: progress stays as it
    // is and their bytes are kept.
    ResetSavedFields();
    DB::Game_Point = 77;
    DB::List_AbilityClassObtain = {41, 42};
    ASSERT_TRUE(Z_AESCrypto::SetPassword("zyxwvutsrqponmlkjihgfedcba0123"));
    // 99999 points and a lone class 41 differ from what is in memory, so it would show if either
    // file were taken.
    const std::string foreign = *Z_AESCrypto::AESEncrypt128(R"(["0","0","0","0","0","99999","0","0","1"])");
    const std::string foreignClasses = *Z_AESCrypto::AESEncrypt128("[41]");
    Z_AESCrypto::SetPassword(Z_AESCrypto::kDefaultPassword);
    WriteRaw("/List_SingleValue.json", foreign);
    WriteRaw("/List_AbilityClassObtain.json", foreignClasses);
    WriteRaw("/List_FirstValue.json", R"(["ZZZZZZZ"])");
    DB::Game_IsPassword = "ZZZZZZZ";
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_Point, 77);
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 42}));
    EXPECT_EQ(ReadRaw(Corrupt("/List_SingleValue.json")), foreign);
    EXPECT_EQ(ReadRaw(Corrupt("/List_AbilityClassObtain.json")), foreignClasses);
}

TEST_F(ProgressFilesTest, PlainFilesOfOlderVersionsAreReadUnchanged) {
    WriteRaw("/List_SingleValue.json", R"(["120","3","0","0","1","640","2","5","3"])");
    // Truth words are accepted in other spellings than a save uses, such as "true" and "FALSE".
    WriteRaw("/List_GlobalValue.json", R"(["true","FALSE","True","False","False","1","1","2","False","2","2"])");
    // The second 5, the 0 and the -1 are dropped on reading, which leaves 5 and 7.
    WriteRaw("/List_Book_Artifact.json", "[5,5,0,-1,7]");
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_SurvivalTime, 120.0f);
    EXPECT_EQ(DB::Game_Point, 640);
    EXPECT_EQ(DB::Game_AreaID, 3);
    EXPECT_TRUE(DB::Game_IsSaveData);
    EXPECT_FALSE(DB::Game_IsSound);
    EXPECT_EQ(DB::Game_JoyStickSize, 2);
    EXPECT_EQ(DB::Game_ApplyExperimentID, 2);
    EXPECT_EQ(DB::List_Book_Artifact, (std::vector<int>{5, 7}));
    EXPECT_FALSE(Exists(Corrupt("/List_SingleValue.json")));
}

// The items that were reserved book the paid run and the classes; text that is no number there
// books nothing and costs the file nothing.
TEST_F(ProgressFilesTest, AnUnreadableBookingCostsTheFileNothing) {
    // Items 2 and 3 hold words here. The same kind of text in item 6 spoils the whole file, as the
    // test of the damaged list item shows.
    WriteEnciphered("/List_SingleValue.json", R"(["0","3","run","ads","1","640","0","0","3"])");
    saves->LoadLocalData();
    EXPECT_EQ(DB::Game_PaidRunID, 0);
    EXPECT_EQ(DB::Game_Point, 640);
    EXPECT_EQ(DB::Game_SciencePoint, 3);
    EXPECT_FALSE(Exists(Corrupt("/List_SingleValue.json")));
}

// Values out of their range give the reset default; the file itself is sound.
TEST_F(ProgressFilesTest, ValuesOutOfRangeGiveTheirDefaults) {
    struct Case {
        const char* single;
        const char* global;
        int area, location, fix, size, experiment, language;
    };
    // The first two cases hold the highest and lowest values allowed and are taken as they are:
    // area 1 to 8, location 1 to 3, fix 0 to 1, size 1 to 3, experiment 0 to 49, language 0 to 2.
    // The last two lie one step outside and give the defaults: area 1, location 2, fix 0, size 3,
    // experiment 1, language 0.
    const Case cases[] = {
        {R"(["0","0","0","0","0","0","0","0","8"])", R"(["False","True","False","False","False","3","1","3","False","49","2"])",
         8, 3, 1, 3, 49, 2},
        {R"(["0","0","0","0","0","0","0","0","1"])", R"(["False","True","False","False","False","1","0","1","False","0","0"])",
         1, 1, 0, 1, 0, 0},
        {R"(["0","0","0","0","0","0","0","0","0"])", R"(["False","True","False","False","False","0","2","0","False","50","3"])",
         1, 2, 0, 3, 1, 0},
        {R"(["0","0","0","0","0","0","0","0","9"])", R"(["False","True","False","False","False","4","-1","4","False","-1","-1"])",
         1, 2, 0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.single);
        ResetSavedFields();
        ClearDataFolder();
        WriteEnciphered("/List_SingleValue.json", c.single);
        WriteEnciphered("/List_GlobalValue.json", c.global);
        DB::Array_ExperimentON.fill(true);  // no experiment repair in the way
        saves->LoadLocalData();
        EXPECT_EQ(DB::Game_AreaID, c.area);
        EXPECT_EQ(DB::Game_JoyStickLocation, c.location);
        EXPECT_EQ(DB::Game_JoyStickFix, c.fix);
        EXPECT_EQ(DB::Game_JoyStickSize, c.size);
        EXPECT_EQ(DB::Game_ApplyExperimentID, c.experiment);
        EXPECT_EQ(DB::Game_SystemLanguage, c.language);
    }
}

// Values no version writes are clamped, dropped or capped on reading; the rest of the file stands.
TEST_F(ProgressFilesTest, CountersIdsAndListSizesAreHeldToWhatTheGameCanHold) {
    // The negative counters become 0 one by one, while the sound area 3 in the same file is kept.
    WriteEnciphered("/List_SingleValue.json", R"(["-5","-12","0","0","-2","-1200","-7","-9","3"])");
    // The negative levels, down to the smallest int, become 0 without shifting their neighbours:
    // the 1 stays at index 4. The items the file lacks are 0.
    WriteEnciphered("/Array_ResearchCore_Level.json", "[0,2,-1,-2147483648,1]");
    WriteEnciphered("/Array_JournalProgress.json", "[0,1,-3,5000]");
    // Class ids run from 41 to 64 and from 91 to 114. Of this list 41, 57, 91 and 114 remain, each
    // once and in order of first appearance, and the 100000 copies of 42 add a single entry.
    std::string manyClasses = "[41,40,65,0,-41,90,115,57,57,91,114";
    for (int i = 0; i < 100000; ++i) manyClasses += ",42";
    WriteEnciphered("/List_AbilityClassObtain.json", manyClasses + "]");
    WriteEnciphered("/List_Book_CoreAbility.json", "[-7,3,0,-1,3,-2147483648,20]");
    std::string manyArtifacts = "[";
    // All 1000 ids are valid and different, so only the cap can shorten this list. It keeps the
    // first ones and drops the rest.
    for (int id = 1; id <= 1000; ++id) manyArtifacts += (id > 1 ? "," : "") + std::to_string(id);
    WriteEnciphered("/List_Book_Artifact.json", manyArtifacts + "]");

    saves->LoadLocalData();

    EXPECT_EQ(DB::Game_SurvivalTime, 0.0f);
    EXPECT_EQ(DB::Game_SciencePoint, 0);
    EXPECT_EQ(DB::Game_JournalLevel, 0);
    EXPECT_EQ(DB::Game_Point, 0);
    EXPECT_EQ(DB::Game_ResearchPoint, 0);
    EXPECT_EQ(DB::Game_ResearchLevel, 0);
    EXPECT_EQ(DB::Game_AreaID, 3);
    EXPECT_EQ((std::vector<int>(DB::Array_Research_Level.begin(), DB::Array_Research_Level.begin() + 6)),
              (std::vector<int>{0, 2, 0, 0, 1, 0}));
    EXPECT_EQ((std::vector<int>(DB::Array_JournalProgress.begin(), DB::Array_JournalProgress.begin() + 5)),
              (std::vector<int>{0, 1, 0, 5000, 0}));
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 57, 91, 114, 42}));
    EXPECT_EQ(DB::List_Book_CoreAbility, (std::vector<int>{3, 20}));
    ASSERT_EQ(DB::List_Book_Artifact.size(), SaveFiles::kBookArtifactCap);
    EXPECT_EQ(DB::List_Book_Artifact.front(), 1);
    EXPECT_EQ(DB::List_Book_Artifact.back(), static_cast<int>(SaveFiles::kBookArtifactCap));
}

// The lists' borders: every class of either numbering is kept and the ids just beside them are
// not; the codex keeps its first id and no more ids than its cap.
TEST_F(ProgressFilesTest, ListsKeepTheirBorderIdsAndStopAtTheirCaps) {
    std::vector<int> classes;
    for (int id = 41; id <= 64; ++id) classes.push_back(id);
    for (int id = 91; id <= 114; ++id) classes.push_back(id);
    // The direct neighbours of the two ranges. They stand at the front, so one of them let through
    // would show at once as a shifted list.
    std::vector<int> written = {40, 65, 90, 115};
    written.insert(written.end(), classes.begin(), classes.end());
    WriteEnciphered("/List_AbilityClassObtain.json", engine::WriteJsonInts(written));
    std::vector<int> book;
    // Runs from 0 to one above the cap. The 0 is dropped without using up a place, so the last id
    // kept equals the cap and just one id is cut off.
    for (int id = 0; id <= static_cast<int>(SaveFiles::kBookCoreAbilityCap) + 1; ++id) book.push_back(id);
    WriteEnciphered("/List_Book_CoreAbility.json", engine::WriteJsonInts(book));

    saves->LoadLocalData();

    EXPECT_EQ(DB::List_AbilityClassObtain, classes);
    ASSERT_EQ(DB::List_Book_CoreAbility.size(), SaveFiles::kBookCoreAbilityCap);
    EXPECT_EQ(DB::List_Book_CoreAbility.front(), 1);
    EXPECT_EQ(DB::List_Book_CoreAbility.back(), static_cast<int>(SaveFiles::kBookCoreAbilityCap));
}

// A save file far larger than any version writes is damaged: not parsed, kept aside, and the
// progress in memory stands.
TEST_F(ProgressFilesTest, OversizedFilesAreDamagedNotRead) {
    DB::List_AbilityClassObtain = {41, 57};
    saves->SaveLocalData(0);
    // The text is valid JSON with valid class ids, so its size alone can be the reason for
    // refusing it. If it were read, 57 would be missing from the list.
    std::string huge = "[41";
    while (huge.size() <= SaveFiles::kMaxSaveFileBytes) huge += ",42,43,44,45,46,47,48,49";
    WriteRaw("/List_AbilityClassObtain.json", huge + "]");

    saves->LoadLocalData();

    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41, 57}));
    // The one extra byte is the closing bracket added when the file was written.
    EXPECT_EQ(ReadRaw(Corrupt("/List_AbilityClassObtain.json")).size(), huge.size() + 1);
}

// The size limit's border: a file of exactly the limit is read, one byte more is damaged.
TEST_F(ProgressFilesTest, AFileOfExactlyTheSizeLimitIsReadAndOneByteMoreIsNot) {
    for (std::size_t extra : {0u, 1u}) {
        SCOPED_TRACE(extra);
        ClearDataFolder();
        DB::List_AbilityClassObtain = {41};
        const std::string head = "[42,43";
        // Blanks before the closing bracket bring the text to the wanted length. JSON allows them
        // there, so the two files differ in size alone and would both parse to 42 and 43.
        const std::string file = head + std::string(SaveFiles::kMaxSaveFileBytes + extra - head.size() - 1, ' ') + "]";
        ASSERT_EQ(file.size(), SaveFiles::kMaxSaveFileBytes + extra);
        WriteRaw("/List_AbilityClassObtain.json", file);
        saves->LoadLocalData();
        EXPECT_EQ(DB::List_AbilityClassObtain, extra == 0 ? (std::vector<int>{42, 43}) : (std::vector<int>{41}));
        EXPECT_EQ(Exists(Corrupt("/List_AbilityClassObtain.json")), extra == 1);
    }
}

// A save of unchanged progress, and a menu entry that changes nothing, write no file again.
TEST_F(ProgressFilesTest, UnchangedProgressIsNotWrittenAgain) {
    FillProgress();
    saves->SaveLocalData(0);
    // One load before the inodes are noted, so whatever a first menu entry writes is already there
    // and does not count as a change.
    saves->LoadLocalData();
    // A write puts a new file in the old one's place, and with it a new inode. Equal inodes
    // therefore show that nothing was written, which equal contents could not.
    auto inodes = [this] {
        std::map<std::string, ino_t> out;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            out[entry.path().filename().string()] = info.st_ino;
        }
        return out;
    };
    const auto before = inodes();
    // No last good copies are among the files, since nothing has been saved over yet.
    EXPECT_EQ(before.size(), static_cast<std::size_t>(SaveFiles::kProgressFileCount + 1));  // and the marker
    saves->SaveLocalData(0);
    saves->LoadLocalData();
    saves->SaveLocalData(0);
    EXPECT_EQ(inodes(), before);

    DB::Game_Point += 1;
    saves->SaveLocalData(0);
    const auto after = inodes();
    // Of the files that were there before, only the one holding Game_Point may be a new one. The
    // loop goes through the old names, so the last good copy this save makes is not compared.
    for (const auto& [name, inode] : before) {
        EXPECT_EQ(after.at(name) != inode, name == "List_SingleValue.json") << name;
    }
}

// Saves that cannot be written are said once, naming the folder, and the game plays on.
TEST_F(ProgressFilesTest, UnwritableSavesAreReportedOnceNamingTheFolder) {
    struct Case {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
    };
    // Three different obstacles: the folder is an ordinary file, the name of a progress file is
    // taken by a folder, and a folder name of 300 characters exceeds the 255 bytes that common
    // file systems allow.
    const Case cases[] = {
        {"data folder is a file",
         [](const std::filesystem::path& root) {
             std::ofstream(root / "file") << "x";
             return root / "file";
         }},
        {"progress file is a folder",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "data" / "List_SingleValue.json");
             return root / "data";
         }},
        {"folder name too long", [](const std::filesystem::path& root) { return root / std::string(300, 'd'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const std::filesystem::path folder = c.make(root.path());
        engine::Device::SetPersistentDataPath(folder);
        // A failure is reported once until this reset, so without it the second and third case
        // would find an empty log.
        SaveFiles::ResetWriteFailureReport();
        engine::Log::Clear();
        DB::Game_Point = 77;

        // Two saves with a load between them, so a report made per attempt would show as more than
        // one line.
        saves->SaveLocalData(0);
        saves->LoadLocalData();
        saves->SaveLocalData(0);

        ASSERT_EQ(engine::Log::Lines().size(), 1u);
        EXPECT_NE(engine::Log::Lines()[0].find(folder.string()), std::string::npos) << engine::Log::Lines()[0];
        EXPECT_EQ(DB::Game_Point, 77);
    }
    // Back to the fixture's own folder, because the last path set lies in a TempFolder whose scope
    // has ended.
    engine::Device::SetPersistentDataPath(data.path());
}

TEST_F(ProgressFilesTest, ArraysArePaddedOrCutToTheirSizeAndShortTextListsReadWhatTheyHave) {
    // Forty items for an array of 30: the first 30 are taken and the surplus is dropped without
    // harm to the file.
    std::string forty = "[";
    for (int i = 0; i < 40; ++i) forty += (i ? "," : "") + std::to_string(i + 1);
    forty += "]";
    WriteEnciphered("/Array_AreaBestScoreNum.json", forty);
    WriteEnciphered("/Array_JournalProgress.json", "[0,1,1,1]");
    // The 9s in memory show what a short array file does: the items it lacks become 0 and do not
    // keep their old values.
    DB::Array_JournalProgress.fill(9);
    WriteEnciphered("/Array_ExperimentON.json", "[false,true,true]");
    // A short text list works the other way round from the arrays: its two items set the time and
    // the science points, and the fields without an item, such as Game_Point at 66, keep what they
    // had.
    WriteEnciphered("/List_SingleValue.json", R"(["30","4"])");
    DB::Game_Point = 66;
    WriteEnciphered("/List_Book_CoreAbility.json", "[5,5,0,-1,7]");

    saves->LoadLocalData();

    for (int i = 0; i < 30; ++i) EXPECT_EQ(DB::Array_AreaBestScoreNum[i], i + 1);
    EXPECT_EQ(DB::Array_JournalProgress[3], 1);
    for (int i = 4; i < 80; ++i) EXPECT_EQ(DB::Array_JournalProgress[i], 0) << i;
    EXPECT_TRUE(DB::Array_ExperimentON[2]);
    EXPECT_FALSE(DB::Array_ExperimentON[3]);
    EXPECT_EQ(DB::Game_SurvivalTime, 30.0f);
    EXPECT_EQ(DB::Game_SciencePoint, 4);
    EXPECT_EQ(DB::Game_Point, 66);
    EXPECT_EQ(DB::List_Book_CoreAbility, (std::vector<int>{5, 7}));
}

// With neither files nor flags the load runs the migrations on the start values, which leaves
// class 41 and no points, and then writes the marker and the raised flags for the next start.
TEST_F(ProgressFilesTest, FreshInstallationWritesTheMarkerAndFlagsAndWaitsForNoSnapshot) {
    std::filesystem::remove(PathOf("/Array_RestoreValue.json"));
    DB::Array_RestoreValue = {};
    saves->LoadLocalData();
    EXPECT_EQ(ReadRaw("/List_FirstValue.json"), R"(["QBRNTLE"])");
    EXPECT_EQ(ReadDeciphered("/Array_RestoreValue.json"), "[0,1,1,1,1,1,1,2,0,0]");
    EXPECT_FALSE(DB::Game_IsAutoSave);
    EXPECT_EQ(DB::List_AbilityClassObtain, (std::vector<int>{41}));
    EXPECT_EQ(DB::Game_Point, 0);
    // Files that never existed are no damage, so nothing may be set aside, and a finished write
    // leaves no temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(ProgressFilesTest, LanguageSaveWritesEverythingThenRestartsTheStartUp) {
    // Registered with an empty body, because only the change of scene is checked here and not what
    // the scene does.
    engine::SceneManager::Register("A_Loading", 0, [](engine::Scene&) {});
    DB::Game_SystemLanguage = 1;
    // With the argument 3 the save also clears Game_IsStart and asks for the loading scene. That
    // load is still pending when the call returns and takes effect with the next frame.
    saves->SaveLocalData(3);
    EXPECT_FALSE(DB::Game_IsStart);
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
    EXPECT_EQ(ReadDeciphered("/List_GlobalValue.json").substr(0, 1), "[");
    // The last two items are the applied experiment and the language, so the file already holds
    // the new language before the start-up reads it again.
    EXPECT_NE(ReadDeciphered("/List_GlobalValue.json").find(R"("False","1","1"])"), std::string::npos);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "A_Loading");
}

}  // namespace
