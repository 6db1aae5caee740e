#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole content of a regular file, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

bool IsRegularFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash or a full disk never leaves a half-written file:
// the bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary is renamed over `path`. On failure `path` keeps its old content, the temporary is
// removed, and false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Moves a file that failed to load out of the way as `<path>.corrupt` (replacing an older one),
// so that the next save does not destroy bytes someone may still want to recover.
bool KeepCorruptAside(const std::filesystem::path& path);

}  // namespace engine
