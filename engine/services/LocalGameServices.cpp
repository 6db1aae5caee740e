/*
 * Serves sign-in, leaderboards and saved games from a SQLite database in a local folder. Requests
 * with a callback are queued as closures and run by the next Pump, so their checks see the state
 * at that moment, not at the call. Initialize has to come first, since the database is not opened
 * before it. The sign-in flag lives both in the profile row and in signedIn_, which the score and
 * saved-game requests test. Opening a saved game gives a handle, which reading and committing then
 * need.
 */
#include "engine/services/LocalGameServices.h"

#include "engine/io/Device.h"
#include "engine/io/FileIo.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Runs on each open, so each statement has to tolerate what exists already. The CHECK allows the
// profile a single row, id 1. AUTOINCREMENT never gives an id twice, so the order of ids is the
// order of reports, which the trim in ReportScore relies on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  player_name TEXT NOT NULL,"
    "  signed_in INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS score_reports ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  board TEXT NOT NULL,"
    "  score INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS score_reports_board ON score_reports (board, score);"
    "CREATE TABLE IF NOT EXISTS saved_game_versions ("
    "  name TEXT NOT NULL,"
    "  version INTEGER NOT NULL,"
    "  played_seconds REAL NOT NULL,"
    "  description TEXT NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY (name, version));"
    "CREATE TABLE IF NOT EXISTS saved_games ("
    "  name TEXT PRIMARY KEY,"
    "  current_version INTEGER NOT NULL);";

// The profile's name: the account the game runs under, as a phone shows its player's name.
// Empty when there is none: the player is then named at each ask (SetUnnamedPlayerName).
std::string DefaultPlayerName() {
    for (const char* var : {"USER", "USERNAME", "LOGNAME"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

// A prepared statement that finalises itself.
class Statement {
public:
    // A null database or SQL that does not prepare leaves stmt_ null; binding then does nothing
    // and Step returns SQLITE_ERROR, so callers need only test the result of Step or Run.
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, result columns from 0. SQLITE_TRANSIENT makes SQLite copy the text,
    // so a temporary string may be bound.
    Statement& Bind(int i, std::string_view text) {
        if (stmt_) sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, std::int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    Statement& Bind(int i, double value) {
        if (stmt_) sqlite3_bind_double(stmt_, i, value);
        return *this;
    }
    Statement& BindBlob(int i, const std::vector<std::uint8_t>& data) {
        // A zero-length blob is still a blob, not NULL: the column is NOT NULL.
        static const std::uint8_t kEmpty = 0;
        if (stmt_) sqlite3_bind_blob(stmt_, i, data.empty() ? &kEmpty : data.data(), static_cast<int>(data.size()),
                                     SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    bool Run() { return Step() == SQLITE_DONE; }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    double Real(int col) const { return sqlite3_column_double(stmt_, col); }
    // The text is fetched before its length, because the fetch may convert the value and change
    // the byte count. A NULL column gives an empty string.
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    std::vector<std::uint8_t> Blob(int col) const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
        const int n = sqlite3_column_bytes(stmt_, col);
        return p && n > 0 ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// SQLite's own word that the file is not a sound database; anything else (a lock held past the
// wait, a folder that cannot be written, a full disk) says nothing about the file.
bool IsDamage(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// An empty folder means that each Initialize asks the device for one. The flag reads the member,
// because the parameter has been moved from by then; folder_ must therefore be declared before
// folderFromDevice_.
LocalGameServices::LocalGameServices(std::filesystem::path folder)
    : folder_(std::move(folder)), folderFromDevice_(folder_.empty()) {}

LocalGameServices::~LocalGameServices() { CloseDatabase(); }

// The old database is closed before folder_ can change, and initialized_ is set before
// EnsureDatabase, which refuses to open anything without it. LoadProfile comes last as it reads
// the database; without one it leaves the player signed out.
void LocalGameServices::Initialize(const GameServicesConfig& config) {
    config_ = config;
    due_.clear();
    openHandles_.clear();
    CloseDatabase();
    if (folderFromDevice_) folder_ = std::filesystem::path(Device::PersistentDataPath()) / kFolderName;
    // A folder or database that cannot be made costs only the online services; the game starts.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    initialized_ = true;
    EnsureDatabase();
    LoadProfile();
}

// Returns at once when the database is open. Otherwise it tries to open the file, and only a
// damaged one is moved aside for a second try with a fresh file. Any other failure leaves the file
// in place for a later call, such as the one in Authenticate.
bool LocalGameServices::EnsureDatabase() {
    if (db_) return true;
    if (!initialized_) return false;
    const std::filesystem::path path = databasePath();
    // A folder, a FIFO or a dangling link can never be opened as a database (SQLite would refuse
    // it at every start); it goes aside like a damaged file.
    bool damaged = IsNonRegularEntry(path);
    if (!damaged) {
        const int code = OpenDatabase();
        if (code == SQLITE_OK) return true;
        // sqlite3_open_v2 can hand back a handle even when it fails, and the rest of the class
        // takes a non-null db_ for a usable database.
        CloseDatabase();
        damaged = IsDamage(code);
        if (!damaged) Log("game services database: not opened now (" + std::string(sqlite3_errstr(code)) + ")");
    }
    if (!damaged) return false;
    KeepCorruptAside(path);
    // The damaged file's journal belongs to it, not to the new one.
    std::filesystem::path journal = path;
    journal += "-journal";
    std::error_code ec;
    if (std::filesystem::symlink_status(journal, ec).type() != std::filesystem::file_type::not_found) KeepCorruptAside(journal);
    if (OpenDatabase() == SQLITE_OK) return true;
    CloseDatabase();
    return false;
}

// Returns SQLITE_OK only once the schema and the profile row are in place. On failure db_ may
// still be set, and the caller closes it; by then the statements made here are finalised, which
// sqlite3_close needs.
int LocalGameServices::OpenDatabase() {
    int code = sqlite3_open_v2(databasePath().string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A file that is not a database fails here, on the first real read.
    char* error = nullptr;
    code = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (code != SQLITE_OK) return code;
    Statement check(db_, "SELECT COUNT(*) FROM profile");
    if (!check.ok()) return sqlite3_errcode(db_);
    code = check.Step();
    if (code != SQLITE_ROW) return code;
    if (check.Int(0) == 0) {
        Statement add(db_, "INSERT INTO profile (id, player_name, signed_in) VALUES (1, ?, 0)");
        add.Bind(1, DefaultPlayerName());
        code = add.Step();
        if (code != SQLITE_DONE) return code;
    }
    return SQLITE_OK;
}

void LocalGameServices::CloseDatabase() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool LocalGameServices::Exec(const char* sql) const {
    if (!db_) return false;
    char* error = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) Log(std::string("game services database: ") + (error ? error : "error"));
    sqlite3_free(error);
    return ok;
}

// IMMEDIATE takes the write lock at the start, so what a transaction reads cannot be changed by
// another process before it writes. Waiting for the lock is bounded by kBusyTimeoutMs.
bool LocalGameServices::Begin() const { return Exec("BEGIN IMMEDIATE"); }
bool LocalGameServices::Commit() const { return Exec("COMMIT"); }
void LocalGameServices::Rollback() const {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Clears both fields first, so a failed read ends as signed out and unnamed and does not keep old
// values.
void LocalGameServices::LoadProfile() {
    signedIn_ = false;
    playerName_.clear();
    Statement q(db_, "SELECT player_name, signed_in FROM profile WHERE id = 1");
    if (q.ok() && q.Step() == SQLITE_ROW) {
        playerName_ = q.Text(0);
        signedIn_ = q.Int(1) != 0;
    }
}

bool LocalGameServices::WriteSignedIn(bool signedIn) {
    Statement w(db_, "UPDATE profile SET signed_in = ? WHERE id = 1");
    w.Bind(1, static_cast<std::int64_t>(signedIn ? 1 : 0));
    // Without a database Run is false first, so sqlite3_changes never gets a null handle. The
    // count must be 1 because an UPDATE that matches no row still succeeds. signedIn_ follows only
    // a stored change.
    if (!w.Run() || sqlite3_changes(db_) != 1) return false;
    signedIn_ = signedIn;
    return true;
}

void LocalGameServices::Log(const std::string& line) const {
    if (debugLog_) std::fprintf(stderr, "%s\n", line.c_str());
}

void LocalGameServices::Queue(std::function<void()> request) { due_.push_back(std::move(request)); }

void LocalGameServices::Authenticate(bool /*silent*/, StatusCallback done) {
    Queue([this, done = std::move(done)] {
        if (EnsureDatabase()) LoadProfile();
        // A flag already set is not written again: a database that cannot be written now (read
        // only, or another process holding its lock) still serves a player signed in before.
        const bool ok = db_ && (signedIn_ || WriteSignedIn(true));
        if (ok) LoadProfile();
        if (done) done(ok ? ServiceStatus::Success : ServiceStatus::Failed);
    });
}

// Signing out answers nothing; it takes effect at once, so the next signed-in test sees it.
void LocalGameServices::SignOut() {
    // The player is signed out in memory even when the database cannot be written. Dropping the
    // handles means a saved game opened before must be opened again after the next sign-in.
    if (!WriteSignedIn(false)) signedIn_ = false;
    openHandles_.clear();
}

void LocalGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, StatusCallback done) {
    Queue([this, score, board = std::string(leaderboardId), done = std::move(done)] {
        ServiceStatus status = ServiceStatus::Success;
        if (!signedIn_) {
            status = ServiceStatus::NotSignedIn;
        } else if (board.empty()) {
            status = ServiceStatus::Failed;
        } else if (!Begin()) {
            status = ServiceStatus::Failed;
        } else {
            Statement w(db_, "INSERT INTO score_reports (board, score) VALUES (?, ?)");
            w.Bind(1, board).Bind(2, score);
            // Runs after the insert, so the new report is among those counted. It keeps the newest
            // ids whatever their score: with a limit of 3, ids 4, 5, 6 and 7 become 5, 6 and 7. ?1
            // is bound once and used twice.
            Statement trim(db_,
                           "DELETE FROM score_reports WHERE board = ?1 AND id NOT IN "
                           "(SELECT id FROM score_reports WHERE board = ?1 ORDER BY id DESC LIMIT ?2)");
            trim.Bind(1, board).Bind(2, static_cast<std::int64_t>(kKeptReportsPerBoard));
            if (w.Run() && trim.Run() && Commit()) {
                status = ServiceStatus::Success;
            } else {
                Rollback();
                status = ServiceStatus::Failed;
            }
        }
        if (done) done(status);
    });
}

// An empty board name lists every board, by name. DISTINCT counts equal scores once: reports of
// 80, 80 and 50 with perBoard 2 give 80, 50. Without a database the list is empty.
std::vector<LeaderboardStanding> LocalGameServices::Standings(std::string_view onlyBoard, int perBoard) const {
    std::vector<LeaderboardStanding> out;
    Statement boards(db_, onlyBoard.empty() ? "SELECT DISTINCT board FROM score_reports ORDER BY board"
                                            : "SELECT DISTINCT board FROM score_reports WHERE board = ?");
    if (!onlyBoard.empty()) boards.Bind(1, onlyBoard);
    while (boards.Step() == SQLITE_ROW) {
        LeaderboardStanding standing;
        standing.boardId = boards.Text(0);
        Statement best(db_, "SELECT DISTINCT score FROM score_reports WHERE board = ? ORDER BY score DESC LIMIT ?");
        best.Bind(1, standing.boardId).Bind(2, static_cast<std::int64_t>(perBoard));
        while (best.Step() == SQLITE_ROW) standing.bestScores.push_back(best.Int(0));
        out.push_back(std::move(standing));
    }
    return out;
}

std::string LocalGameServices::UserName() const {
    if (!signedIn_) return {};
    if (!playerName_.empty()) return playerName_;
    return unnamedPlayer_ ? unnamedPlayer_() : std::string("Player");
}

void LocalGameServices::ShowLeaderboard(std::string_view leaderboardId, StatusCallback done) {
    Queue([this, board = std::string(leaderboardId), done = std::move(done)] {
        ServiceStatus status = ServiceStatus::Success;
        if (!signedIn_) {
            status = ServiceStatus::NotSignedIn;
            // The sign-in screen is offered, yet this request still answers NotSignedIn; the board
            // has to be asked for again.
            if (signInScreen_) signInScreen_();
        } else if (!screen_) {
            status = ServiceStatus::Unavailable;
        } else if (!db_) {
            status = ServiceStatus::Failed;
        } else {
            screen_(Standings(board));
        }
        if (done) done(status);
    });
}

// nullopt stands both for a game with no stored version and for a query that failed.
std::optional<LocalGameServices::StoredVersion> LocalGameServices::CurrentVersion(std::string_view name) const {
    Statement q(db_,
                "SELECT v.version, v.played_seconds, v.description, v.data FROM saved_games g "
                "JOIN saved_game_versions v ON v.name = g.name AND v.version = g.current_version WHERE g.name = ?");
    q.Bind(1, name);
    if (q.Step() != SQLITE_ROW) return std::nullopt;
    return StoredVersion{q.Int(0), q.Real(1), q.Text(2), q.Blob(3)};
}

int LocalGameServices::VersionCount(std::string_view name) const {
    Statement q(db_, "SELECT COUNT(*) FROM saved_game_versions WHERE name = ?");
    q.Bind(1, name);
    return q.Step() == SQLITE_ROW ? static_cast<int>(q.Int(0)) : 0;
}

int LocalGameServices::ReportCount(std::string_view board) const {
    Statement q(db_, "SELECT COUNT(*) FROM score_reports WHERE board = ?");
    q.Bind(1, board);
    return q.Step() == SQLITE_ROW ? static_cast<int>(q.Int(0)) : 0;
}

void LocalGameServices::OpenSavedGame(std::string_view name, ConflictPolicy policy, OpenCallback done) {
    Queue([this, name = std::string(name), policy, done = std::move(done)] {
        SavedGame game;
        game.name = name;
        game.policy = policy;
        ServiceStatus status = ServiceStatus::Success;
        if (!config_.enableSavedGames) {
            status = ServiceStatus::Unavailable;
        } else if (!signedIn_) {
            status = ServiceStatus::NotSignedIn;
        } else if (!db_ || name.empty()) {
            status = ServiceStatus::Failed;
        } else {
            // With nothing stored the open still succeeds and version stays 0, which ReadSavedGame
            // answers with empty data.
            if (auto current = CurrentVersion(name)) {
                game.version = current->version;
                game.description = current->description;
                game.totalPlayTimeSeconds = current->totalPlayTimeSeconds;
            }
            game.isOpen = true;
            game.handle = nextHandle_++;
            // A copy is kept, and CommitSavedGame takes name, version and policy from it, not from
            // the caller's struct.
            openHandles_.push_back(game);
        }
        if (done) done(status, game);
    });
}

void LocalGameServices::ReadSavedGame(const SavedGame& game, ReadCallback done) {
    Queue([this, game, done = std::move(done)] {
        static const std::vector<std::uint8_t> kNothing;
        const bool open = std::any_of(openHandles_.begin(), openHandles_.end(),
                                      [&](const SavedGame& h) { return h.handle == game.handle && game.isOpen; });
        if (!signedIn_ || !open) {
            if (done) done(signedIn_ ? ServiceStatus::Failed : ServiceStatus::NotSignedIn, kNothing);
            return;
        }
        if (game.version == 0) {
            if (done) done(ServiceStatus::Success, kNothing);
            return;
        }
        // The version recorded in the caller's SavedGame is read, not the current one; once later
        // commits have trimmed it away, the read answers Failed.
        Statement q(db_, "SELECT data FROM saved_game_versions WHERE name = ? AND version = ?");
        q.Bind(1, game.name).Bind(2, game.version);
        if (q.Step() != SQLITE_ROW) {
            if (done) done(ServiceStatus::Failed, kNothing);
            return;
        }
        const std::vector<std::uint8_t> data = q.Blob(0);
        if (done) done(ServiceStatus::Success, data);
    });
}

// Inserts the new version, then decides the conflict, and only then moves current_version to it
// and trims old ones, all in one transaction. Success or a lost conflict uses the handle up; after
// any other failure it stays open, so the commit can be tried again.
void LocalGameServices::CommitSavedGame(const SavedGame& game, std::vector<std::uint8_t> data, SavedGameMetadataUpdate update,
                                        StatusCallback done) {
    Queue([this, game, data = std::move(data), update = std::move(update), done = std::move(done)] {
        auto it = std::find_if(openHandles_.begin(), openHandles_.end(),
                               [&](const SavedGame& h) { return h.handle == game.handle && game.isOpen; });
        ServiceStatus status = ServiceStatus::Failed;
        if (!signedIn_) {
            status = ServiceStatus::NotSignedIn;
        } else if (it != openHandles_.end() && Begin()) {
            const SavedGame opened = *it;
            bool ok = true;
            std::int64_t newest = 0;
            {
                // MAX of no rows is NULL, which COALESCE turns into 0, so a game's first version
                // is 1.
                Statement q(db_, "SELECT COALESCE(MAX(version), 0) FROM saved_game_versions WHERE name = ?");
                q.Bind(1, opened.name);
                ok = q.Step() == SQLITE_ROW;
                if (ok) newest = q.Int(0);
            }
            const std::int64_t version = newest + 1;
            if (ok) {
                Statement w(db_,
                            "INSERT INTO saved_game_versions (name, version, played_seconds, description, data) "
                            "VALUES (?, ?, ?, ?, ?)");
                w.Bind(1, opened.name).Bind(2, version).Bind(3, update.totalPlayTimeSeconds).Bind(4, update.description);
                w.BindBlob(5, data);
                ok = w.Run();
            }
            // The new version becomes current unless the handle was opened on an older version
            // than the current one and the policy keeps the other: then nothing is stored.
            bool lost = false;
            if (ok) {
                // The new version is not current yet, so this still finds the earlier one.
                // Example: a handle opened on version 3 meets current version 4 with 500 seconds
                // played; under LongestPlaytime a commit of 400 seconds loses, while one of 500
                // wins because the comparison is strict. Under MostRecentlySaved the commit never
                // loses.
                std::optional<StoredVersion> head = CurrentVersion(opened.name);
                lost = head && head->version != opened.version && opened.policy == ConflictPolicy::LongestPlaytime &&
                       head->totalPlayTimeSeconds > update.totalPlayTimeSeconds;
            }
            if (ok && !lost) {
                Statement w(db_,
                            "INSERT INTO saved_games (name, current_version) VALUES (?, ?) "
                            "ON CONFLICT (name) DO UPDATE SET current_version = excluded.current_version");
                w.Bind(1, opened.name).Bind(2, version);
                // Version numbers up to version - kKeptVersions go: if 3 were kept, storing
                // version 7 would delete 4 and below and leave 5, 6 and 7.
                Statement trim(db_, "DELETE FROM saved_game_versions WHERE name = ? AND version <= ?");
                trim.Bind(1, opened.name).Bind(2, version - kKeptVersions);
                ok = w.Run() && trim.Run();
            }
            if (ok && !lost && Commit()) {
                status = ServiceStatus::Success;
                // No callback has run since the search, so the iterator still points at this
                // handle.
                openHandles_.erase(it);
            } else {
                Rollback();
                if (ok && lost) {
                    status = ServiceStatus::ConflictLost;
                    openHandles_.erase(it);
                }
            }
        }
        if (done) done(status);
    });
}

void LocalGameServices::Pump() {
    // Swapped out first: a request made while answering waits for the next frame.
    std::vector<std::function<void()>> now;
    now.swap(due_);
    // The loop walks the local list in the order asked; a callback may add to due_ without
    // disturbing it.
    for (auto& request : now) request();
}

}  // namespace engine
