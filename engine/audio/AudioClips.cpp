#include "engine/audio/AudioClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/io/Device.h"
#include "engine/io/FileIo.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

struct ClipCache {
    // Keyed by the resolved file, so that a changed asset folder never serves another folder's clip.
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    std::unordered_set<std::string> reported;
};

ClipCache& Cache() {
    // Never destroyed: clips are referenced from static banks and mixer chunks until exit.
    static ClipCache* cache = new ClipCache();
    return *cache;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

const AudioClip* AudioClips::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    std::string relative(path);
    if (!EndsWith(relative, ".wav")) relative += ".wav";
    std::filesystem::path file = Device::ResolveAssetPath(relative);
    if (file.empty()) return nullptr;

    ClipCache& cache = Cache();
    std::string key = file.string();
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second.get();

    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->path = std::string(path);
    auto* begin = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (!ParseWav({begin, bytes->size()}, *clip)) {
        if (cache.reported.insert(key).second) std::fprintf(stderr, "audio: cannot read %s\n", key.c_str());
        return nullptr;
    }
    const AudioClip* raw = clip.get();
    cache.clips.emplace(std::move(key), std::move(clip));
    return raw;
}

}  // namespace engine
