#pragma once

#include <string_view>

namespace engine {

struct AudioClip;

// Sound clips by resource path: "SoundData/Sound_UI1" is read from
// "<asset folder>/SoundData/Sound_UI1.wav". A clip is loaded once per file and lives until exit,
// so the banks may hold the pointer for good. Missing or unreadable files give nullptr (logged
// once per path) and are looked for again on the next call.
class AudioClips {
public:
    static const AudioClip* Load(std::string_view path);
};

}  // namespace engine
