#pragma once

#include "engine/services/GameServices.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A game-services client for tests: it records every request and answers none until the test
// says so. Resolve or Fail answers the oldest waiting request of a kind; the answer, like every
// answer, runs on the next Pump, never inside the call that asked. The cloud holds at most one
// saved game per name, and a conflicting version can be put beside it: the next open of that
// name resolves the conflict by the request's policy, as the platform does.
class ScriptedGameServices : public GameServicesClient {
public:
    enum class Kind { SignIn, Report, Show, Open, Read, Commit };

    struct Request {
        Kind kind = Kind::SignIn;
        std::int64_t score = 0;
        std::string boardId;
        std::string name;
        ConflictPolicy policy = ConflictPolicy::LongestPlaytime;
        SavedGame game;
        std::vector<std::uint8_t> data;
        SavedGameMetadataUpdate update;
    };

    struct Version {
        std::vector<std::uint8_t> data;
        double totalPlayTimeSeconds = 0.0;
        std::string description;
    };

    void Initialize(const GameServicesConfig& config) override {
        config_ = config;
        initialized_ = true;
    }
    bool IsInitialized() const override { return initialized_; }
    const GameServicesConfig& config() const override { return config_; }
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    bool debugLogEnabled() const override { return debugLog_; }

    void Authenticate(bool silent, StatusCallback done) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserName() const override { return signedIn_ ? userName : std::string(); }

    void ReportScore(std::int64_t score, std::string_view leaderboardId, StatusCallback done) override;
    void ShowLeaderboard(std::string_view leaderboardId, StatusCallback done) override;
    void OpenSavedGame(std::string_view name, ConflictPolicy policy, OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGame& game, std::vector<std::uint8_t> data, SavedGameMetadataUpdate update,
                         StatusCallback done) override;
    void Pump() override;

    // Every request in the order made, answered or not.
    const std::vector<Request>& log() const { return log_; }
    int Waiting(Kind kind) const;
    int WaitingTotal() const { return static_cast<int>(waiting_.size()); }

    // Answers the oldest waiting request of `kind` with success (a sign-in signs in, a commit
    // stores the version, a read gives the stored bytes); false when none waits.
    bool Resolve(Kind kind);
    // Answers it with `status` (a failure); a failed sign-in leaves the user signed out.
    bool Fail(Kind kind, ServiceStatus status = ServiceStatus::Failed);
    // Answers every waiting request, and those they lead to, with success, pumping in between,
    // for at most `maxRounds` rounds.
    void ResolveAll(int maxRounds = 32);

    // The cloud's state.
    void SetStored(const std::string& name, Version version) { stored_[name] = std::move(version); }
    std::optional<Version> Stored(const std::string& name) const;
    // Another device's version of `name`, met by the next open.
    void SetConflictingVersion(const std::string& name, Version version) { conflict_[name] = std::move(version); }
    // Sets the signed-in state directly, as a session kept from an earlier start would.
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }

    std::string userName = "Tester";

private:
    struct Pending {
        Request request;
        StatusCallback status;
        OpenCallback open;
        ReadCallback read;
    };
    bool Answer(Kind kind, std::optional<ServiceStatus> failure);
    void Record(Request r, StatusCallback s, OpenCallback o = {}, ReadCallback rd = {});

    GameServicesConfig config_;
    bool initialized_ = false;
    bool debugLog_ = true;
    bool signedIn_ = false;
    std::vector<Request> log_;
    std::deque<Pending> waiting_;
    std::vector<std::function<void()>> due_;
    std::map<std::string, Version> stored_;
    std::map<std::string, Version> conflict_;
};

}  // namespace engine
