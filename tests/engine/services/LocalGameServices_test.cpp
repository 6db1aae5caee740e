/*
 * Runs the local game services client on a real SQLite database in a temporary data folder and
 * checks sign-in, score reports, saved games and recovery from a bad, busy or read-only database.
 * Requests queue until Pump carries them out and calls back, so the fixture's helpers ask, pump
 * and return the answer in one step. Lasting state lives in the database file, so a second client
 * on the same folder sees what an earlier one stored. Failures come from outside the client: a
 * second SQLite connection, planted triggers, or file modes tried in a forked child.
 */
#include "engine/services/LocalGameServices.h"

#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::ConflictPolicy;
using engine::LocalGameServices;
using engine::SavedGame;
using engine::ServiceStatus;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Takes from this process the capabilities that let root write and search through any file
// mode, so the modes hold for it as for a player; true also when it never had them.
bool DropFileModeOverride() {
    // Version 3 of the capability interface splits the 64 bits over two 32-bit structs, hence the
    // array of two. Pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (::syscall(SYS_capget, &header, caps) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // The index picks the 32-bit word and the remainder the bit: CAP_DAC_OVERRIDE is 1, so it
        // clears bit 1 of caps[0]. Both sets must lose the bit, since the kernel refuses an
        // effective capability that is not permitted.
        caps[cap / 32].effective &= ~(1u << (cap % 32));
        caps[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    // A capability gone from the permitted set cannot simply be raised again, so call this only in
    // a process that is about to end, such as a forked child.
    return ::syscall(SYS_capset, &header, caps) == 0;
}

class LocalGameServicesTest : public ::testing::Test {
protected:
    // The path must be set before a test calls Initialize, which derives the client's folder from
    // it. TearDown resets it while the temporary folder still exists, because members are
    // destroyed after TearDown.
    void SetUp() override { engine::Device::SetPersistentDataPath(data.path()); }
    void TearDown() override { engine::Device::SetPersistentDataPath({}); }

    // Saved games are off in a default config, and opening one is then answered with Unavailable,
    // so tests of saved games start from this config.
    static engine::GameServicesConfig SavedGamesOn() {
        engine::GameServicesConfig config;
        config.enableSavedGames = true;
        return config;
    }

    // Signs `client` in and pumps the answer.
    static void SignIn(LocalGameServices& client) {
        // The callback writes to this local by reference, so the pump has to happen before the
        // helper returns. A failed ASSERT here leaves only the helper; the calling test goes on.
        std::optional<ServiceStatus> answer;
        client.Authenticate(false, [&](ServiceStatus s) { answer = s; });
        client.Pump();
        ASSERT_EQ(answer, ServiceStatus::Success);
    }

    // Opens a saved game and returns its handle. A refusal is recorded as a test failure but does
    // not stop the test, and the caller then gets a default SavedGame.
    static SavedGame Open(LocalGameServices& client, const std::string& name, ConflictPolicy policy) {
        SavedGame opened;
        std::optional<ServiceStatus> answer;
        client.OpenSavedGame(name, policy, [&](ServiceStatus s, const SavedGame& g) {
            answer = s;
            opened = g;
        });
        client.Pump();
        EXPECT_EQ(answer, ServiceStatus::Success);
        return opened;
    }

    // Commits `bytes` with a description made from the play time, so that a test can check it:
    // 90.5 becomes "at 90.500000", as std::to_string prints six decimals.
    static ServiceStatus Commit(LocalGameServices& client, const SavedGame& game, const std::string& bytes, double played) {
        std::optional<ServiceStatus> answer;
        client.CommitSavedGame(game, Bytes(bytes), {played, "at " + std::to_string(played)},
                               [&](ServiceStatus s) { answer = s; });
        client.Pump();
        // Canceled stands for "no answer came"; no test here expects it from a commit, so a lost
        // callback shows up as a mismatch.
        return answer.value_or(ServiceStatus::Canceled);
    }

    static std::pair<ServiceStatus, std::string> Read(LocalGameServices& client, const SavedGame& game) {
        // The start value tells a read that was not answered from a successful read of an empty
        // save, which gives Success and an empty string.
        std::pair<ServiceStatus, std::string> out{ServiceStatus::Canceled, "unanswered"};
        client.ReadSavedGame(game, [&](ServiceStatus s, const std::vector<std::uint8_t>& d) { out = {s, std::string(d.begin(), d.end())}; });
        client.Pump();
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so no database is carried over from
    // one test to the next.
    TempFolder data;
};

TEST_F(LocalGameServicesTest, StartsWithItsDatabaseInAFolderBesideTheProgressFiles) {
    LocalGameServices client;
    EXPECT_FALSE(client.IsInitialized());
    // Initialize alone must create the folder and the database file; no request has been queued or
    // pumped when the checks below look for them.
    client.Initialize(SavedGamesOn());
    client.SetDebugLogEnabled(false);

    EXPECT_TRUE(client.IsInitialized());
    EXPECT_TRUE(client.config().enableSavedGames);
    EXPECT_FALSE(client.debugLogEnabled());
    EXPECT_EQ(client.folder(), data.path() / "GameServices");
    EXPECT_TRUE(std::filesystem::is_regular_file(client.databasePath()));
    EXPECT_TRUE(client.databaseOpen());
    EXPECT_FALSE(client.IsAuthenticated());
    EXPECT_EQ(client.UserName(), "");
}

// The static client of the game is initialised again by every start; it follows the data folder.
TEST_F(LocalGameServicesTest, ANewStartFollowsAChangedDataFolderAndDropsRequestsStillWaiting) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    bool answered = false;
    // Left unpumped on purpose: this request is still in the queue when the second Initialize
    // comes, and its callback must not run afterwards.
    client.Authenticate(false, [&](ServiceStatus) { answered = true; });

    TempFolder other;
    engine::Device::SetPersistentDataPath(other.path());
    client.Initialize(SavedGamesOn());
    client.Pump();
    EXPECT_FALSE(answered);
    EXPECT_EQ(client.folder(), other.path() / "GameServices");
    EXPECT_TRUE(std::filesystem::is_regular_file(other.path() / "GameServices" / LocalGameServices::kDatabaseName));
}

// Answers come from a later Pump, in the order asked; one asked while answering waits a pump more.
TEST_F(LocalGameServicesTest, RequestsAreCarriedOutAndAnsweredOnALaterPumpInOrder) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    std::vector<std::string> answers;
    client.Authenticate(false, [&](ServiceStatus s) { answers.push_back(s == ServiceStatus::Success ? "in" : "refused"); });
    // Asked while still signed out, yet it succeeds: whether a player is signed in is checked when
    // the request is carried out, and the sign-in ahead of it in the queue has run by then.
    client.ReportScore(754, "area1", [&](ServiceStatus s) { answers.push_back(s == ServiceStatus::Success ? "report" : "no report"); });
    EXPECT_FALSE(client.IsAuthenticated());
    EXPECT_TRUE(answers.empty());

    client.Pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"in", "report"}));
    EXPECT_TRUE(client.IsAuthenticated());

    client.Authenticate(false, [&](ServiceStatus) {
        answers.push_back("again");
        // Queued from inside a callback. The pump that is running must leave it alone, so the last
        // answer stays "again" until the next pump adds "inner".
        client.ReportScore(1, "area1", [&](ServiceStatus) { answers.push_back("inner"); });
    });
    client.Pump();
    EXPECT_EQ(answers.back(), "again");
    client.Pump();
    EXPECT_EQ(answers.back(), "inner");
}

TEST_F(LocalGameServicesTest, SignInAndTheProfileOutliveTheClientSignOutTakesEffectAtOnce) {
    {
        // The block ends this client's life, so the next one can know of the sign-in only from the
        // database.
        LocalGameServices client;
        client.Initialize(SavedGamesOn());
        SignIn(client);
        EXPECT_FALSE(client.UserName().empty());
    }
    LocalGameServices later;
    later.Initialize(SavedGamesOn());
    EXPECT_TRUE(later.IsAuthenticated());
    // No pump follows: unlike signing in, signing out is not queued and changes the state before
    // it returns.
    later.SignOut();
    EXPECT_FALSE(later.IsAuthenticated());
    EXPECT_EQ(later.UserName(), "");

    // The sign-out was stored as well, so a client started after it does not come up signed in.
    LocalGameServices third;
    third.Initialize(SavedGamesOn());
    EXPECT_FALSE(third.IsAuthenticated());
}

TEST_F(LocalGameServicesTest, ScoreReportsAreKeptPerBoardAndListedBestFirst) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    std::vector<ServiceStatus> answers;
    auto record = [&](ServiceStatus s) { answers.push_back(s); };

    // Signed out, a report is refused and nothing is kept.
    client.ReportScore(50, "area1", record);
    client.Pump();
    EXPECT_EQ(answers, std::vector<ServiceStatus>{ServiceStatus::NotSignedIn});
    EXPECT_TRUE(client.Standings().empty());

    SignIn(client);
    answers.clear();
    // Area1 gets 120 twice, and its standings below hold {300, 120}: equal scores are listed once.
    // The 0 for area2 checks that a zero is kept as a real score and not taken for a missing one.
    for (auto [score, board] : std::vector<std::pair<int, std::string>>{{120, "area1"}, {0, "area2"}, {300, "area1"}, {120, "area1"}}) {
        client.ReportScore(score, board, record);
    }
    // A report without a board name fails by itself; the four valid ones in the same pump still
    // succeed.
    client.ReportScore(5, "", record);
    client.Pump();
    EXPECT_EQ(answers, (std::vector<ServiceStatus>{ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success,
                                                   ServiceStatus::Success, ServiceStatus::Failed}));

    // Called without arguments, Standings covers both boards, and the empty name has not become a
    // third.
    const std::vector<engine::LeaderboardStanding> all = client.Standings();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].boardId, "area1");
    EXPECT_EQ(all[0].bestScores, (std::vector<std::int64_t>{300, 120}));
    EXPECT_EQ(all[1].boardId, "area2");
    EXPECT_EQ(all[1].bestScores, (std::vector<std::int64_t>{0}));
}

TEST_F(LocalGameServicesTest, TheLeaderboardScreenGetsTheStandingsWhenSignedIn) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    std::optional<ServiceStatus> answer;
    // Two things are missing here, the sign-in and the screen. NotSignedIn is the answer, so the
    // sign-in is checked first.
    client.ShowLeaderboard("", [&](ServiceStatus s) { answer = s; });
    client.Pump();
    EXPECT_EQ(answer, ServiceStatus::NotSignedIn);

    SignIn(client);
    client.ShowLeaderboard("", [&](ServiceStatus s) { answer = s; });
    client.Pump();
    EXPECT_EQ(answer, ServiceStatus::Unavailable) << "no screen to draw on";

    std::vector<engine::LeaderboardStanding> shown;
    int screens = 0;
    client.SetLeaderboardScreen([&](const std::vector<engine::LeaderboardStanding>& s) {
        shown = s;
        ++screens;
    });
    // The report goes into the queue ahead of the request for the screen, so the 42 is already
    // stored when the standings are collected. It also shows that a request may come with an empty
    // callback.
    client.ReportScore(42, "area3", {});
    client.ShowLeaderboard("", [&](ServiceStatus s) { answer = s; });
    // The screen callback must not run inside ShowLeaderboard; like an answer, it waits for the
    // pump.
    EXPECT_EQ(screens, 0);
    client.Pump();
    EXPECT_EQ(answer, ServiceStatus::Success);
    ASSERT_EQ(screens, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].bestScores, (std::vector<std::int64_t>{42}));
}

TEST_F(LocalGameServicesTest, ASavedGameIsStoredReadBackAndVersioned) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    SignIn(client);

    // A name that was never saved still opens: the handle has version 0 and reads as empty data
    // with Success, not as an error.
    SavedGame fresh = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
    EXPECT_TRUE(fresh.isOpen);
    EXPECT_EQ(fresh.version, 0);
    EXPECT_EQ(Read(client, fresh), std::make_pair(ServiceStatus::Success, std::string()));

    // The first commit turns version 0 into version 1. It also uses up the handle, so further
    // writing needs a new Open.
    EXPECT_EQ(Commit(client, fresh, "1/2/3", 90.5), ServiceStatus::Success);
    // One open serves one commit.
    EXPECT_EQ(Commit(client, fresh, "again", 91.0), ServiceStatus::Failed);

    auto current = client.CurrentVersion("CloudData_Base");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->version, 1);
    EXPECT_EQ(current->totalPlayTimeSeconds, 90.5);
    EXPECT_EQ(current->description, "at 90.500000");
    EXPECT_EQ(std::string(current->data.begin(), current->data.end()), "1/2/3");

    SavedGame next = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
    EXPECT_EQ(next.version, 1);
    EXPECT_EQ(next.totalPlayTimeSeconds, 90.5);
    EXPECT_EQ(Read(client, next), std::make_pair(ServiceStatus::Success, std::string("1/2/3")));
    // Empty data is a valid save: it becomes version 2 and replaces "1/2/3" as the current one,
    // rather than being ignored.
    EXPECT_EQ(Commit(client, next, "", 100.0), ServiceStatus::Success);
    EXPECT_EQ(client.VersionCount("CloudData_Base"), 2);
    EXPECT_TRUE(client.CurrentVersion("CloudData_Base")->data.empty());
}

TEST_F(LocalGameServicesTest, SavedGamesNeedASignedInUserAndSavedGamesTurnedOn) {
    LocalGameServices off;
    // The default config leaves saved games off. The player is signed in here, so Unavailable can
    // only come from that setting.
    off.Initialize({});
    SignIn(off);
    std::optional<ServiceStatus> answer;
    off.OpenSavedGame("CloudData_Base", ConflictPolicy::LongestPlaytime, [&](ServiceStatus s, const SavedGame&) { answer = s; });
    off.Pump();
    EXPECT_EQ(answer, ServiceStatus::Unavailable);

    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    // This client never calls SignIn. It shares the data folder with `off`, whose stored sign-in
    // it picks up on Initialize.
    SavedGame game = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
    // The handle was opened while signed in, but commit and read check the sign-in again, so
    // holding an open handle is not enough.
    client.SignOut();
    EXPECT_EQ(Commit(client, game, "x", 1.0), ServiceStatus::NotSignedIn);
    EXPECT_EQ(Read(client, game).first, ServiceStatus::NotSignedIn);
    client.OpenSavedGame("CloudData_Base", ConflictPolicy::LongestPlaytime, [&](ServiceStatus s, const SavedGame&) { answer = s; });
    client.Pump();
    EXPECT_EQ(answer, ServiceStatus::NotSignedIn);
    EXPECT_FALSE(client.CurrentVersion("CloudData_Base"));
}

// Two handles opened on one version, committed one after the other: the second is a conflict,
// settled by its policy. A second commit that loses says so and stores nothing: the player must
// not read "saved" while the cloud keeps the other copy.
struct ConflictCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits only.
    const char* name;
    ConflictPolicy policy;
    // Play times in seconds of the first and second commit. They decide the outcome only under
    // LongestPlaytime.
    double firstPlayed;
    double secondPlayed;
    ServiceStatus secondAnswer;
    // Data expected to be current after both commits; `versions` is the number stored by then,
    // which stays at 1 when the second commit loses.
    const char* current;
    int versions;
};

class SavedGameConflictTest : public LocalGameServicesTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(SavedGameConflictTest, TheHandlesPolicyPicksTheCurrentVersion) {
    const ConflictCase& c = GetParam();
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    SignIn(client);
    // Both handles are opened before either commit, so both start from version 0. Opening `b`
    // after the first commit would give it version 1 and no conflict would arise.
    SavedGame a = Open(client, "CloudData_Base", c.policy);
    SavedGame b = Open(client, "CloudData_Base", c.policy);
    ASSERT_EQ(Commit(client, a, "first", c.firstPlayed), ServiceStatus::Success);
    EXPECT_EQ(Commit(client, b, "second", c.secondPlayed), c.secondAnswer);

    auto current = client.CurrentVersion("CloudData_Base");
    ASSERT_TRUE(current);
    EXPECT_EQ(std::string(current->data.begin(), current->data.end()), c.current);
    EXPECT_EQ(client.VersionCount("CloudData_Base"), c.versions);
    // The losing handle is spent like a committed one.
    EXPECT_EQ(Commit(client, b, "again", c.secondPlayed + 1000.0), ServiceStatus::Failed);
}

// With LongestPlaytime, 500 against 100 keeps "first", 100 against 500 takes "second", and a tie
// at 100 goes to the later commit. MostRecentlySaved takes "second" although it has 100 against
// 500.
INSTANTIATE_TEST_SUITE_P(
    Policies, SavedGameConflictTest,
    ::testing::Values(
        ConflictCase{"LongestKeepsTheEarlierCommit", ConflictPolicy::LongestPlaytime, 500.0, 100.0, ServiceStatus::ConflictLost, "first", 1},
        ConflictCase{"LongestTakesTheLaterCommit", ConflictPolicy::LongestPlaytime, 100.0, 500.0, ServiceStatus::Success, "second", 2},
        ConflictCase{"LongestTieTakesTheLaterCommit", ConflictPolicy::LongestPlaytime, 100.0, 100.0, ServiceStatus::Success, "second", 2},
        ConflictCase{"MostRecentTakesTheLaterCommit", ConflictPolicy::MostRecentlySaved, 500.0, 100.0, ServiceStatus::Success, "second", 2}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.name); });

// Years of saves and sign-ins stay small: the newest versions and reports are kept, the current
// version and the best scores among them.
TEST_F(LocalGameServicesTest, StoredVersionsAndScoreReportsAreBoundedToTheNewest) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    SignIn(client);
    // Five commits more than are kept, so the oldest must be dropped. Play time rises with each,
    // which makes the last commit the current version under the policy too.
    const int commits = LocalGameServices::kKeptVersions + 5;
    for (int n = 1; n <= commits; ++n) {
        SavedGame g = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
        ASSERT_EQ(Commit(client, g, "save " + std::to_string(n), 10.0 * n), ServiceStatus::Success);
    }
    EXPECT_EQ(client.VersionCount("CloudData_Base"), LocalGameServices::kKeptVersions);
    auto current = client.CurrentVersion("CloudData_Base");
    ASSERT_TRUE(current);
    EXPECT_EQ(std::string(current->data.begin(), current->data.end()), "save " + std::to_string(commits));
    // Reading through a fresh handle checks that the data of the current version survived the
    // trimming, not just its entry.
    SavedGame g = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
    EXPECT_EQ(Read(client, g).second, "save " + std::to_string(commits));

    // A best that rises with every run, reported at every sign-in, beside another board.
    const int reports = LocalGameServices::kKeptReportsPerBoard + 20;
    std::vector<ServiceStatus> answers;
    for (int n = 1; n <= reports; ++n) {
        client.ReportScore(n, "area1", [&](ServiceStatus s) { answers.push_back(s); });
        // Area2 gets the same score each time, and its count still reaches the limit, so repeated
        // scores are stored as separate reports. Both boards end up full, which shows that the
        // limit holds per board.
        client.ReportScore(7, "area2", [&](ServiceStatus s) { answers.push_back(s); });
    }
    client.Pump();
    EXPECT_EQ(answers, std::vector<ServiceStatus>(static_cast<std::size_t>(2 * reports), ServiceStatus::Success));
    EXPECT_EQ(client.ReportCount("area1"), LocalGameServices::kKeptReportsPerBoard);
    EXPECT_EQ(client.ReportCount("area2"), LocalGameServices::kKeptReportsPerBoard);
    // Scores rise from 1 to `reports`, so the three best are also the three newest. Dropping
    // anything but the oldest reports would break this list.
    auto standings = client.Standings("area1", 3);
    ASSERT_EQ(standings.size(), 1u);
    EXPECT_EQ(standings[0].bestScores, (std::vector<std::int64_t>{reports, reports - 1, reports - 2}));
}

// Runs `sql` on the client's database through a connection of its own, as another process
// would, and returns the first column of the rows it gives. A write there fails while the client
// holds the database inside a transaction.
std::vector<std::string> OnTheSide(const std::filesystem::path& db, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* side = nullptr;
    EXPECT_EQ(sqlite3_open(db.string().c_str(), &side), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec calls the lambda once per row; a captureless lambda converts to the C callback
    // it wants, and `rows` travels through the void pointer. A NULL column becomes an empty
    // string, and a nonzero return would stop the query.
    const int status = sqlite3_exec(
        side, sql.c_str(),
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
            return 0;
        },
        &rows, &error);
    EXPECT_EQ(status, SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to be released with its own function, which
    // accepts null when there was no error.
    sqlite3_free(error);
    sqlite3_close(side);
    return rows;
}

// The second row a write puts in any of the store's tables fails, as a full disk fails a write
// part-way through a transaction: the first row has landed inside it.
void FailTheSecondRowWritten(const std::filesystem::path& db) {
    // The names are read before the counter table exists, so the counter gets no trigger of its
    // own. Tables starting with "sqlite_" belong to SQLite, which allows no triggers on them.
    const std::vector<std::string> tables =
        OnTheSide(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    std::string sql = "CREATE TABLE planted_writes (n INTEGER); INSERT INTO planted_writes VALUES (0);";
    // Each table gets one trigger for inserts and one for updates, all sharing one counter. The
    // first row raises it from 0 to 1 and passes; the second makes it 2 and is aborted. ABORT
    // undoes only the failing statement and leaves the transaction open, so the client itself has
    // to roll back the first row.
    for (const std::string& t : tables)
        for (const char* kind : {"INSERT", "UPDATE"})
            sql += std::string("CREATE TRIGGER planted_") + kind + "_" + t + " AFTER " + kind + " ON " + t +
                   " BEGIN UPDATE planted_writes SET n = n + 1;"
                   " SELECT RAISE(ABORT, 'disk full') WHERE (SELECT n FROM planted_writes) >= 2; END;";
    OnTheSide(db, sql);
}

// Removes what FailTheSecondRowWritten planted. Trigger names are looked up in the schema by their
// prefix, so this needs no list of the store's tables.
void WritesWorkAgain(const std::filesystem::path& db) {
    std::string sql = "DROP TABLE planted_writes;";
    for (const std::string& t : OnTheSide(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'planted_%'"))
        sql += "DROP TRIGGER " + t + ";";
    OnTheSide(db, sql);
}

// A commit that fails inside its transaction is reported as failed and leaves no trace of its
// first row; the store is not left inside the transaction, so the next commit goes through.
TEST_F(LocalGameServicesTest, ACommitFailingPartWayLeavesNothingAndTheNextOneWorks) {
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    client.SetDebugLogEnabled(false);
    SignIn(client);
    ASSERT_EQ(Commit(client, Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime), "first", 10.0), ServiceStatus::Success);

    const std::filesystem::path db = client.databasePath();
    FailTheSecondRowWritten(db);
    SavedGame failing = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
    // The counter is part of the database, so rolling back the failed commit also takes back its
    // count.
    EXPECT_EQ(Commit(client, failing, "second", 20.0), ServiceStatus::Failed);
    EXPECT_EQ(client.VersionCount("CloudData_Base"), 1);
    ASSERT_TRUE(client.CurrentVersion("CloudData_Base"));
    EXPECT_EQ(client.CurrentVersion("CloudData_Base")->version, 1);
    // A write from beside: it fails if the failed commit left its transaction open.
    WritesWorkAgain(db);

    SavedGame next = Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime);
    EXPECT_EQ(next.version, 1);
    EXPECT_EQ(Commit(client, next, "third", 30.0), ServiceStatus::Success);
    EXPECT_EQ(client.VersionCount("CloudData_Base"), 2);
    auto current = client.CurrentVersion("CloudData_Base");
    ASSERT_TRUE(current);
    // Version 2, not 3: the failed commit has not used up a version number.
    EXPECT_EQ(current->version, 2);
    EXPECT_EQ(std::string(current->data.begin(), current->data.end()), "third");
}

TEST_F(LocalGameServicesTest, ADamagedDatabaseIsKeptAsideAndANewOneStarted) {
    std::filesystem::create_directories(data.path() / "GameServices");
    const std::filesystem::path db = data.path() / "GameServices" / LocalGameServices::kDatabaseName;
    // SQLite files start with a fixed header text, so a page of one repeated letter is rejected as
    // not being a database.
    const std::string junk(4096, 'x');
    ASSERT_TRUE(engine::WriteFileAtomic(db, junk));

    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    client.SetDebugLogEnabled(false);
    EXPECT_TRUE(client.databaseOpen());
    // The old bytes must be unchanged under the new name, so that whatever can be saved from them
    // is still there.
    EXPECT_EQ(engine::ReadWholeFile(db.string() + ".corrupt"), junk);
    SignIn(client);
    EXPECT_TRUE(client.IsAuthenticated());
}

// A database another process holds is busy, not damaged: the start waits for the lock, and when
// it is held past the wait the requests fail until it is free, and nothing is kept aside.
TEST_F(LocalGameServicesTest, ABusyDatabaseIsWaitedForAndNeverKeptAside) {
    {
        LocalGameServices first;
        first.Initialize(SavedGamesOn());
        SignIn(first);
        ASSERT_EQ(Commit(first, Open(first, "CloudData_Base", ConflictPolicy::LongestPlaytime), "kept", 50.0), ServiceStatus::Success);
    }
    const std::filesystem::path db = data.path() / "GameServices" / LocalGameServices::kDatabaseName;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
    // write. ROLLBACK gives it back without changing anything.
    auto lock = [other] { return sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK; };
    auto unlock = [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };

    // Held for a moment, well within the wait: the start simply opens it.
    ASSERT_TRUE(lock());
    // Initialize blocks this thread while it waits, so another thread has to free the lock. The
    // join below comes before the next use of `other`, so the two threads do not use the
    // connection at the same time.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        unlock();
    });
    LocalGameServices waited;
    waited.Initialize(SavedGamesOn());
    release.join();
    EXPECT_TRUE(waited.databaseOpen());
    EXPECT_TRUE(waited.IsAuthenticated());

    // Held past the wait.
    ASSERT_TRUE(lock());
    LocalGameServices client;
    client.Initialize(SavedGamesOn());
    client.SetDebugLogEnabled(false);
    EXPECT_FALSE(client.databaseOpen());
    std::optional<ServiceStatus> answer;
    client.Authenticate(false, [&](ServiceStatus s) { answer = s; });
    client.Pump();
    // The request is answered with Failed rather than left waiting, so the game gets its callback
    // even without a database.
    EXPECT_EQ(answer, ServiceStatus::Failed);
    unlock();
    sqlite3_close(other);

    std::error_code ec;
    EXPECT_EQ(std::filesystem::symlink_status(db.string() + ".corrupt", ec).type(), std::filesystem::file_type::not_found);
    // There is no second Initialize: with the lock gone, the same client opens the database when
    // it carries out this request.
    SignIn(client);
    EXPECT_TRUE(client.databaseOpen());
    EXPECT_EQ(Read(client, Open(client, "CloudData_Base", ConflictPolicy::LongestPlaytime)).second, "kept");
}

// What stands in place of the database and is no file can never be opened: it is kept aside like
// a damaged one, and a new database serves the player from this start on.
TEST_F(LocalGameServicesTest, AFolderAFifoOrADanglingLinkInPlaceOfTheDatabaseIsKeptAside) {
    struct Case {
        const char* what;
        // Puts the obstacle at the path where the database belongs. An ASSERT failing in here
        // returns from the lambda only, not from the test.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.parent_path() / "gone.db", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = data.path() / "GameServices";
        // Clears the obstacle's kept-aside copy and the new database from the previous round, so a
        // ".corrupt" entry found below was made in this one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path db = folder / LocalGameServices::kDatabaseName;
        c.make(db);

        LocalGameServices client;
        client.Initialize(SavedGamesOn());
        client.SetDebugLogEnabled(false);
        EXPECT_TRUE(client.databaseOpen());
        EXPECT_TRUE(std::filesystem::is_regular_file(db));
        std::error_code ec;
        // symlink_status looks at the link itself. Following it would report a dangling link that
        // was moved aside as not found.
        EXPECT_NE(std::filesystem::symlink_status(db.string() + ".corrupt", ec).type(), std::filesystem::file_type::not_found);
        SignIn(client);
    }
}

// A database that cannot be written still serves a cloud load to a player signed in before: the
// sign-in writes nothing that is already set. Root's power to write through any file mode is
// dropped for the run.
TEST_F(LocalGameServicesTest, AReadOnlyDatabaseServesACloudLoadToAPlayerSignedInBefore) {
    {
        LocalGameServices first;
        first.Initialize(SavedGamesOn());
        SignIn(first);
        ASSERT_EQ(Commit(first, Open(first, "CloudData_Base", ConflictPolicy::LongestPlaytime), "kept", 50.0), ServiceStatus::Success);
    }
    const std::filesystem::path folder = data.path() / "GameServices";
    namespace fs = std::filesystem;
    // Without write permission on the folder, SQLite can create no journal beside the database;
    // the file's own mode then forbids changing its contents.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(folder / LocalGameServices::kDatabaseName, fs::perms::owner_read);

    // The child gets a copy of unflushed output and could print it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Assertions made in the child would not reach the parent's test result, so each step reports
    // through its own exit code. _exit also skips destructors, leaving the temporary folder to the
    // parent.
    if (child == 0) {
        if (!DropFileModeOverride()) ::_exit(10);
        LocalGameServices client;
        client.Initialize(SavedGamesOn());
        client.SetDebugLogEnabled(false);
        std::optional<ServiceStatus> signIn;
        client.Authenticate(false, [&](ServiceStatus s) { signIn = s; });
        client.Pump();
        if (signIn != ServiceStatus::Success) ::_exit(1);
        SavedGame game;
        client.OpenSavedGame("CloudData_Base", ConflictPolicy::LongestPlaytime, [&](ServiceStatus s, const SavedGame& g) {
            if (s == ServiceStatus::Success) game = g;
        });
        client.Pump();
        if (!game.isOpen) ::_exit(2);
        std::string bytes;
        client.ReadSavedGame(game, [&](ServiceStatus s, const std::vector<std::uint8_t>& d) {
            if (s == ServiceStatus::Success) bytes.assign(d.begin(), d.end());
        });
        client.Pump();
        ::_exit(bytes == "kept" ? 0 : 3);
    }
    const int status = WaitOrKill(child, 30);
    // Must come before the ASSERT, which may return early: files cannot be removed from a folder
    // that is not writable. The database may stay read-only, since deleting a file depends on its
    // folder's mode.
    fs::permissions(folder, fs::perms::owner_all);
    // The exit code means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    // 1: the sign-in failed, 2: the open, 3: the read.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
