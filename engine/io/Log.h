#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log: each line goes to the standard error and is kept, the last few of them, for
// the tests and for a diagnostics screen to read.
class Log {
public:
    static constexpr std::size_t kKeptLines = 64;

    static void Write(std::string_view line);
    static const std::vector<std::string>& Lines();
    static void Clear();
};

}  // namespace engine
