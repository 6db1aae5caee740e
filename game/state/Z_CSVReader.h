#pragma once

#include "game/state/Table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the game's CSV tables. All members are static; nothing is kept between calls.
//
// The three settings below are the reader's rules as patterns. The splitters implement them by
// hand (a regex engine is far too slow for the start-up budget); the tests check the splitters
// against these very patterns run through std::regex.
class Z_CSVReader {
public:
    // Line breaks: CR LF, LF CR, LF or CR alone, tried in that order.
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    // A comma splits when an even number of double quotes follows it up to the end of the line.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // Trimmed from both ends of a data cell.
    static constexpr char TRIM_CHARS = '"';

    using TextLoader = std::function<std::optional<std::string>(const std::string& name)>;

    // Reads the text resource `file` (a table name, no extension) through `loader`.
    // A missing resource gives no table.
    static std::optional<Table> Read(const std::string& file, const TextLoader& loader);
    // The same through the engine's text resources (the asset folder's tables).
    static std::optional<Table> Read(const std::string& file);

    // Turns a table's text into rows. Never fails: malformed lines give short rows or are skipped.
    static Table ReadText(std::string_view text);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

    // Trims and types one data cell as an int, a float or a text.
    static TableCell ParseCell(std::string_view cell);

    // Decimal 32-bit integer: optional white space, optional sign, digits, optional white space.
    static bool TryParseInt(std::string_view s, int& out);
    // Decimal real: as above plus a decimal point, group commas after the first digit and before
    // the point, and an exponent. Values beyond the float range are not numbers.
    static bool TryParseFloat(std::string_view s, float& out);
};
