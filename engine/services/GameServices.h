#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the client is built: the game turns cloud saved games on.
struct GameServicesConfig {
    bool enableSavedGames = false;
};

enum class ServiceStatus {
    Success,
    Canceled,
    NotSignedIn,
    // The backend does not offer the operation.
    Unavailable,
    Failed,
    // A commit met a version stored after its handle was opened, and the handle's policy kept
    // that one: the cloud holds the other copy, and this commit's bytes are not stored.
    ConflictLost,
};

// Which copy wins when the cloud holds two versions of one saved game.
enum class ConflictPolicy { LongestPlaytime, MostRecentlySaved };

// A saved game opened by name. `version` is the stored version the handle was opened on (0: none
// stored yet); the handle serves one commit or reads until it is committed or closed.
struct SavedGame {
    std::string name;
    bool isOpen = false;
    std::int64_t handle = 0;
    std::int64_t version = 0;
    ConflictPolicy policy = ConflictPolicy::LongestPlaytime;
    std::string description;
    double totalPlayTimeSeconds = 0.0;
};

// What a commit sets beside the bytes.
struct SavedGameMetadataUpdate {
    double totalPlayTimeSeconds = 0.0;
    std::string description;
};

// One board as a leaderboard screen lists it: the best scores first.
struct LeaderboardStanding {
    std::string boardId;
    std::vector<std::int64_t> bestScores;
};

using StatusCallback = std::function<void(ServiceStatus)>;
using OpenCallback = std::function<void(ServiceStatus, const SavedGame&)>;
using ReadCallback = std::function<void(ServiceStatus, const std::vector<std::uint8_t>&)>;

// The platform's game-services client, shaped as the game uses it. Every operation with a
// callback answers on a later frame, never inside the call: the frame loop calls Pump() once per
// frame, and the answers due are delivered there, on the main thread. Every request gets exactly
// one answer.
class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    // Builds the client with its configuration. Signs nobody in.
    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const GameServicesConfig& config() const = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual bool debugLogEnabled() const = 0;

    virtual void Authenticate(bool silent, StatusCallback done) = 0;
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user's name; empty when nobody is signed in.
    virtual std::string UserName() const = 0;

    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, StatusCallback done) = 0;
    // An empty id shows every board.
    virtual void ShowLeaderboard(std::string_view leaderboardId, StatusCallback done) = 0;

    virtual void OpenSavedGame(std::string_view name, ConflictPolicy policy, OpenCallback done) = 0;
    virtual void ReadSavedGame(const SavedGame& game, ReadCallback done) = 0;
    virtual void CommitSavedGame(const SavedGame& game, std::vector<std::uint8_t> data, SavedGameMetadataUpdate update,
                                 StatusCallback done) = 0;

    // Delivers the answers that became due before this call; answers queued while delivering
    // wait for the next Pump.
    virtual void Pump() = 0;
};

// The active game-services platform. Not owned; nullptr until the first start activates one.
class GameServices {
public:
    static void Activate(GameServicesClient* client) { active_ = client; }
    static GameServicesClient* Active() { return active_; }

private:
    static inline GameServicesClient* active_ = nullptr;
};

}  // namespace engine
