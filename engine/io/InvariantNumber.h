#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as files and texts store them: "." as the decimal point and no group separators,
// whatever the C or C++ global locale says. Built on std::to_chars/from_chars, which never
// consult a locale.
namespace engine {

std::string FormatInt(long long value);

// Shortest text that parses back to the same value ("0.1", "754", "1e+20").
// Non-finite values are written "NaN", "Infinity" and "-Infinity".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// printf's %.Ng: at most `significantDigits` significant digits, trailing zeros dropped
// ("754", "0.3333333", "1.234568e+07" for 7 digits).
std::string FormatGeneral(double value, int significantDigits);

// "True" / "False", the form the save lists use.
std::string FormatBool(bool value);

// The parsers accept surrounding white space and a leading '+' and must consume the whole
// text; anything else, or a value out of the type's range, gives nullopt.
std::optional<int> ParseInt(std::string_view text);
// Decimal with optional exponent; also "NaN" and "Inf"/"Infinity" in any case.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" / "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace engine
