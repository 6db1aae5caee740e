#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct AudioClip;

// How reading one clip file went.
enum class ClipRead {
    Read,     // the clip holds the file's sound
    Missing,  // no readable regular file there (looked for again on the next load)
    Damaged,  // the file is there but is no sound we play
};

// Reads the file whole and parses it into `clip` (named `path`). Touches nothing shared, so the
// read-ahead worker and a load on the game thread run the same code and get the same clip.
ClipRead ReadClipFile(const std::filesystem::path& file, const std::string& path, AudioClip& clip);

// One worker thread that reads queued clip files in order, keyed by the resolved file. The game
// thread takes the result over in AudioClips::Load.
namespace clip_reader {

// Queues the file unless it is queued, in hand or finished already.
void Queue(const std::string& key, const std::filesystem::path& file, const std::string& path);

struct Result {
    ClipRead read = ClipRead::Missing;
    std::unique_ptr<AudioClip> clip;
};

// The result for `key` when the worker has it or is at it (then it waits for it); false when the
// file was never queued or still waited in the queue (it is dropped from it: the caller reads it).
bool Take(const std::string& key, Result& out);

}  // namespace clip_reader

}  // namespace engine
