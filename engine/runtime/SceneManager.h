#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// Scenes are builder functions registered by name and build index. Loading happens at the
// flush point between frames: every object and routine of the old scene ends, statics live on;
// the old objects' memory is given back over the next flushes.
class SceneManager {
public:
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // Loads at once; for start-up and tests, never from inside a frame.
    static void LoadSceneNow(std::string_view name);
    static bool HasPendingLoad() { return !pending_.empty(); }
    // Counts the scenes loaded so far (a new scene may reuse the old one's address).
    static std::uint64_t LoadCount() { return loads_; }

    // There is always an active scene: an empty one until the first load.
    static Scene& Active();
    static const std::string& ActiveName() { return Active().name(); }

    static void Flush();
    static void Shutdown();

    // How many objects of the scene left last a flush gives back; the rest wait for the next.
    static constexpr std::size_t kRetiredObjectsPerFrame = 2048;
    // The objects of the scene left last whose memory is not given back yet.
    static std::size_t RetiredObjectCount() { return retired_ ? retired_->objectCount() - retired_->freedCount() : 0; }

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    static const Entry* FindEntry(std::string_view name);
    static void DoLoad(const Entry& e);

    static inline std::vector<Entry> entries_;
    static inline std::unique_ptr<Scene> active_;
    static inline std::unique_ptr<Scene> retired_;
    static inline std::string pending_;
    static inline std::uint64_t loads_ = 0;
};

}  // namespace engine
