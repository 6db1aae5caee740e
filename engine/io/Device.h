#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { English, Korean };

// The device services the game asks the platform for. Plain static functions over state that
// lives in function-local statics, so they work from any static initialiser and need no set-up
// call; the command line only overrides.
class Device {
public:
    // Where progress files live, without a trailing '/': the game appends "/<file name>".
    // Created (with its parents) when asked for; a folder that cannot be created is still
    // returned, and the file writes then fail softly.
    static std::string PersistentDataPath();
    // An empty path returns to the default.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    // $XDG_DATA_HOME/endless-field, else ~/.local/share/endless-field.
    static std::filesystem::path DefaultPersistentDataPath();

    // The override if one is set (--lang), else the locale of the environment.
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);
    // LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty: language code "ko"
    // ("ko", "ko_KR.UTF-8") is Korean, anything else English.
    static SystemLanguage LanguageFromEnvironment();

    // Our game services are local and always within reach, so this is true unless a test says
    // otherwise.
    static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);

    // Set by the game's quit; the frame loop ends when it sees it.
    static void RequestQuit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // The build's asset folder. Relative resource paths resolve against it and never escape it.
    static std::filesystem::path AssetRoot();
    static void SetAssetRoot(const std::filesystem::path& folder);
    static std::filesystem::path ResolveAssetPath(std::string_view relative);

    // A text resource by the name the game uses: a table name is found as "Tables/<name>.csv",
    // otherwise the path itself or the path with ".csv". Nullopt when none of them exists or the
    // path would leave the asset folder.
    static std::optional<std::string> LoadTextResource(std::string_view path);
};

}  // namespace engine
