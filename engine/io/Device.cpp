/*
 * Keeps the process-wide settings behind Device in one struct built on first use, and derives the
 * data folder and language from the environment when no override is set. Asset names lose their
 * leading slashes and are checked for leaving the folder before they are joined to the asset root;
 * text resources are then tried under several names in turn.
 */
#include "engine/io/Device.h"

#include "engine/io/FileIo.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

struct DeviceState {
    std::filesystem::path dataPathOverride;
    std::optional<SystemLanguage> languageOverride;
    std::filesystem::path assetRoot;
    bool internetReachable = true;
    bool quitRequested = false;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// An unset variable and an empty one look the same to callers. The view points into the
// environment itself, so it must be used before the variable is changed.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::filesystem::path HomeFolder() {
    std::string_view home = Env("HOME");
    if (!home.empty()) return std::filesystem::path(home);
    // Without HOME the user database is asked; the entry or its folder may be missing, and then
    // the caller gets an empty path.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return std::filesystem::path(entry->pw_dir);
    }
    return {};
}

// Resource names come from code and tables; still, none may reach outside the asset folder.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Compared by whole parts: "a..b" passes, while "a/../b" is refused although it would end up
    // inside.
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

std::string_view StripLeadingSlashes(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path;
}

}  // namespace

std::filesystem::path Device::DefaultPersistentDataPath() {
    std::filesystem::path xdg(Env("XDG_DATA_HOME"));
    // The XDG rules ignore a relative value.
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "endless-field";
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return std::filesystem::path("endless-field");
    return home / ".local" / "share" / "endless-field";
}

std::string Device::PersistentDataPath() {
    std::filesystem::path folder = State().dataPathOverride;
    if (folder.empty()) folder = DefaultPersistentDataPath();
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(text, ec);
    return text;
}

void Device::SetPersistentDataPath(const std::filesystem::path& folder) { State().dataPathOverride = folder; }

SystemLanguage Device::GetSystemLanguage() {
    if (State().languageOverride) return *State().languageOverride;
    return LanguageFromEnvironment();
}

void Device::SetSystemLanguage(std::optional<SystemLanguage> language) { State().languageOverride = language; }

SystemLanguage Device::LanguageFromEnvironment() {
    // The first variable with a value decides, even if it names neither language: LC_ALL=C with
    // LANG=ko_KR.UTF-8 gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string_view value = Env(name);
        if (value.empty()) continue;
        // The language code is what comes before the territory, codeset or modifier: "ko_KR.UTF-8".
        std::string_view code = value.substr(0, value.find_first_of("_.@-"));
        return code == "ko" ? SystemLanguage::Korean : SystemLanguage::English;
    }
    return SystemLanguage::English;
}

bool Device::IsInternetReachable() { return State().internetReachable; }

void Device::SetInternetReachable(bool reachable) { State().internetReachable = reachable; }

void Device::RequestQuit() { State().quitRequested = true; }

bool Device::IsQuitRequested() { return State().quitRequested; }

void Device::ClearQuitRequest() { State().quitRequested = false; }

std::filesystem::path Device::AssetRoot() { return State().assetRoot; }

void Device::SetAssetRoot(const std::filesystem::path& folder) { State().assetRoot = folder; }

std::filesystem::path Device::ResolveAssetPath(std::string_view relative) {
    // Joining an absolute path would replace the asset root, so "/Tables/a.csv" is first cut to
    // "Tables/a.csv". A refused name comes back as an empty path.
    std::filesystem::path rel(StripLeadingSlashes(relative));
    if (!StaysInside(rel)) return {};
    return State().assetRoot / rel;
}

std::optional<std::string> Device::LoadTextResource(std::string_view path) {
    std::string_view name = StripLeadingSlashes(path);
    // Checked on the bare name, as an empty one would otherwise turn into "Tables/.csv" and pass
    // the later check.
    if (!StaysInside(std::filesystem::path(name))) return std::nullopt;
    const std::string candidates[] = {"Tables/" + std::string(name) + ".csv", std::string(name),
                                      std::string(name) + ".csv"};
    for (const std::string& candidate : candidates) {
        std::filesystem::path full = ResolveAssetPath(candidate);
        if (!IsRegularFile(full)) continue;
        // A file that exists but cannot be read does not end the search; the next name is tried.
        if (auto text = ReadWholeFile(full)) return text;
    }
    return std::nullopt;
}

}  // namespace engine
