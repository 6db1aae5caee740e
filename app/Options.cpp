/*
 * Reads the arguments once from left to right into an AppOptions and stops at the first one it
 * cannot accept. Failure is told only through ParseResult::error, so a caller must test that
 * first: the options still hold whatever was set before the bad argument. A repeated option
 * overwrites its earlier value. Nothing is printed here, and no named file or folder is looked at.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace {

template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what refuses "12x": 12 is read, but p stays at the x. Overflow and empty text come
    // back in ec.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

}  // namespace

const char* UsageText() {
    return "usage: endless-field [options]\n"
           "  --headless          no window and no sound device (frames are exactly 1/60 s)\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      keep the progress files in DIR\n"
           "  --seed N            seed the random source (repeatable runs)\n"
           "  --lang ko|en        language of the device (default: from the locale)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --input FILE        play scripted pointer and key events (FRAME down|move|up X Y, FRAME key escape)\n"
           "  --help              show this text\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult r;
    AppOptions& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = std::string(a) + " needs a value";
                return false;
            }
            // Moving i here keeps the loop from reading the value as an option. The value is taken
            // whatever it looks like: "--data-dir --headless" names a folder "--headless".
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames needs a whole number of frames, got '" + std::string(v) + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // An unsigned target makes from_chars refuse "-1" instead of wrapping it.
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                r.error = "--seed needs a non-negative whole number, got '" + std::string(v) + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--lang") {
            if (!value(v)) return r;
            if (v != "ko" && v != "en") {
                r.error = "--lang takes ko or en, got '" + std::string(v) + "'";
                return r;
            }
            o.lang = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value(v)) return r;
            o.inputFile = v;
        } else {
            r.error = "unknown option '" + std::string(a) + "'";
            return r;
        }
    }
    return r;
}
