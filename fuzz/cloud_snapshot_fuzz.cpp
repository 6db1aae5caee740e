// Any text as a cloud snapshot: the reader refuses it or gives a progress that writes back to a
// text it reads again as the same progress. An input starting with "W:" is turned into a
// progress first, so the fuzzer also reaches well-formed snapshots of every shape.
#include "FuzzSupport.h"

#include "game/services/CloudSnapshot.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void CheckRoundTrip(const CloudSnapshot::Progress& p) {
    const CloudSnapshot::ReadResult again = CloudSnapshot::Read(CloudSnapshot::Write(p));
    FuzzCheck(again.fault == CloudSnapshot::Fault::None && again.progress.has_value(), "a read progress writes a readable text");
    // The survival time is written with 7 significant digits, as the format says, so a float that
    // needs more comes back as its nearest 7-digit neighbour; everything else comes back exact.
    CloudSnapshot::Progress back = *again.progress;
    const float a = p.Game_SurvivalTime, b = back.Game_SurvivalTime;
    FuzzCheck(a == b || std::fabs(static_cast<double>(a) - b) <= 1e-6 * std::fabs(static_cast<double>(a)),
              "the survival time reads back to 7 digits");
    back.Game_SurvivalTime = p.Game_SurvivalTime;
    FuzzCheck(back == p, "and every other field reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CloudSnapshot::ReadResult r = CloudSnapshot::Read(text);
    FuzzCheck((r.fault == CloudSnapshot::Fault::None) == r.progress.has_value(), "progress exactly when no fault");
    if (r.progress) CheckRoundTrip(*r.progress);
    if (text.size() >= 4 && text.substr(0, 2) == "W:") {
        // A written snapshot of a fresh progress with one field (picked by two bytes) replaced
        // by the rest of the input.
        CloudSnapshot::Progress p;
        p.Game_AreaID = 1;
        p.Game_JoyStickLocation = 2;
        p.Game_JoyStickSize = 3;
        p.Game_ApplyExperimentID = 1;
        p.List_AbilityClassObtain = {41};
        p.Array_ExperimentON[1] = true;
        p.Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};
        const std::string written = CloudSnapshot::Write(p);
        const std::size_t field = (static_cast<std::uint8_t>(text[2]) * 256u + static_cast<std::uint8_t>(text[3])) %
                                  static_cast<std::size_t>(CloudSnapshot::kFieldCount);
        std::size_t start = 0;
        for (std::size_t k = 0; k < field; ++k) start = written.find('/', start) + 1;
        std::size_t end = written.find('/', start);
        if (end == std::string::npos) end = written.size();
        const std::string mutated = written.substr(0, start) + std::string(text.substr(4)) + written.substr(end);
        const CloudSnapshot::ReadResult one = CloudSnapshot::Read(mutated);
        FuzzCheck((one.fault == CloudSnapshot::Fault::None) == one.progress.has_value(), "progress exactly when no fault");
        if (one.progress) CheckRoundTrip(*one.progress);
    }
    return 0;
}
