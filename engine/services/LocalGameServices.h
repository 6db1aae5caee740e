#pragma once

#include "engine/services/GameServices.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The game-services client of our build: no network. The player profile, every score report per
// board and the saved games with their versions live in one SQLite database in a folder of its
// own beside the progress files; each write is one transaction. Requests are carried out on the
// next Pump, in the order they were made, and answered there.
//
// Saved games keep their newest committed versions. A commit made on a handle whose version is no
// longer the newest (another commit came in between) is a conflict: the handle's conflict policy
// picks which of the two becomes the current version. A commit that loses answers ConflictLost
// and stores nothing, so the player is told the cloud kept the other copy.
class LocalGameServices : public GameServicesClient {
public:
    static constexpr const char* kFolderName = "GameServices";
    static constexpr const char* kDatabaseName = "GameServices.db";
    // What the database keeps, so that years of saves and sign-ins stay small: the newest
    // versions of each saved game (the current one among them) and the newest reports per board.
    // A player's best only rises, so the newest reports hold the best ones.
    static constexpr int kKeptVersions = 10;
    static constexpr int kKeptReportsPerBoard = 100;
    // How long a request waits for another process's lock on the database before it fails.
    static constexpr int kBusyTimeoutMs = 1000;

    // The leaderboard screen: the local client has none of its own and hands the standings to
    // whoever draws one. Without a screen, showing answers Unavailable.
    using LeaderboardScreen = std::function<void(const std::vector<LeaderboardStanding>&)>;

    // An empty folder means "<persistent data directory>/GameServices", decided at every
    // Initialize, so a changed data directory is followed.
    explicit LocalGameServices(std::filesystem::path folder = {});
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    // Opens (or creates) the database and drops requests still waiting from before. A database
    // that SQLite finds damaged, or anything but a file in its place, is kept aside as
    // "<name>.corrupt" and a new one is started. One that is only busy (another process holds
    // its lock past the wait) or cannot be opened now is left as it is: the requests answer
    // failures, and each one tries to open it again.
    void Initialize(const GameServicesConfig& config) override;
    bool IsInitialized() const override { return initialized_; }
    const GameServicesConfig& config() const override { return config_; }
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    bool debugLogEnabled() const override { return debugLog_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path databasePath() const { return folder_ / kDatabaseName; }
    void SetLeaderboardScreen(LeaderboardScreen screen) { screen_ = std::move(screen); }
    // What the leaderboard request shows while nobody is signed in, as a phone's services ask the
    // player to sign in first; the request still answers "not signed in".
    void SetSignInScreen(std::function<void()> screen) { signInScreen_ = std::move(screen); }

    void Authenticate(bool silent, StatusCallback done) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserName() const override;
    // The name of a signed-in player whose profile has none (no account name to take it from),
    // asked each time, so it follows the game's language.
    void SetUnnamedPlayerName(std::function<std::string()> name) { unnamedPlayer_ = std::move(name); }

    void ReportScore(std::int64_t score, std::string_view leaderboardId, StatusCallback done) override;
    void ShowLeaderboard(std::string_view leaderboardId, StatusCallback done) override;

    void OpenSavedGame(std::string_view name, ConflictPolicy policy, OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGame& game, std::vector<std::uint8_t> data, SavedGameMetadataUpdate update,
                         StatusCallback done) override;

    void Pump() override;

    // Straight reads of the database, for the leaderboard screen and for tests.
    std::vector<LeaderboardStanding> Standings(std::string_view onlyBoard = {}, int perBoard = 5) const;
    struct StoredVersion {
        std::int64_t version = 0;
        double totalPlayTimeSeconds = 0.0;
        std::string description;
        std::vector<std::uint8_t> data;
    };
    // The current version of a saved game, or nullopt when none is stored.
    std::optional<StoredVersion> CurrentVersion(std::string_view name) const;
    int VersionCount(std::string_view name) const;
    int ReportCount(std::string_view board) const;
    bool databaseOpen() const { return db_ != nullptr; }
    // Handles opened and not yet committed.
    std::size_t openHandleCount() const { return openHandles_.size(); }

private:
    void Queue(std::function<void()> request);
    // SQLITE_OK, or the code of the step that failed.
    int OpenDatabase();
    // Opens the database when it is not open, keeping a damaged one aside; true when it is open.
    bool EnsureDatabase();
    void CloseDatabase();
    bool Exec(const char* sql) const;
    bool Begin() const;
    bool Commit() const;
    void Rollback() const;
    void LoadProfile();
    bool WriteSignedIn(bool signedIn);
    void Log(const std::string& line) const;

    std::filesystem::path folder_;
    bool folderFromDevice_ = false;
    GameServicesConfig config_;
    bool initialized_ = false;
    bool debugLog_ = true;
    sqlite3* db_ = nullptr;
    bool signedIn_ = false;
    std::string playerName_;
    std::int64_t nextHandle_ = 1;
    // Handles still usable; a commit closes its handle. Several may be open on one name.
    std::vector<SavedGame> openHandles_;
    LeaderboardScreen screen_;
    std::function<void()> signInScreen_;
    std::function<std::string()> unnamedPlayer_;
    std::vector<std::function<void()>> due_;
};

}  // namespace engine
