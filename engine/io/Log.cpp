/*
 * Prints each line to stderr and stores a copy in one list shared by all the calls.
 */
#include "engine/io/Log.h"

#include <cstdio>

namespace engine {
namespace {

std::vector<std::string>& Kept() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void Log::Write(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::vector<std::string>& lines = Kept();
    // At 64 kept lines the oldest goes first, so the order stays oldest to newest.
    if (lines.size() >= kKeptLines) lines.erase(lines.begin());
    lines.emplace_back(line);
}

const std::vector<std::string>& Log::Lines() { return Kept(); }

void Log::Clear() { Kept().clear(); }

}  // namespace engine
