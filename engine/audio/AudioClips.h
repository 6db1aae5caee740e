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
    // Has a worker thread read and parse the clip's file now, so a frame that loads many clips
    // only takes them over. The next Load of the path takes the result, waiting if the worker is
    // at that file; the clip, its miss or its damage are those a Load without it gives, and a file
    // the worker did not find is looked for again by that Load.
    static void ReadAhead(std::string_view path);
};

}  // namespace engine
