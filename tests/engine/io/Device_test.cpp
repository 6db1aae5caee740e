/*
 * Checks how the device layer chooses the system language, the folder for saved data and the files
 * behind asset names. The first two tests steer it through environment variables, which a guard
 * puts back when the test ends. Overrides set on the device itself outlive a test, so each test
 * that sets one also clears or restores it.
 */
#include "engine/io/Device.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    ~EnvGuard() {
        // An empty optional means the variable did not exist before, so it is removed rather than
        // set to empty text.
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first change of a name records the old value. The language test sets LC_ALL ten
        // times; saving on each call would put back the test's own text instead of the machine's.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied because the pointer from getenv may go stale once setenv changes
            // the same variable.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Opening a stream does not create folders, so the missing parents are made first.
void WritePlain(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(Device, LanguageFollowsTheLocaleVariablesInPrecedence) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        engine::SystemLanguage expected;
    };
    using engine::SystemLanguage;
    // The rows with two or more variables fix the order LC_ALL, LC_MESSAGES, LANG. Empty text
    // counts as unset and passes the choice on, and "kok_IN" shows that the language code must
    // match whole, not just begin with "ko".
    const Case cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", SystemLanguage::Korean},
        {nullptr, nullptr, "ko", SystemLanguage::Korean},
        {nullptr, nullptr, "en_US.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, "C", SystemLanguage::English},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
        {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", SystemLanguage::Korean},
        {"en_GB.UTF-8", "ko_KR.UTF-8", "ko_KR.UTF-8", SystemLanguage::English},
        {"", "", "ko_KR.UTF-8", SystemLanguage::Korean},
        {nullptr, nullptr, "kok_IN", SystemLanguage::English},
    };
    EnvGuard env;
    for (const Case& c : cases) {
        // All three are set in each round, null included, so neither the machine's values nor
        // those of the row before can decide the result.
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(engine::Device::LanguageFromEnvironment(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }

    // With the environment saying Korean, English can only come from the override; clearing that
    // with nullopt lets the environment decide again.
    env.Set("LC_ALL", "ko_KR.UTF-8");
    engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(engine::Device::GetSystemLanguage(), engine::SystemLanguage::English);
    engine::Device::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(engine::Device::GetSystemLanguage(), engine::SystemLanguage::Korean);
}

TEST(Device, DataFolderComesFromXdgThenHomeAndIsCreatedOnDemand) {
    TempFolder temp;
    EnvGuard env;
    env.Set("XDG_DATA_HOME", (temp.path() / "xdg").c_str());
    env.Set("HOME", (temp.path() / "home").c_str());
    EXPECT_EQ(engine::Device::DefaultPersistentDataPath(), temp.path() / "xdg" / "endless-field");

    // A relative XDG_DATA_HOME is passed over, and the folder under HOME is used as if the
    // variable were unset.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(engine::Device::DefaultPersistentDataPath(), temp.path() / "home" / ".local" / "share" / "endless-field");
    env.Set("XDG_DATA_HOME", nullptr);
    const std::string path = engine::Device::PersistentDataPath();
    EXPECT_EQ(fs::path(path), temp.path() / "home" / ".local" / "share" / "endless-field");
    EXPECT_TRUE(fs::is_directory(path));

    // The trailing slash is there on purpose: the path must come back without it. The result is
    // taken before the override is cleared, so that the checks cannot leave it set.
    engine::Device::SetPersistentDataPath(temp.path() / "cli" / "data/");
    const std::string overridden = engine::Device::PersistentDataPath();
    engine::Device::SetPersistentDataPath({});
    EXPECT_EQ(fs::path(overridden), temp.path() / "cli" / "data");
    EXPECT_NE(overridden.back(), '/');
    EXPECT_TRUE(fs::is_directory(overridden));
}

TEST(Device, TextResourcesResolveInsideTheAssetFolder) {
    TempFolder assets;
    WritePlain(assets.path() / "Tables" / "Dictionary_UnitStat.csv", "table text");
    WritePlain(assets.path() / "Intro" / "Page1.txt", "direct text");
    WritePlain(assets.path() / "Notes" / "Readme.csv", "csv without extension");
    // This file lies beside the asset folder, where a "../" name would really find it, so the
    // empty result below shows a refusal and not just a missing file. Being outside the temporary
    // folder, it is deleted by hand at the end.
    WritePlain(assets.path().parent_path() / (assets.path().filename().string() + "-outside.csv"), "outside");
    const fs::path savedRoot = engine::Device::AssetRoot();
    engine::Device::SetAssetRoot(assets.path());

    // A bare name is found under Tables with ".csv" added; a name with a folder is taken from the
    // asset root, with or without a leading slash or the ".csv" ending.
    EXPECT_EQ(engine::Device::LoadTextResource("Dictionary_UnitStat"), "table text");
    EXPECT_EQ(engine::Device::LoadTextResource("Intro/Page1.txt"), "direct text");
    EXPECT_EQ(engine::Device::LoadTextResource("/Intro/Page1.txt"), "direct text");
    EXPECT_EQ(engine::Device::LoadTextResource("Notes/Readme"), "csv without extension");
    EXPECT_FALSE(engine::Device::LoadTextResource("Eng_Dictionary_Missing").has_value());
    // Tables exists but is a folder, so there is no text to give.
    EXPECT_FALSE(engine::Device::LoadTextResource("Tables").has_value());
    EXPECT_FALSE(engine::Device::LoadTextResource("").has_value());
    EXPECT_FALSE(
        engine::Device::LoadTextResource("../" + assets.path().filename().string() + "-outside").has_value());
    // Nothing exists at this path, so resolving is a matter of names only; a path that climbs out
    // of the root resolves to an empty path.
    EXPECT_EQ(engine::Device::ResolveAssetPath("SpriteData/Sprite_UI/Item3"),
              assets.path() / "SpriteData" / "Sprite_UI" / "Item3");
    EXPECT_EQ(engine::Device::ResolveAssetPath("../etc/passwd"), fs::path());

    engine::Device::SetAssetRoot(savedRoot);
    fs::remove(assets.path().parent_path() / (assets.path().filename().string() + "-outside.csv"));
}

}  // namespace
