#include "engine/runtime/SceneManager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/runtime/ScenePhysics.h"

namespace engine {

namespace {
// Constant-initialised on the core side, so this runs first whatever the order of the files.
const bool kActiveSceneNamed = (SetActiveSceneSource(&SceneManager::Active), true);
}  // namespace

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& e : entries_) {
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return FindEntry(name) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!FindEntry(name)) {
        std::fprintf(stderr, "no scene named %.*s\n", static_cast<int>(name.size()), name.data());
        return;
    }
    pending_ = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    for (const auto& e : entries_) {
        if (e.buildIndex == buildIndex) {
            pending_ = e.name;
            return;
        }
    }
    std::fprintf(stderr, "no scene with build index %d\n", buildIndex);
}

void SceneManager::LoadSceneNow(std::string_view name) {
    if (const Entry* e = FindEntry(name)) {
        pending_.clear();
        DoLoad(*e);
        // Outside the frames nobody waits on the memory: the old scene goes whole, at once.
        retired_.reset();
    }
}

Scene& SceneManager::Active() {
    if (!active_) active_ = ScenePhysics::MakeScene("", -1);
    return *active_;
}

void SceneManager::DoLoad(const Entry& e) {
    // The old scene ends first, with all its routines, so the new one starts from a clean slate.
    // Its memory (a battle's tens of thousands of pooled objects took 10 to 20 ms to free) goes
    // back over the next frames; one still waiting from an earlier load goes now, whole.
    retired_.reset();
    if (active_) {
        active_->Retire();
        retired_ = std::move(active_);
    }
    ++loads_;
    active_ = ScenePhysics::MakeScene(e.name, e.buildIndex);
    active_->BeginBuild();
    e.builder(*active_);
    active_->EndBuild();
}

void SceneManager::Flush() {
    Active().Flush();
    if (retired_ && retired_->FreeRetired(kRetiredObjectsPerFrame)) retired_.reset();
    if (!pending_.empty()) {
        std::string name;
        name.swap(pending_);
        if (const Entry* e = FindEntry(name)) DoLoad(*e);
    }
}

void SceneManager::Shutdown() {
    retired_.reset();
    active_.reset();
    pending_.clear();
}

}  // namespace engine
