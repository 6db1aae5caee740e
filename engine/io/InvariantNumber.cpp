/*
 * Converts numbers and booleans to text and back without consulting a locale. The formatters write
 * into a fixed stack buffer with to_chars, after NonFiniteText has dealt with NaN and the
 * infinities. The number parsers all go through ParseWhole, which strips white space and one
 * leading '+' in NumberBody, then requires from_chars to use up what remains.
 */
#include "engine/io/InvariantNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// A fixed ASCII set, unlike std::isspace, which depends on the C locale and is undefined for
// negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no '+'; a '+' followed by another sign is not a number.
std::optional<std::string_view> NumberBody(std::string_view text) {
    // " +12 " becomes "12", while "+-5", "+" and blank text give nullopt.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    auto body = NumberBody(text);
    if (!body) return std::nullopt;
    T value{};
    const char* first = body->data();
    const char* last = first + body->size();
    auto [end, ec] = std::from_chars(first, last, value);
    // Both checks are needed: "12abc" converts without an error but stops at 'a', and an int of
    // 3000000000 reaches the end but reports out of range.
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

template <typename T>
std::optional<std::string> NonFiniteText(T value) {
    // Tested first, since to_chars would write "nan" or "inf" instead; a NaN's sign is dropped.
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

template <typename T>
std::string FormatShortest(T value) {
    if (auto text = NonFiniteText(value)) return *text;
    // Ample room: the longest shortest-form double, such as -2.2250738585072014e-308, takes 24
    // characters.
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string FormatInt(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    std::array<char, 24> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatFloat(float value) { return FormatShortest(value); }

std::string FormatDouble(double value) { return FormatShortest(value); }

std::string FormatGeneral(double value, int significantDigits) {
    if (auto text = NonFiniteText(value)) return *text;
    // Clamped to 1 to 17 digits; 17 are enough to tell any two doubles apart, and the text stays
    // well within the buffer.
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::general, significantDigits);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace engine
