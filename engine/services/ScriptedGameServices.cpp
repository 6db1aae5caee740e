/*
 * Turns each client call into a Request that is logged and queued with its callback, then carries
 * it through two steps. Answer takes it off the queue, changes the pretend cloud in stored_ and
 * conflict_, and binds the callback with its result into due_; Pump then runs what due_ holds.
 * State therefore changes before the caller hears of it. Kinds can be answered in any order, but
 * within one kind the oldest goes first.
 */
#include "engine/services/ScriptedGameServices.h"

#include <algorithm>
#include <utility>

namespace engine {

// The log takes its copy first, because the next line moves the request away. Callers fill just
// the callback slot that Answer uses for their kind.
void ScriptedGameServices::Record(Request r, StatusCallback s, OpenCallback o, ReadCallback rd) {
    log_.push_back(r);
    waiting_.push_back({std::move(r), std::move(s), std::move(o), std::move(rd)});
}

void ScriptedGameServices::Authenticate(bool /*silent*/, StatusCallback done) {
    Request r;
    r.kind = Kind::SignIn;
    Record(std::move(r), std::move(done));
}

// Takes effect at once and leaves no request; a sign-in still waiting can sign the user in again
// when it is answered.
void ScriptedGameServices::SignOut() { signedIn_ = false; }

void ScriptedGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, StatusCallback done) {
    Request r;
    r.kind = Kind::Report;
    r.score = score;
    r.boardId = std::string(leaderboardId);
    Record(std::move(r), std::move(done));
}

void ScriptedGameServices::ShowLeaderboard(std::string_view leaderboardId, StatusCallback done) {
    Request r;
    r.kind = Kind::Show;
    r.boardId = std::string(leaderboardId);
    Record(std::move(r), std::move(done));
}

void ScriptedGameServices::OpenSavedGame(std::string_view name, ConflictPolicy policy, OpenCallback done) {
    Request r;
    r.kind = Kind::Open;
    r.name = std::string(name);
    r.policy = policy;
    Record(std::move(r), {}, std::move(done));
}

void ScriptedGameServices::ReadSavedGame(const SavedGame& game, ReadCallback done) {
    Request r;
    r.kind = Kind::Read;
    r.game = game;
    r.name = game.name;
    Record(std::move(r), {}, {}, std::move(done));
}

void ScriptedGameServices::CommitSavedGame(const SavedGame& game, std::vector<std::uint8_t> data,
                                           SavedGameMetadataUpdate update, StatusCallback done) {
    Request r;
    r.kind = Kind::Commit;
    r.game = game;
    r.name = game.name;
    r.data = std::move(data);
    r.update = std::move(update);
    Record(std::move(r), std::move(done));
}

int ScriptedGameServices::Waiting(Kind kind) const {
    return static_cast<int>(
        std::count_if(waiting_.begin(), waiting_.end(), [kind](const Pending& w) { return w.request.kind == kind; }));
}

std::optional<ScriptedGameServices::Version> ScriptedGameServices::Stored(const std::string& name) const {
    auto it = stored_.find(name);
    if (it == stored_.end()) return std::nullopt;
    return it->second;
}

bool ScriptedGameServices::Resolve(Kind kind) { return Answer(kind, std::nullopt); }

bool ScriptedGameServices::Fail(Kind kind, ServiceStatus status) { return Answer(kind, status); }

// An empty `failure` means success; any value, whatever it is, takes the failure path.
bool ScriptedGameServices::Answer(Kind kind, std::optional<ServiceStatus> failure) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [kind](const Pending& w) { return w.request.kind == kind; });
    if (it == waiting_.end()) return false;
    // Moved out before the erase, which destroys the queue's element.
    Pending w = std::move(*it);
    waiting_.erase(it);
    const ServiceStatus status = failure.value_or(ServiceStatus::Success);
    const bool ok = !failure;

    switch (kind) {
        case Kind::SignIn:
            signedIn_ = ok;
            break;
        case Kind::Commit:
            if (ok) stored_[w.request.name] = {w.request.data, w.request.update.totalPlayTimeSeconds, w.request.update.description};
            break;
        default:
            break;
    }

    if (kind == Kind::Open) {
        SavedGame game;
        game.name = w.request.name;
        game.policy = w.request.policy;
        if (ok) {
            // A conflict is settled at the open: the policy picks the version the handle reads.
            auto c = conflict_.find(game.name);
            if (c != conflict_.end()) {
                auto s = stored_.find(game.name);
                // With nothing stored the other version wins, and testing that first keeps `s`
                // from being read at end(). Under LongestPlaytime, 80 s against a stored 50 s
                // takes the other version, while 50 against 50 keeps the stored one.
                const bool takeOther = s == stored_.end() || game.policy == ConflictPolicy::MostRecentlySaved ||
                                       c->second.totalPlayTimeSeconds > s->second.totalPlayTimeSeconds;
                if (takeOther) stored_[game.name] = c->second;
                // Dropped whichever side won, so one conflict is settled once; a failed open
                // leaves it for the next.
                conflict_.erase(c);
            }
            game.isOpen = true;
            if (auto s = stored_.find(game.name); s != stored_.end()) {
                game.totalPlayTimeSeconds = s->second.totalPlayTimeSeconds;
                game.description = s->second.description;
            }
        }
        due_.push_back([cb = std::move(w.open), status, game] {
            if (cb) cb(status, game);
        });
    } else if (kind == Kind::Read) {
        std::vector<std::uint8_t> bytes;
        if (ok) {
            // Looked up by name when answered, so a commit answered after the open is seen. A name
            // with nothing stored reads as success with no bytes.
            if (auto s = stored_.find(w.request.name); s != stored_.end()) bytes = s->second.data;
        }
        due_.push_back([cb = std::move(w.read), status, bytes = std::move(bytes)] {
            if (cb) cb(status, bytes);
        });
    } else {
        due_.push_back([cb = std::move(w.status), status] {
            if (cb) cb(status);
        });
    }
    return true;
}

// Callbacks run by Pump may make new requests, which the next round answers: an open that leads to
// a read and then a commit takes three rounds. The limit ends a chain that keeps asking.
void ScriptedGameServices::ResolveAll(int maxRounds) {
    for (int round = 0; round < maxRounds && (!waiting_.empty() || !due_.empty()); ++round) {
        while (!waiting_.empty()) Answer(waiting_.front().request.kind, std::nullopt);
        Pump();
    }
}

void ScriptedGameServices::Pump() {
    std::vector<std::function<void()>> now;
    // The swap lets a callback add answers to due_ without disturbing this loop; they wait for the
    // next Pump.
    now.swap(due_);
    for (auto& answer : now) answer();
}

}  // namespace engine
