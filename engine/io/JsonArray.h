#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

// Flat JSON arrays as the save files hold them, written compactly with no spaces or line
// breaks: ["754","12"], [41,42,57], [0.5,1], [false,true].
namespace engine {

void AppendJsonString(std::string& out, std::string_view value);
void AppendJsonInt(std::string& out, long long value);
// Shortest round-trip form; NaN and the infinities, which JSON numbers cannot hold, are written
// as the strings "NaN", "Infinity" and "-Infinity" and read back by ReadJsonDoubles.
void AppendJsonDouble(std::string& out, double value);
void AppendJsonBool(std::string& out, bool value);

namespace json_detail {
template <typename Range, typename AppendItem>
std::string WriteArray(const Range& items, AppendItem append) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out.push_back(',');
        first = false;
        append(out, item);
    }
    out.push_back(']');
    return out;
}
}  // namespace json_detail

template <std::ranges::input_range Range>
std::string WriteJsonStrings(const Range& items) {
    return json_detail::WriteArray(items, [](std::string& out, const auto& v) { AppendJsonString(out, v); });
}

template <std::ranges::input_range Range>
std::string WriteJsonInts(const Range& items) {
    return json_detail::WriteArray(
        items, [](std::string& out, const auto& v) { AppendJsonInt(out, static_cast<long long>(v)); });
}

template <std::ranges::input_range Range>
std::string WriteJsonDoubles(const Range& items) {
    return json_detail::WriteArray(
        items, [](std::string& out, const auto& v) { AppendJsonDouble(out, static_cast<double>(v)); });
}

template <std::ranges::input_range Range>
std::string WriteJsonBools(const Range& items) {
    return json_detail::WriteArray(items,
                                   [](std::string& out, const auto& v) { AppendJsonBool(out, static_cast<bool>(v)); });
}

// Each reader takes one JSON array whose items all have the reader's type and gives nullopt for
// anything else: malformed text, another top-level value, an item of another type.
// Ints accept whole numbers in any JSON form (7, 7.0, 7e0) that fit in an int.
std::optional<std::vector<std::string>> ReadJsonStrings(std::string_view text);
std::optional<std::vector<int>> ReadJsonInts(std::string_view text);
std::optional<std::vector<double>> ReadJsonDoubles(std::string_view text);
std::optional<std::vector<bool>> ReadJsonBools(std::string_view text);

}  // namespace engine
