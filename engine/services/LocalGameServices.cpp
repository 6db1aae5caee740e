#include "engine/services/LocalGameServices.h"

#include "engine/io/Device.h"

#include <system_error>
#include <utility>

namespace engine {

LocalGameServices::LocalGameServices(std::filesystem::path folder) : folder_(std::move(folder)) {}

void LocalGameServices::Initialize(const GameServicesConfig& config) {
    config_ = config;
    if (folder_.empty()) folder_ = std::filesystem::path(Device::PersistentDataPath()) / kFolderName;
    // A folder that cannot be made only costs the later saved games; the game still starts.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    initialized_ = true;
}

void LocalGameServices::Answer(std::function<void()> answer) { due_.push_back(std::move(answer)); }

void LocalGameServices::AnswerUnavailable(StatusCallback done) {
    if (!done) return;
    Answer([done = std::move(done)] { done(ServiceStatus::Unavailable); });
}

void LocalGameServices::Authenticate(bool /*silent*/, StatusCallback done) { AnswerUnavailable(std::move(done)); }

void LocalGameServices::ReportScore(std::int64_t /*score*/, std::string_view /*leaderboardId*/, StatusCallback done) {
    AnswerUnavailable(std::move(done));
}

void LocalGameServices::ShowLeaderboard(std::string_view /*leaderboardId*/, StatusCallback done) {
    AnswerUnavailable(std::move(done));
}

void LocalGameServices::OpenSavedGame(std::string_view name, ConflictPolicy /*policy*/, OpenCallback done) {
    if (!done) return;
    SavedGame game;
    game.name = std::string(name);
    Answer([done = std::move(done), game = std::move(game)] { done(ServiceStatus::Unavailable, game); });
}

void LocalGameServices::ReadSavedGame(const SavedGame& /*game*/, ReadCallback done) {
    if (!done) return;
    Answer([done = std::move(done)] { done(ServiceStatus::Unavailable, {}); });
}

void LocalGameServices::CommitSavedGame(const SavedGame& /*game*/, std::vector<std::uint8_t> /*data*/,
                                        std::string /*description*/, StatusCallback done) {
    AnswerUnavailable(std::move(done));
}

void LocalGameServices::Pump() {
    // Swapped out first: a callback that calls again queues for the next frame.
    std::vector<std::function<void()>> now;
    now.swap(due_);
    for (auto& answer : now) answer();
}

}  // namespace engine
