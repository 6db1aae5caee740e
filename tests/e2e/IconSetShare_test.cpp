// The script that gives every build folder the game-icons set: fetched with npm at most once,
// copied into each folder that lacks the pinned version, and a quiet no-op without npm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(EF_SOURCE_DIR) / "scripts" / "icons.sh";
constexpr const char* kPackage = "node_modules/@iconify-json/game-icons";

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The version the script pins, read from the script.
std::string PinnedVersion() {
    std::smatch m;
    const std::string text = Read(kScript);
    return std::regex_search(text, m, std::regex("icon_version=\"([^\"]+)\"")) ? m[1].str() : std::string();
}

// A build folder holding the set at `version`, its symbols file marked with `mark`.
void PlaceSet(const fs::path& build, const std::string& version, const std::string& mark) {
    const fs::path dir = build / "icons" / kPackage;
    fs::create_directories(dir);
    std::ofstream(dir / "package.json") << "{\n\t\"name\": \"@iconify-json/game-icons\",\n\t\"version\": \"" << version << "\"\n}\n";
    std::ofstream(dir / "icons.json") << mark;
}

struct Case {
    const char* name;
    bool firstHasSet, secondHasSet;
    bool secondHasOldVersion;
    bool npm;
    int npmCalls;           // times the script must run npm
    bool bothEndWithSet;    // both folders hold the pinned set afterwards
};

class IconSetShare : public ::testing::TestWithParam<Case> {
protected:
    // Runs the script over two build folders with only the tools it needs on the PATH, and a
    // stand-in npm (when `npm`) that logs each call and installs a set of the asked version.
    int Run(bool npm) {
        const fs::path bin = root_.path() / "bin";
        fs::create_directories(bin);
        for (const char* tool : {"bash", "grep", "cp", "mkdir", "rm", "dirname"})
            for (const char* where : {"/usr/bin/", "/bin/"})
                if (fs::exists(std::string(where) + tool) && !fs::exists(bin / tool)) fs::create_symlink(std::string(where) + tool, bin / tool);
        if (npm) {
            std::ofstream(bin / "npm") << "#!" << (bin / "bash").string() << "\n"
                                       << "echo \"$@\" >> '" << Log().string() << "'\n"
                                       << "prefix=''; wanted=''\n"
                                       << "while [ $# -gt 0 ]; do case \"$1\" in --prefix) prefix=\"$2\"; shift;; @*) wanted=\"$1\";; esac; shift; done\n"
                                       << "d=\"$prefix/" << kPackage << "\"; mkdir -p \"$d\"\n"
                                       << "printf '{\\n\\t\"version\": \"%s\"\\n}\\n' \"${wanted##*@}\" > \"$d/package.json\"\n"
                                       << "echo fetched > \"$d/icons.json\"\n";
            fs::permissions(bin / "npm", fs::perms::owner_all);
        }
        const std::string command = "PATH='" + bin.string() + "' '" + (bin / "bash").string() + "' '" + kScript.string() + "' '" +
                                    First().string() + "' '" + Second().string() + "' > '" + (root_.path() / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    fs::path First() const { return root_.path() / "build"; }
    fs::path Second() const { return root_.path() / "build-asan"; }
    fs::path Log() const { return root_.path() / "npm.log"; }
    int NpmCalls() const {
        std::ifstream in(Log());
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    static bool HasPinned(const fs::path& build) {
        const fs::path dir = build / "icons" / kPackage;
        return fs::exists(dir / "icons.json") && Read(dir / "package.json").find("\"version\": \"" + PinnedVersion() + "\"") != std::string::npos;
    }
    TempFolder root_;
};

TEST_P(IconSetShare, EveryFolderGetsThePinnedSetFetchedAtMostOnce) {
    const Case& c = GetParam();
    const std::string pinned = PinnedVersion();
    ASSERT_FALSE(pinned.empty()) << "no pinned version in " << kScript;
    if (c.firstHasSet) PlaceSet(First(), pinned, "first");
    if (c.secondHasSet) PlaceSet(Second(), c.secondHasOldVersion ? pinned + ".old" : pinned, "second");
    EXPECT_EQ(Run(c.npm), 0) << Read(root_.path() / "out.txt");
    EXPECT_EQ(NpmCalls(), c.npmCalls) << Read(Log());
    EXPECT_EQ(HasPinned(First()), c.bothEndWithSet);
    EXPECT_EQ(HasPinned(Second()), c.bothEndWithSet);
    if (!c.npm) {
        EXPECT_EQ(Read(root_.path() / "out.txt").find("npm is missing") != std::string::npos, !c.bothEndWithSet);
    }
    if (!c.bothEndWithSet) return;
    // A copy, not a second fetch: the folder that had the set is the one the other copies.
    const std::string first = Read(First() / "icons" / kPackage / "icons.json");
    EXPECT_EQ(Read(Second() / "icons" / kPackage / "icons.json"), first);
    if (c.firstHasSet) {
        EXPECT_EQ(first, "first");
    }
    if (c.npmCalls > 0) {
        EXPECT_NE(Read(Log()).find("@" + pinned), std::string::npos) << "npm asked for another version";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, IconSetShare,
                         ::testing::Values(Case{"the default build has it, the sanitizer build gets a copy", true, false, false, true, 0, true},
                                           Case{"the sanitizer build has it, the default build gets a copy", false, true, false, true, 0, true},
                                           Case{"an old version is replaced by a copy", true, true, true, true, 0, true},
                                           Case{"neither has it: one fetch for both", false, false, false, true, 1, true},
                                           Case{"neither has it and no npm", false, false, false, false, 0, false}),
                         ByCaseName());

}  // namespace
