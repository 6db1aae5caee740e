/*
 * Walks the text once with a stack of open colours and the start of the run not yet handed over.
 * An accepted tag first passes that run to Builder::Add in the colour on top of the stack and only
 * then pushes or pops, so the order of these two steps matters. Whatever is not accepted stays in
 * the run and comes out as text.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each digit pair becomes one channel: "80" is 8 * 16 + 0 = 128, or about 0.502. Six digits leave
// alpha at 1, and `out` is written only after every digit has passed.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

struct Builder {
    std::vector<RichSpan> spans;
    void Add(std::string_view s, const std::vector<Color>& stack) {
        if (s.empty()) return;
        bool has = !stack.empty();
        Color c = has ? stack.back() : Color{};
        if (!spans.empty() && spans.back().hasColor == has && (!has || spans.back().color == c)) {
            spans.back().text.append(s);
            return;
        }
        spans.push_back({std::string(s), has, c});
    }
};

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    Builder b;
    std::vector<Color> stack;
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        // With no colour open, a closing tag fails this test and is kept as text.
        if (rest.substr(0, kClose.size()) == kClose && !stack.empty()) {
            b.Add(text.substr(runStart, i - runStart), stack);
            stack.pop_back();
            i += kClose.size();
            runStart = i;
            continue;
        }
        if (rest.substr(0, kOpen.size()) == kOpen) {
            std::size_t end = rest.find('>');
            Color c;
            std::string_view value = end == std::string_view::npos ? std::string_view{} : rest.substr(kOpen.size(), end - kOpen.size());
            if (value.size() > 1 && value[0] == '#' && ParseHexColor(value.substr(1), c)) {
                b.Add(text.substr(runStart, i - runStart), stack);
                stack.push_back(c);
                // `end` counts from `i`, where `rest` starts: for "<color=#FF0000>" at 5, `end` is
                // 14 and the next run starts at 20.
                i += end + 1;
                runStart = i;
                continue;
            }
        }
        ++i;
    }
    b.Add(text.substr(runStart), stack);
    return b.spans;
}

}  // namespace engine
