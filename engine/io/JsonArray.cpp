/*
 * Writes single JSON values onto a string and reads whole JSON arrays into typed vectors. The four
 * readers share ReadArray, which parses the text and passes each item to the reader's own convert
 * function; that function decides which JSON forms count as the type. Numbers are written through
 * InvariantNumber, so their text does not change with the locale.
 */
#include "engine/io/JsonArray.h"

#include "engine/io/InvariantNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

std::optional<nlohmann::json> ParseArray(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value, which the next line
    // turns into nullopt.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_array()) return std::nullopt;
    return value;
}

// All or nothing: the first item that convert refuses fails the whole array, so callers never see
// a partial list. An empty array gives an empty vector, not nullopt.
template <typename T, typename Convert>
std::optional<std::vector<T>> ReadArray(std::string_view text, Convert convert) {
    auto array = ParseArray(text);
    if (!array) return std::nullopt;
    std::vector<T> out;
    out.reserve(array->size());
    for (const auto& item : *array) {
        std::optional<T> value = convert(item);
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters in the test below.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    // UTF-8 passes through unchanged: the files are UTF-8 text.
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void AppendJsonInt(std::string& out, long long value) { out += FormatInt(value); }

void AppendJsonDouble(std::string& out, double value) {
    if (std::isfinite(value)) {
        out += FormatDouble(value);
    } else {
        AppendJsonString(out, FormatDouble(value));
    }
}

// JSON's own lowercase literals; FormatBool's "True" would not parse.
void AppendJsonBool(std::string& out, bool value) { out += value ? "true" : "false"; }

std::optional<std::vector<std::string>> ReadJsonStrings(std::string_view text) {
    return ReadArray<std::string>(text, [](const nlohmann::json& item) -> std::optional<std::string> {
        if (!item.is_string()) return std::nullopt;
        return item.get<std::string>();
    });
}

std::optional<std::vector<int>> ReadJsonInts(std::string_view text) {
    return ReadArray<int>(text, [](const nlohmann::json& item) -> std::optional<int> {
        constexpr long long kMin = std::numeric_limits<int>::min();
        constexpr long long kMax = std::numeric_limits<int>::max();
        // The library's is_number_integer is also true for unsigned values, which its parser uses
        // for whole numbers without a minus sign, so this branch takes the negative ones.
        if (item.is_number_integer() && !item.is_number_unsigned()) {
            long long v = item.get<long long>();
            if (v < kMin || v > kMax) return std::nullopt;
            return static_cast<int>(v);
        }
        if (item.is_number_unsigned()) {
            unsigned long long v = item.get<unsigned long long>();
            // Compared before the cast: 3000000000 exceeds 2147483647 and is refused instead of
            // wrapping to a negative int.
            if (v > static_cast<unsigned long long>(kMax)) return std::nullopt;
            return static_cast<int>(v);
        }
        if (item.is_number_float()) {
            double v = item.get<double>();
            // 7.0 and 7e0 arrive as floats and pass; 7.5 differs from its truncation, 7, and
            // fails. The range test must precede the cast, which is undefined for a double outside
            // int.
            if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(kMin) ||
                v > static_cast<double>(kMax)) {
                return std::nullopt;
            }
            return static_cast<int>(v);
        }
        return std::nullopt;
    });
}

std::optional<std::vector<double>> ReadJsonDoubles(std::string_view text) {
    return ReadArray<double>(text, [](const nlohmann::json& item) -> std::optional<double> {
        if (item.is_number()) return item.get<double>();
        if (item.is_string()) {
            // Only the non-finite values travel as strings.
            std::optional<double> v = ParseDouble(item.get_ref<const std::string&>());
            // A finite number in quotes, such as "1.5", is refused.
            if (v && !std::isfinite(*v)) return v;
        }
        return std::nullopt;
    });
}

std::optional<std::vector<bool>> ReadJsonBools(std::string_view text) {
    return ReadArray<bool>(text, [](const nlohmann::json& item) -> std::optional<bool> {
        // Numbers are not converted: 0 and 1 give nullopt.
        if (!item.is_boolean()) return std::nullopt;
        return item.get<bool>();
    });
}

}  // namespace engine
