#pragma once

#include "engine/services/GameServices.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

// The game-services client of our build: no network, its profile, leaderboards and saved games
// kept in a folder of its own beside the progress files. For now it only starts; sign-in,
// leaderboards and saved games answer Unavailable (on the next Pump, as any answer comes).
class LocalGameServices : public GameServicesClient {
public:
    static constexpr const char* kFolderName = "GameServices";

    // An empty folder means "<persistent data directory>/GameServices", decided at Initialize.
    explicit LocalGameServices(std::filesystem::path folder = {});

    void Initialize(const GameServicesConfig& config) override;
    bool IsInitialized() const override { return initialized_; }
    const GameServicesConfig& config() const override { return config_; }
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    bool debugLogEnabled() const override { return debugLog_; }
    const std::filesystem::path& folder() const { return folder_; }

    void Authenticate(bool silent, StatusCallback done) override;
    void SignOut() override {}
    bool IsAuthenticated() const override { return false; }

    void ReportScore(std::int64_t score, std::string_view leaderboardId, StatusCallback done) override;
    void ShowLeaderboard(std::string_view leaderboardId, StatusCallback done) override;

    void OpenSavedGame(std::string_view name, ConflictPolicy policy, OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGame& game, std::vector<std::uint8_t> data, std::string description,
                         StatusCallback done) override;

    void Pump() override;

private:
    void Answer(std::function<void()> answer);
    void AnswerUnavailable(StatusCallback done);

    std::filesystem::path folder_;
    GameServicesConfig config_;
    bool initialized_ = false;
    bool debugLog_ = true;
    std::vector<std::function<void()>> due_;
};

}  // namespace engine
