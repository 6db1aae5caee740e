#pragma once

#include "engine/core/Input.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptedEvent {
    std::int64_t frame = 0;
    InputEvent event;
};

struct InputScript {
    std::vector<ScriptedEvent> events;  // in file order
    std::string error;                  // empty when every line was good
    int errorLine = 0;                  // 1-based
};

// Scripted input, one event per line: "FRAME down X Y", "FRAME move X Y", "FRAME up X Y" (canvas
// pixels, origin top-left) or "FRAME key escape"; frames count from 1. Blank lines and lines
// starting with '#' are skipped. The first bad line stops parsing and is reported by number.
InputScript ParseInputScript(std::string_view text);
// Reads and parses a file; a file that cannot be read is an error on line 0.
InputScript LoadInputScript(const std::string& path);

}  // namespace engine
