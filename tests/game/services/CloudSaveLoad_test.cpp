/*
 * Plays the cloud save and load chains against scripted services, where a request stays waiting
 * until the test resolves or fails it. A button starts a chain, each granted answer leads to the
 * next request (sign-in, open, then commit or read), and the outcome lands in CloudID and the
 * result panel. The tests then compare three things that must agree: the state in DB taken by
 * CloudSnapshot::Capture, the progress files on disk, and what the cloud holds. The last tests
 * cover the back key, a late answer and the panel's texts.
 */
#include "game/services/OnlineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::ServiceStatus;

// Cuts at every slash and keeps empty fields, so that an index into the result is the field's
// position in the snapshot: "7//x" gives "7", "" and "x". A text without a slash, even an empty
// one, gives one field. Joining the fields with slashes gives the same text back.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('/', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

class CloudTest : public OnlineFixture {
protected:
    // The result panel as the player reads it.
    std::string Title() const { return online->Text_CloudResultName->text(); }
    std::string Body() const { return online->Text_CloudResultExplain->text(); }
    // The expected wording comes from the game's own table, so a reworded row does not break a
    // test; only a wrong row number or colour does.
    static std::string Cell(int row) { return TableRowAt(DB::Dictionary_Name, row).Text("구글 클라우드"); }

    // For tests that check whether a save wrote the files. A deferred write landing after the
    // removal would bring a file back and look like the save's own work.
    static void RemoveProgressFiles() {
        SaveFiles::FinishDeferredWrites();  // the menu entry's saves may still be on their way
        for (auto name : SaveFiles::kProgressFileNames) std::filesystem::remove(SaveFiles::PathOf(name));
    }

    // A state a player could have reached, unlike the menu's own.
    static CloudSnapshot::Progress Other() {
        // Starting from the live state keeps all the fields not set below valid for the reader.
        CloudSnapshot::Progress p = CloudSnapshot::Capture();
        p.Game_Point = 4321;
        p.Game_IsSound = false;
        p.Game_JoyStickSize = 1;
        p.Array_AreaBestScoreNum[2] = 615;
        p.List_AbilityClassObtain = {41, 47};
        p.List_Book_Artifact = {120, 101};
        // The research values must be changed together: Game_ResearchPoint 1 and the 2 in
        // Array_Research_Level[4] add up to Game_ResearchLevel 3. A snapshot with a broken
        // research balance is refused, as the ABrokenResearchBalance case shows.
        p.Game_ResearchLevel = 3;
        p.Game_ResearchPoint = 1;
        p.Array_Research_Level[4] = 2;
        return p;
    }
};

// ---- The save chain ----

struct SaveCase {
    const char* name;
    bool internet;
    // The answers given, in order, until the chain ends; the last one may be a refusal.
    std::vector<std::pair<engine::ScriptedGameServices::Kind, bool>> answers;
    // The CloudID the chain must end in: -1 without internet, 1 when the commit went through, 2
    // when the sign-in, the open or the commit was refused.
    int result;
    // True in the cases where sign-in was granted, even if the open or the commit then fails: a
    // failed cloud save still leaves the progress saved on the device.
    bool filesWritten;
};

class CloudSaveChain : public CloudTest, public ::testing::WithParamInterface<SaveCase> {};

// Starts with no progress files, so that a file found at the end was written by this chain.
TEST_P(CloudSaveChain, EndsInItsResult) {
    const SaveCase& c = GetParam();
    engine::Device::SetInternetReachable(c.internet);
    RemoveProgressFiles();
    online->Button_CloudSave_Option();
    EXPECT_TRUE(online->Obj_FieldCloudSaveWarning->activeSelf());
    online->Button_CloudSave_Apply();
    EXPECT_FALSE(online->Obj_FieldCloudSaveWarning->activeSelf());
    // Before each answer the wait panel must be up and the result still hidden. A false return
    // from Resolve or Fail ends the test, since the answers after it would no longer fit the
    // chain. Without internet the list is empty and the chain must already have ended inside the
    // button call.
    for (const auto& [kind, ok] : c.answers) {
        EXPECT_TRUE(online->Obj_FieldCloudWait->activeSelf());
        EXPECT_FALSE(online->Obj_FieldCloudResult->activeSelf());
        ASSERT_TRUE(ok ? services.Resolve(kind) : services.Fail(kind)) << static_cast<int>(kind);
        Frames(1);
    }
    // Nothing may still be waiting, which proves that the case's answers cover the whole chain.
    EXPECT_EQ(services.WaitingTotal(), 0);
    EXPECT_EQ(online->CloudID, c.result);
    EXPECT_FALSE(online->Obj_FieldCloudWait->activeSelf());
    EXPECT_TRUE(online->Obj_FieldCloudResult->activeSelf());
    // The first progress file stands for all of them here.
    EXPECT_EQ(engine::IsRegularFile(SaveFiles::PathOf(SaveFiles::kProgressFileNames[0])), c.filesWritten);
    EXPECT_EQ(services.Stored("CloudData_Base").has_value(), c.result == 1);

    // Any result but a load's closes on OK, and only closes.
    const auto loads = engine::SceneManager::LoadCount();
    online->Button_CloudResult();
    EXPECT_FALSE(online->Obj_FieldCloudResult->activeSelf());
    EXPECT_FALSE(online->Obj_FieldCloudWait->activeSelf());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads);
}

using K = engine::ScriptedGameServices::Kind;
// Each case goes one step further than the one before it, so every request of the save chain is
// refused once and granted at least once, except for the commit's success, which ends the chain.
INSTANTIATE_TEST_SUITE_P(Cases, CloudSaveChain,
                         ::testing::Values(SaveCase{"NoInternet", false, {}, -1, false},
                                           SaveCase{"SignInRefused", true, {{K::SignIn, false}}, 2, false},
                                           SaveCase{"OpenFails", true, {{K::SignIn, true}, {K::Open, false}}, 2, true},
                                           SaveCase{"CommitRefused", true, {{K::SignIn, true}, {K::Open, true}, {K::Commit, false}}, 2, true},
                                           SaveCase{"Written", true, {{K::SignIn, true}, {K::Open, true}, {K::Commit, true}}, 1, true}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(CloudTest, ASaveCommitsTheSnapshotOfTheJustSavedStateWithTheTotalPlayTime) {
    DB::Game_Point = 777;
    // Cleared so that the check for true further down proves the save itself sets it.
    DB::Game_IsSaveData = false;
    // An earlier version, played for longer than a day in all.
    Store("earlier", 90000.0);
    online->Button_CloudSave_Apply();
    services.ResolveAll();
    ASSERT_EQ(online->CloudID, 1);
    const auto& commit = services.log().back();
    ASSERT_EQ(commit.kind, K::Commit);
    const std::string text(commit.data.begin(), commit.data.end());
    // Capture runs after the save, so equality also shows that the flag was set before the
    // snapshot was written, not after.
    EXPECT_EQ(text, CloudSnapshot::Write(CloudSnapshot::Capture()));
    EXPECT_EQ(CloudSnapshot::Read(text).progress->Game_Point, 777);
    EXPECT_TRUE(DB::Game_IsSaveData);
    EXPECT_EQ(commit.update.description.rfind("Saved game at ", 0), 0u);
    // The played time grows from the opened version's, whatever the time of day.
    EXPECT_GE(commit.update.totalPlayTimeSeconds, 90000.0);
    // The second total is measured from this one. If the first save left 90005 s, the next must
    // give 90007 s; counting the session from its start again would add those 5 s twice.
    const double first = commit.update.totalPlayTimeSeconds;

    Frames(120);
    online->Button_CloudResult();
    online->Button_CloudSave_Apply();
    services.ResolveAll();
    // Two seconds of frames since the last save; the scripted answers take no frames. The margin
    // is the rounding of 120 sums of 1/60 s.
    EXPECT_NEAR(services.log().back().update.totalPlayTimeSeconds, first + 2.0, 1e-9);
}

// ---- The load chain ----

TEST_F(CloudTest, ALoadSwapsTheSnapshotInSavesItAndReloadsTheMenuOnOk) {
    // Taken before the load, to be compared below with the last good copies.
    const Files old = ReadFiles();
    const CloudSnapshot::Progress other = Other();
    Store(CloudSnapshot::Write(other));
    online->Button_CloudLoad_Option();
    online->Button_CloudLoad_Apply();
    AnswerLoadChain();
    ASSERT_EQ(online->CloudID, 3);
    EXPECT_EQ(Title(), "<color=#00FFFF>" + Cell(16) + "</color>");
    EXPECT_EQ(Body(), "<color=#00C8C8>" + Cell(17) + "</color>");

    CloudSnapshot::Progress expected = other;
    // Loading marks the progress as saved, whatever the flag was in the snapshot.
    expected.Game_IsSaveData = true;
    EXPECT_EQ(CloudSnapshot::Capture(), expected);
    // Each file the load replaced keeps the one before as its last good copy; nothing of the
    // swap itself is left.
    const Files now = ReadFiles();
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
        const std::string_view name = SaveFiles::kProgressFileNames[static_cast<std::size_t>(i)];
        // A file whose content did not change proves nothing about its last good copy, so only the
        // changed ones are compared.
        if (now[static_cast<std::size_t>(i)] != old[static_cast<std::size_t>(i)])
            EXPECT_EQ(engine::ReadWholeFile(SaveFiles::PathOf(SaveFiles::LastGoodName(name))), old[static_cast<std::size_t>(i)]) << name;
        EXPECT_FALSE(std::filesystem::exists(SaveFiles::PathOf(std::string(name) + std::string(SaveFiles::kStagedSuffix)))) << name;
    }
    // A mark left behind would make the next start treat the finished swap as an interrupted one.
    EXPECT_FALSE(std::filesystem::exists(SaveFiles::PathOf(SaveFiles::kReplaceMarkName)));
    // The state is blanked first, so that the match after reading can only come from the files.
    CloudSnapshot::Apply(CloudSnapshot::Progress{});
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) SaveFiles::ReadProgressFile(static_cast<SaveFiles::ProgressFile>(i));
    EXPECT_EQ(CloudSnapshot::Capture(), expected);

    online->Button_CloudResult();
    EXPECT_TRUE(online->Obj_FadeGPGS->activeSelf());
    // Counted after the button call: the button only shows the fade, and the scene is loaded in
    // the next frame.
    const auto loads = engine::SceneManager::LoadCount();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    Frames(30);
    EXPECT_EQ(Menu()->Text_Point->text(), "P 4321");
}

// A load in the same language goes straight back to the menu. A changed language clears
// Game_IsStart and passes through A_Loading first, and the menu's label must then be the Korean
// one.
TEST_F(CloudTest, ASnapshotInTheOtherLanguageRestartsTheLoadingOnOk) {
    CloudSnapshot::Progress other = Other();
    other.Game_SystemLanguage = 1;
    Store(CloudSnapshot::Write(other));
    online->Button_CloudLoad_Apply();
    AnswerLoadChain();
    ASSERT_EQ(online->CloudID, 3);
    online->Button_CloudResult();
    EXPECT_FALSE(DB::Game_IsStart);
    ASSERT_TRUE(RunUntilScene("A_Loading", 3));
    ASSERT_TRUE(RunUntilScene("A_MainMenu", 600));
    Frames(30);
    EXPECT_EQ(DB::Game_SystemLanguage, 1);
    EXPECT_EQ(Menu()->Array_TextLanguage_MainMenu[1]->text(), "전투");
}

// The other device's version played for longer wins the conflict the open settles.
TEST_F(CloudTest, AConflictingVersionPlayedLongerIsTheOneLoaded) {
    // The two versions differ only in their points, 11 against 22, so the points alone tell which
    // one was loaded.
    CloudSnapshot::Progress shorter = Other();
    shorter.Game_Point = 11;
    CloudSnapshot::Progress longer = Other();
    longer.Game_Point = 22;
    Store(CloudSnapshot::Write(shorter), 100.0);
    const std::string text = CloudSnapshot::Write(longer);
    services.SetConflictingVersion("CloudData_Base", {std::vector<std::uint8_t>(text.begin(), text.end()), 500.0, "other"});
    online->Button_CloudLoad_Apply();
    AnswerLoadChain();
    ASSERT_EQ(online->CloudID, 3);
    // Entry 0 of the log is the sign-in and entry 1 the open, the request that carries the
    // conflict policy.
    EXPECT_EQ(services.log()[1].policy, engine::ConflictPolicy::LongestPlaytime);
    EXPECT_EQ(DB::Game_Point, 22);
}

// A snapshot of the older form brings every migration flag at 0: the reload runs them all.
TEST_F(CloudTest, ASnapshotOfTheOlderFormRunsEveryMigrationAfterTheReload) {
    CloudSnapshot::Progress old = Other();
    // Both ids lie above 64, outside today's numbering, so the migration has something to convert.
    old.List_AbilityClassObtain = {91, 95};
    old.Array_RestoreValue = {};
    std::vector<std::string> f = SplitFields(CloudSnapshot::Write(old));
    // The older form ends after 610 fields and lacks the ten entries of Array_RestoreValue. The
    // reader accepts this length and leaves all ten at 0.
    f.resize(610);
    std::string text;
    for (std::size_t i = 0; i < f.size(); ++i) text += (i ? "/" : "") + f[i];
    Store(text);
    online->Button_CloudLoad_Apply();
    AnswerLoadChain();
    ASSERT_EQ(online->CloudID, 3);
    // The load itself migrates nothing; the flags change only once the menu has been reloaded.
    EXPECT_EQ(DB::Array_RestoreValue, (std::array<int, 10>{}));

    online->Button_CloudResult();
    Frames(30);
    ASSERT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
    // Entries 1 to 7 are set, the last of them to 2, while 0, 8 and 9 stay at 0. A new migration
    // that uses one of those changes this expectation.
    EXPECT_EQ(DB::Array_RestoreValue, (std::array<int, 10>{0, 1, 1, 1, 1, 1, 1, 2, 0, 0}));
    // The older numbering's classes, all granted and lowered into today's 41 to 64.
    std::vector<int> classes;
    for (int id = 41; id <= 64; ++id) classes.push_back(id);
    EXPECT_EQ(DB::List_AbilityClassObtain, classes);
}

// Like SaveCase, but with no field for the files, because a failed load may never touch them.
struct LoadFailure {
    const char* name;
    bool internet;
    std::vector<std::pair<engine::ScriptedGameServices::Kind, bool>> answers;
    int result;
};

class CloudLoadFailure : public CloudTest, public ::testing::WithParamInterface<LoadFailure> {};

// Files and state are both taken after the cloud copy is stored and before the load starts. The
// stored snapshot differs from the state, so a load that applied it in spite of the failure would
// show.
TEST_P(CloudLoadFailure, ChangesNothing) {
    const LoadFailure& c = GetParam();
    engine::Device::SetInternetReachable(c.internet);
    Store(CloudSnapshot::Write(Other()));
    const Files before = ReadFiles();
    const CloudSnapshot::Progress state = CloudSnapshot::Capture();
    online->Button_CloudLoad_Apply();
    for (const auto& [kind, ok] : c.answers) {
        ASSERT_TRUE(ok ? services.Resolve(kind) : services.Fail(kind));
        Frames(1);
    }
    EXPECT_EQ(online->CloudID, c.result);
    EXPECT_TRUE(online->Obj_FieldCloudResult->activeSelf());
    EXPECT_FALSE(online->Obj_FieldCloudWait->activeSelf());
    EXPECT_EQ(ReadFiles(), before);
    EXPECT_EQ(CloudSnapshot::Capture(), state);
}

// All refusals by the service share result 4; only the missing internet has its own, -1.
INSTANTIATE_TEST_SUITE_P(Cases, CloudLoadFailure,
                         ::testing::Values(LoadFailure{"NoInternet", false, {}, -1},
                                           LoadFailure{"SignInRefused", true, {{K::SignIn, false}}, 4},
                                           LoadFailure{"OpenFails", true, {{K::SignIn, true}, {K::Open, false}}, 4},
                                           LoadFailure{"ReadRefused", true, {{K::SignIn, true}, {K::Open, true}, {K::Read, false}}, 4}),
                         [](const ::testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

// Unusable cloud data: result 5, and the files stay byte for byte as they were.
struct BadSnapshot {
    const char* name;
    // A function rather than a finished text, because cases are registered before any fixture
    // exists, while the snapshot has to be captured from the running menu's state.
    std::string (*text)();
};

class CloudLoadUnusable : public CloudTest, public ::testing::WithParamInterface<BadSnapshot> {};

// Starts from a valid snapshot of the current state and changes one thing, so that a refusal can
// only be due to that edit.
std::string Edited(void (*edit)(std::vector<std::string>&)) {
    std::vector<std::string> f = SplitFields(CloudSnapshot::Write(CloudSnapshot::Capture()));
    edit(f);
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? "/" : "") + f[i];
    return out;
}

// Result 5 is kept for data that arrived but cannot be used, apart from the 4 of a failed request.
TEST_P(CloudLoadUnusable, IsRefusedWithTheLocalProgressUntouched) {
    const std::string text = GetParam().text();
    const Files before = ReadFiles();
    const CloudSnapshot::Progress state = CloudSnapshot::Capture();
    Store(text);
    online->Button_CloudLoad_Apply();
    AnswerLoadChain();
    EXPECT_EQ(online->CloudID, 5);
    EXPECT_EQ(Title(), "<color=#FF0000>" + Cell(20) + "</color>");
    EXPECT_EQ(Body(), "<color=#FF3232>" + Cell(21) + "</color>");
    EXPECT_EQ(ReadFiles(), before);
    EXPECT_EQ(CloudSnapshot::Capture(), state);
    EXPECT_FALSE(std::filesystem::exists(SaveFiles::PathOf(SaveFiles::kReplaceMarkName)));
}

// The length must match a known form exactly: 619 fields are refused although the older form's 610
// are accepted. "1O0" has a letter O in place of a zero, so a number that is only partly readable
// is refused as a whole. The last two cases hold readable numbers and fail on their meaning.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudLoadUnusable,
    ::testing::Values(BadSnapshot{"NoBytes", [] { return std::string(); }},
                      BadSnapshot{"TooFewFields", [] { return Edited([](auto& f) { f.resize(619); }); }},
                      BadSnapshot{"TooManyFields", [] { return Edited([](auto& f) { f.push_back("0"); }); }},
                      BadSnapshot{"ABadNumber", [] { return Edited([](auto& f) { f[5] = "1O0"; }); }},
                      BadSnapshot{"AnOutOfRangeClassId", [] { return Edited([](auto& f) { f[60] = "999"; }); }},
                      BadSnapshot{"ABrokenResearchBalance", [] { return Edited([](auto& f) { f[16] = "5"; }); }}),
    [](const ::testing::TestParamInfo<BadSnapshot>& info) { return std::string(info.param.name); });

// A file that cannot be written half-way through the swap: the files and the state come back.
TEST_F(CloudTest, AWriteThatFailsDuringTheSwapPutsTheOldProgressBack) {
    // Index 9 is near the end of the eleven files. A folder with something in it takes the file's
    // place, so it cannot simply be replaced by a file. The file has to be removed first, or the
    // folder could not be created under that name.
    const std::string blocked = SaveFiles::PathOf(SaveFiles::kProgressFileNames[9]);
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked + "/inside");
    const Files before = ReadFiles();
    const CloudSnapshot::Progress state = CloudSnapshot::Capture();
    Store(CloudSnapshot::Write(Other()));
    online->Button_CloudLoad_Apply();
    AnswerLoadChain();
    // Result 4 and not 5, since the snapshot is good and only the writing failed.
    EXPECT_EQ(online->CloudID, 4);
    EXPECT_EQ(ReadFiles(), before);
    EXPECT_EQ(CloudSnapshot::Capture(), state);
}

// ---- The panels hold the back key ----

TEST_F(CloudTest, TheWaitPanelHoldsTheBackKeyAndTheResultClosesByIt) {
    // Goes through the real buttons, and leaves the sign-in unanswered so that the wait panel
    // stays up.
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldOption_IN"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudSave_Option"));
    ASSERT_TRUE(TapWhenReady("Obj_ButtonCloudSave_Apply"));
    ASSERT_TRUE(online->Obj_FieldCloudWait->activeSelf());
    // A warning open with the wait panel over it, too: nothing moves.
    online->Obj_FieldCloudSaveWarning->SetActive(true);
    // Pressed twice, because one press could close the warning and the next the options; neither
    // may happen under the wait panel.
    BackKey();
    BackKey();
    EXPECT_TRUE(online->Obj_FieldCloudSaveWarning->activeSelf());
    EXPECT_TRUE(menu->Obj_FieldOption->activeSelf());
    EXPECT_FALSE(menu->Obj_CanvasGameExit->activeSelf());
    online->Obj_FieldCloudSaveWarning->SetActive(false);

    services.ResolveAll();
    ASSERT_TRUE(online->Obj_FieldCloudResult->activeSelf());
    // The result closes as its OK button closes it, and nothing beneath it moves.
    BackKey();
    EXPECT_FALSE(online->Obj_FieldCloudResult->activeSelf());
    EXPECT_TRUE(menu->Obj_FieldOption->activeSelf());
    EXPECT_FALSE(menu->Obj_CanvasGameExit->activeSelf());
    // With the result gone, the next press reaches the options: each press closes one layer.
    BackKey();
    EXPECT_FALSE(menu->Obj_FieldOption->activeSelf());
}

// Checks the order of the layers from the top: warning, options, then the question whether to
// leave the game.
TEST_F(CloudTest, TheBackKeyClosesAWarningBeforeTheOptions) {
    ASSERT_TRUE(TapWhenReady("Obj_ButtonFieldOption_IN"));
    for (const char* option : {"Obj_ButtonCloudSave_Option", "Obj_ButtonCloudLoad_Option"}) {
        ASSERT_TRUE(TapWhenReady(option));
        BackKey();
        EXPECT_FALSE(online->Obj_FieldCloudSaveWarning->activeSelf());
        EXPECT_FALSE(online->Obj_FieldCloudLoadWarning->activeSelf());
        EXPECT_TRUE(menu->Obj_FieldOption->activeSelf()) << option;
    }
    BackKey();
    EXPECT_FALSE(menu->Obj_FieldOption->activeSelf());
    BackKey();
    EXPECT_TRUE(menu->Obj_CanvasGameExit->activeSelf());
}

// An answer that comes after its scene has gone has no one to go to.
TEST_F(CloudTest, AnAnswerAfterTheSceneIsGoneIsDropped) {
    // Only the sign-in has been sent when the scene is replaced. Its answer must not lead to an
    // open, so the log keeps its single entry.
    online->Button_CloudSave_Apply();
    engine::SceneManager::LoadSceneNow("Test");
    services.ResolveAll();
    EXPECT_EQ(services.Waiting(K::Open), 0);
    EXPECT_EQ(services.log().size(), 1u);
}

TEST_F(CloudTest, EveryResultShowsItsTableRowsInItsColours) {
    struct Row {
        int id, title, body;
        const char* titleColour;
        const char* bodyColour;
    };
    // From id 1 on, the title is in row 10 + 2 * id and the body in the row after it, so id 3 uses
    // 16 and 17; -1 takes the first pair, 10 and 11. The two successes, 1 and 3, are cyan and the
    // failures red.
    for (const Row& r : {Row{-1, 10, 11, "#FF0000", "#FF3232"}, Row{1, 12, 13, "#00FFFF", "#00C8C8"}, Row{2, 14, 15, "#FF0000", "#FF3232"},
                         Row{3, 16, 17, "#00FFFF", "#00C8C8"}, Row{4, 18, 19, "#FF0000", "#FF3232"}, Row{5, 20, 21, "#FF0000", "#FF3232"}}) {
        // Raised again in every round, so that finding it hidden afterwards is the work of
        // Show_CloudResult.
        online->Obj_FieldCloudWait->SetActive(true);
        online->Show_CloudResult(r.id);
        EXPECT_EQ(Title(), std::string("<color=") + r.titleColour + ">" + Cell(r.title) + "</color>") << r.id;
        EXPECT_EQ(Body(), std::string("<color=") + r.bodyColour + ">" + Cell(r.body) + "</color>") << r.id;
        EXPECT_EQ(online->CloudID, r.id);
        EXPECT_FALSE(online->Obj_FieldCloudWait->activeSelf());
    }
}

}  // namespace
