#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A tiny `key = value` configuration file. Lines starting with '#' (after leading blanks) are
// comments, lines without '=' are ignored, keys and values are trimmed, and a later line for the
// same key replaces an earlier one. Values may hold secrets: nothing here logs them.
class Settings {
public:
    static constexpr std::string_view kFileName = "settings.ini";

    // The shipped file in the asset folder, then the one in the data directory over it, key by
    // key. Either may be missing.
    static Settings LoadShippedWithOverride(const std::filesystem::path& assetRoot,
                                            const std::filesystem::path& dataDirectory);

    // Adds the file's keys over the ones already held; false when the file cannot be read.
    bool MergeFile(const std::filesystem::path& path);
    void MergeText(std::string_view text);

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetOr(std::string_view key, std::string_view fallback) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
