/*
 * Parses `key = value` text into one map and looks keys up in it. Files and plain text both end up
 * in MergeText, which overwrites keys already held, so the order of merges decides which value
 * wins. Lookups return copies, so a result outlives later merges.
 */
#include "engine/io/Settings.h"

#include "engine/io/FileIo.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

Settings Settings::LoadShippedWithOverride(const std::filesystem::path& assetRoot,
                                           const std::filesystem::path& dataDirectory) {
    Settings settings;
    settings.MergeFile(assetRoot / kFileName);
    settings.MergeFile(dataDirectory / kFileName);
    return settings;
}

bool Settings::MergeFile(const std::filesystem::path& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return false;
    MergeText(*text);
    return true;
}

void Settings::MergeText(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline makes end npos: substr then takes the rest and this
        // empties text, which ends the loop. Without the test, npos + 1 would wrap to 0 and the
        // loop would never advance.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        // The first '=' splits the line, so `a = b=c` stores `b=c` under a. `a =` stores an empty
        // string, which Get returns as a value rather than nullopt.
        values_.insert_or_assign(std::string(key), std::string(Trim(line.substr(eq + 1))));
    }
}

std::optional<std::string> Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetOr(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace engine
