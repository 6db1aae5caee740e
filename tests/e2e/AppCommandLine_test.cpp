// The game's executable run as a player or a script runs it: what it refuses, what it reports
// and with which exit status, and that nothing at start-up waits on a file.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The executable of this build: tests/e2e_tests sits beside app/endless-field's folder.
fs::path Executable() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "endless-field";
}

struct Outcome {
    int status = -1;  // the exit status, or -1 when it did not exit by itself in time
    std::string err;
};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class AppCommandLine : public ::testing::Test {
protected:
    // Headless, a few frames; `timeout` turns a start-up that blocks into a failure, not a hang.
    Outcome Start(const std::string& arguments) {
        const fs::path errFile = temp.path() / "stderr.txt";
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + Executable().string() +
                                    "' --headless --frames 5 " + arguments + " >/dev/null 2>'" + errFile.string() + "'";
        const int raw = std::system(command.c_str());
        Outcome run;
        if (WIFEXITED(raw) && WEXITSTATUS(raw) != 124) run.status = WEXITSTATUS(raw);
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        run.err = text.str();
        return run;
    }
    std::string DataDir() const { return "--data-dir '" + (temp.path() / "data").string() + "'"; }

    TempFolder temp;
};

TEST_F(AppCommandLine, ScriptsThatAreNotRegularFilesAreRefusedAtOnce) {
    const fs::path fifo = temp.path() / "input.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = temp.path() / "big.txt";
    std::ofstream(big).close();
    fs::resize_file(big, (16u << 20) + 1);
    const std::pair<fs::path, const char*> cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {temp.path(), "not a regular file"},
        {big, "larger than 16 MiB"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path.string());
        Outcome run = Start(DataDir() + " --input '" + path.string() + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(Count(run.err, why), 1u) << run.err;
    }
}

TEST_F(AppCommandLine, AFifoAsTheSettingsFileDoesNotHoldTheStart) {
    fs::create_directories(temp.path() / "data");
    ASSERT_EQ(::mkfifo((temp.path() / "data" / "settings.ini").c_str(), 0600), 0);
    Outcome run = Start(DataDir());
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(AppCommandLine, AScreenshotThatCannotBeWrittenFailsAndSaysSoOnce) {
    for (const std::string& target : {std::string("/dev/full"), (temp.path() / "none" / "shot.png").string(), temp.path().string()}) {
        SCOPED_TRACE(target);
        Outcome run = Start(DataDir() + " --screenshot '" + target + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Count(run.err, "cannot write screenshot"), 1u) << run.err;
    }
    const fs::path shot = temp.path() / "shot.png";
    Outcome run = Start(DataDir() + " --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(AppCommandLine, ADataFolderThatCannotHoldSavesIsReportedOnceAndTheGamePlays) {
    std::ofstream(temp.path() / "data") << "a file, not a folder";
    Outcome run = Start(DataDir() + " --frames 200");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "progress cannot be saved in " + (temp.path() / "data").string()), 1u) << run.err;
}

}  // namespace
