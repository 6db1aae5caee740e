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

// Scripted events by frame number. Queued in any order; delivery sorts the waiting ones once
// (stable, so events of one frame keep the order they were queued in) and then reads forward by
// an index, so a script of n events costs n log n, not a shift of the rest per event.
class InputQueue {
public:
    void Queue(std::int64_t frame, InputEvent e);
    // Appends the events of `frame` to `out`; events of earlier frames still waiting are dropped.
    void Deliver(std::int64_t frame, std::vector<InputEvent>& out);
    std::size_t waiting() const { return events_.size() - next_; }

private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
    bool sorted_ = true;
};

// Scripts larger than this are refused: a script is a few events a second of play.
inline constexpr std::size_t kMaxInputScriptBytes = 16u << 20;

// Scripted input, one event per line: "FRAME down X Y", "FRAME move X Y", "FRAME up X Y" (canvas
// pixels, origin top-left) or "FRAME key escape"; frames count from 1. Blank lines and lines
// starting with '#' are skipped. The first bad line stops parsing and is reported by number.
InputScript ParseInputScript(std::string_view text);
// Reads and parses a regular file of at most kMaxInputScriptBytes, without blocking on a FIFO; a
// file that cannot be read, is not a regular file or is too large is an error on line 0.
InputScript LoadInputScript(const std::string& path);

}  // namespace engine
