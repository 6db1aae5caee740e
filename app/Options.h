#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The command line of the executable; see README.md for what each option does.
struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1;  // -1: until the player quits
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string lang;  // "ko", "en" or empty for the system language
    std::string screenshot;
    std::string inputFile;
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the line was good
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();
