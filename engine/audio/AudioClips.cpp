#include "engine/audio/AudioClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"
#include "engine/io/Device.h"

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

// The file a clip path names, or empty when it names none inside the asset folder.
std::filesystem::path ClipFile(std::string_view path) {
    if (path.empty()) return {};
    std::string relative(path);
    if (!EndsWith(relative, ".wav")) relative += ".wav";
    return Device::ResolveAssetPath(relative);
}

}  // namespace

const AudioClip* AudioClips::Load(std::string_view path) {
    std::filesystem::path file = ClipFile(path);
    if (file.empty()) return nullptr;

    ClipCache& cache = Cache();
    std::string key = file.string();
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second.get();

    clip_reader::Result ahead;
    if (!clip_reader::Take(key, ahead) || ahead.read == ClipRead::Missing) {
        ahead.clip = std::make_unique<AudioClip>();
        ahead.read = ReadClipFile(file, std::string(path), *ahead.clip);
    }
    std::unique_ptr<AudioClip> clip = std::move(ahead.clip);
    if (ahead.read == ClipRead::Missing) return nullptr;
    clip->path = std::string(path);  // as this load names it
    if (ahead.read == ClipRead::Damaged) {
        if (cache.reported.insert(key).second) std::fprintf(stderr, "audio: cannot read %s\n", key.c_str());
        return nullptr;
    }
    const AudioClip* raw = clip.get();
    cache.clips.emplace(std::move(key), std::move(clip));
    return raw;
}

void AudioClips::ReadAhead(std::string_view path) {
    std::filesystem::path file = ClipFile(path);
    if (file.empty()) return;
    std::string key = file.string();
    if (Cache().clips.count(key)) return;
    clip_reader::Queue(key, file, std::string(path));
}

}  // namespace engine
