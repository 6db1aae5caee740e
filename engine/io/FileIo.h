#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Each of these waits first for the writes queued on FileWriteQueue, so the disk sees file
// operations in the order they were called. A read or a look at one file waits only for that
// file's queued writes: the others cannot change what it finds.

enum class ReadStatus { Read, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
};

// Reads a regular file of at most `maxBytes`. Never blocks: a FIFO, a device or a folder is
// refused (NotRegular) without waiting for a writer, and a file that grows past the limit while
// it is read is TooLarge.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same read of what is on disk now, without waiting for a queued write of the file: for
// files the game never writes (its pictures), read on threads that may outlive the write queue
// at exit.
FileRead ReadRegularFileOnDisk(const std::filesystem::path& path, std::size_t maxBytes);

// The whole content of a regular file, or nullopt when it is missing, not a regular file, or
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

bool IsRegularFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash or a full disk never leaves a half-written file:
// the bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary is renamed over `path`. On failure `path` keeps its old content, the temporary is
// removed, and false is returned.
// With `previous` given, the regular file that is replaced becomes `previous` first (a hard link,
// or a copy where the file system has none), so a kill at any moment leaves `path` whole and
// `previous` holding the generation before it or the one before that. A failure to keep it
// does not stop the write.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& previous = {});

// WriteFileAtomic, skipped when the file already holds exactly `bytes`: a save of unchanged
// progress costs a read instead of a flush to the disk.
bool WriteFileIfChanged(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& previous = {});

// Renames `from` over `to` in one step, keeping the replaced `to` as `previous` as WriteFileAtomic
// does. `from` must already be on the disk (written by WriteFileAtomic).
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& previous = {});

// For the crash tests: called on the writing thread with each atomic write's path and bytes just
// before the written temporary replaces the file, so a test can end the process at any write.
using BeforeReplaceHook = void (*)(const std::filesystem::path& path, std::string_view bytes);
void SetBeforeReplaceHook(BeforeReplaceHook hook);

// How many damaged copies of one file are kept: `<path>.corrupt` (the newest), then
// `<path>.corrupt.1` up to `<path>.corrupt.<kCorruptGenerations - 1>` (the oldest).
inline constexpr int kCorruptGenerations = 3;

// Moves a file that failed to load out of the way as `<path>.corrupt`, so that the next save
// does not destroy bytes someone may still want to recover. Older copies move one number up and
// the oldest is dropped. Whatever stands at `path` is moved, a folder, a FIFO or a link (dangling
// or not) as well as a file: none of them is what belongs there.
bool KeepCorruptAside(const std::filesystem::path& path);

// Something stands at `path` (a link is not followed) that is not a regular file or a link to one.
bool IsNonRegularEntry(const std::filesystem::path& path);

// Removes the temporaries of WriteFileAtomic in `folder` that a killed writer left behind: those
// of processes that no longer run, and this process's own (none is in flight between saves).
// Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
