#pragma once

#include "engine/io/FileWriteQueue.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder of its own under the system temp folder (two processes at once never share one),
// removed with everything in it afterwards, once the file worker has landed what was queued.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ef-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            // A write still in flight would meet the folder half removed.
            engine::FileWriteQueue::Wait();
            std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
