/*
 * Turns script text into input events tied to frame numbers and hands them out frame by frame.
 * LoadInputScript reads the file and passes its bytes to ParseInputScript, which splits them into
 * lines and lets ParseLine check each one that is neither blank nor a comment. InputQueue is
 * separate from the parsing: it holds events until Deliver is called for their frame, and expects
 * the frame numbers passed to Deliver to rise.
 */
#include "engine/backend/InputScript.h"

#include "engine/io/FileIo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into `line`, so they are valid only as long as the text behind it.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Blanks at the end of the line leave j equal to i, and no empty word is added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

template <typename T>
bool Number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, so "12x" is refused rather than read as 12.
    return ec == std::errc{} && p == s.data() + s.size();
}

// A word of a bad line as the message shows it: a long one is cut, at a whole UTF-8 character, so
// a line of megabytes gives a message that still fits a terminal.
constexpr std::size_t kEchoBytes = 40;

std::string Echo(std::string_view word) {
    if (word.size() <= kEchoBytes) return std::string(word);
    // Continuation bytes look like 10xxxxxx. If a three-byte character fills bytes 39 to 41, the
    // cut moves back from 40 to 39 and the character is left out whole.
    std::size_t cut = kEchoBytes;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0u) == 0x80u) --cut;
    return std::string(word.substr(0, cut)) + "... (" + std::to_string(word.size()) + " bytes)";
}

// Why the line is bad, or empty when it parsed into `e`.
std::string ParseLine(std::string_view line, ScriptedEvent& e) {
    auto w = Words(line);
    if (w.size() < 2) return "expected 'FRAME down|move|up X Y' or 'FRAME key escape'";
    if (!Number(w[0], e.frame) || e.frame < 1) return "frame must be a whole number from 1, got '" + Echo(w[0]) + "'";
    std::string_view kind = w[1];
    if (kind == "key") {
        if (w.size() != 3 || w[2] != "escape") return "the only key is 'escape'";
        e.event.kind = InputKind::Key;
        e.event.key = Key::Back;
        return {};
    }
    if (kind == "down") e.event.kind = InputKind::PointerDown;
    else if (kind == "move") e.event.kind = InputKind::PointerMove;
    else if (kind == "up") e.event.kind = InputKind::PointerUp;
    else return "unknown event '" + Echo(kind) + "'";
    if (w.size() != 4) return "'" + std::string(kind) + "' needs X and Y";
    float x = 0.0f, y = 0.0f;
    // from_chars also accepts "inf" and "nan" for a float, so parsing alone does not keep them
    // out.
    if (!Number(w[2], x) || !Number(w[3], y) || !std::isfinite(x) || !std::isfinite(y))
        return "bad coordinates '" + Echo(w[2]) + " " + Echo(w[3]) + "'";
    e.event.x = x;
    e.event.y = y;
    return {};
}

}  // namespace

InputScript ParseInputScript(std::string_view text) {
    InputScript out;
    int number = 0;
    std::size_t pos = 0;
    // pos may equal the size, as after a final newline; that gives one more empty line, which is
    // skipped. The step to end + 1 then passes the size and ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // Lines that end in CR LF keep the CR after the split at the newline, and it would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = Words(line);
        if (w.empty() || w[0].front() == '#') continue;
        ScriptedEvent e;
        std::string why = ParseLine(line, e);
        if (!why.empty()) {
            out.error = why;
            out.errorLine = number;
            // The good lines before the bad one are dropped too, so a script with an error yields
            // no events.
            out.events.clear();
            return out;
        }
        out.events.push_back(e);
        if (end == text.size()) break;
    }
    return out;
}

InputScript LoadInputScript(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxInputScriptBytes);
    InputScript out;
    switch (read.status) {
        case ReadStatus::Read: return ParseInputScript(read.bytes);
        case ReadStatus::Missing: out.error = "cannot read " + path + ": no such file"; break;
        case ReadStatus::NotRegular: out.error = "cannot read " + path + ": not a regular file"; break;
        case ReadStatus::TooLarge:
            out.error = "cannot read " + path + ": larger than " + std::to_string(kMaxInputScriptBytes >> 20) + " MiB";
            break;
        case ReadStatus::Unreadable: out.error = "cannot read " + path; break;
    }
    return out;
}

void InputQueue::Queue(std::int64_t frame, InputEvent e) {
    // Comparing with the last event is enough: for frames 5, 3, 4 the 3 clears the flag, and it
    // stays cleared until Deliver sorts.
    if (!events_.empty() && frame < events_.back().frame) sorted_ = false;
    events_.push_back({frame, e});
}

void InputQueue::Deliver(std::int64_t frame, std::vector<InputEvent>& out) {
    if (!sorted_) {
        // Sorting starts at next_, as the events before it are already used up and must not mix
        // with the waiting ones.
        std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                         [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
        sorted_ = true;
    }
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        if (events_[next_].frame == frame) out.push_back(events_[next_].event);
        ++next_;
    }
    // Storage is emptied only once every event is used up; until then the used ones stay in front
    // of next_.
    if (next_ == events_.size()) {
        events_.clear();
        next_ = 0;
    }
}

}  // namespace engine
