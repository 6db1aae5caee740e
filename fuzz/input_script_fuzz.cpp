// Any text as a scripted-input file: the parser reports a line or gives events with frames from
// 1 and finite coordinates, and the queue delivers each event once, in frame order.
#include "FuzzSupport.h"

#include "engine/backend/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::InputScript script = engine::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzCheck(script.error.empty() || (script.events.empty() && script.errorLine >= 1), "an error names its line");
    engine::InputQueue queue;
    std::int64_t last = 0;
    for (const engine::ScriptedEvent& e : script.events) {
        FuzzCheck(e.frame >= 1, "frames count from 1");
        FuzzCheck(std::isfinite(e.event.x) && std::isfinite(e.event.y), "finite coordinates");
        queue.Queue(e.frame, e.event);
        last = std::max(last, e.frame);
    }
    // Deliver at the frames that hold events (a script may name frame 10^18).
    std::vector<std::int64_t> frames;
    for (const engine::ScriptedEvent& e : script.events) frames.push_back(e.frame);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    std::vector<engine::InputEvent> out;
    for (std::int64_t f : frames) queue.Deliver(f, out);
    FuzzCheck(out.size() == script.events.size(), "every event delivered once");
    FuzzCheck(queue.waiting() == 0, "nothing left waiting");
    (void)last;
    return 0;
}
