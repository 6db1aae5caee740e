/*
 * Turns table text into rows of typed cells that share one header. ReadText cuts the text into
 * lines, the first line into column names and each later line into cells, and ParseCell then tries
 * each cell as an int, a float and last a text. The splitters hand out views into the caller's
 * text, so that text must outlive them. The number parsers write their result only on success.
 */
#include "game/state/Z_CSVReader.h"

#include "engine/io/Device.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

namespace {

// The white space the number rules allow around a number: tab to carriage return, and space.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view StripWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::optional<Table> Z_CSVReader::Read(const std::string& file, const TextLoader& loader) {
    // Calling an empty std::function would throw, so it is answered like a missing resource.
    if (!loader) return std::nullopt;
    std::optional<std::string> text = loader(file);
    if (!text) return std::nullopt;
    return ReadText(*text);
}

std::optional<Table> Z_CSVReader::Read(const std::string& file) {
    return Read(file, [](const std::string& name) { return engine::Device::LoadTextResource(name); });
}

std::vector<std::string_view> Z_CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        std::size_t breakLength = 1;
        // Only two different break characters pair up. In "a\n\nb" each \n stands alone, which
        // gives "a", "" and "b".
        if (i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'))) {
            breakLength = 2;
        }
        lines.push_back(text.substr(start, i - start));
        i += breakLength;
        start = i;
    }
    // Whatever follows the last break is a line too, so text ending in a break yields an empty
    // last line and empty text yields one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> Z_CSVReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    // Counting the quotes once and taking one off at each quote passed gives every comma its
    // number of quotes to the right without a rescan. In a,"b,c",d the three commas see 2, 1 and
    // 0, so the middle one stays inside its cell.
    std::size_t quotesAfter = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

bool Z_CSVReader::TryParseInt(std::string_view s, int& out) {
    s = StripWhite(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    long long value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
        // Checked at each digit, so a long run of digits cannot overflow value. 2147483648 itself
        // passes here because it is valid after a minus sign; the check below refuses it without
        // one.
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool Z_CSVReader::TryParseFloat(std::string_view s, float& out) {
    s = StripWhite(s);
    std::size_t i = 0;
    // The number is rebuilt in the form std::from_chars accepts, which has no leading plus and no
    // group commas: "+1,234.5" becomes "1234.5".
    std::string normal;
    normal.reserve(s.size() + 8);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') normal.push_back('-');
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    int integerDigits = 0;        // significant digits before the point
    int leadingFractionZeros = 0; // zeros right after the point before the first non-zero digit
    bool sawNonZero = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            sawDigit = true;
            if (c != '0' || sawNonZero) {
                if (!sawPoint) ++integerDigits;
                sawNonZero = true;
            } else if (sawPoint) {
                ++leadingFractionZeros;
            }
            normal.push_back(c);
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            normal.push_back('.');
        } else if (c == ',' && sawDigit && !sawPoint) {
            // A group separator: allowed once a digit has been seen, before the point.
        } else {
            break;
        }
    }
    if (!sawDigit) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        // With no digit after the e, i stays on the e and the end check below refuses text such as
        // "1e".
        if (j < s.size() && IsDigit(s[j])) {
            for (; j < s.size() && IsDigit(s[j]); ++j) {
                // Later digits are still consumed but no longer added, which keeps the exponent at
                // 999999 or less.
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    if (i != s.size()) return false;
    if (exponent != 0) {
        normal.push_back('e');
        normal += std::to_string(exponent);
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same error, so the decimal magnitude
        // tells them apart. "1e400" gives 400 + 1 = 401 and is refused; "0.001e-400" gives -400 -
        // 2 = -402 and becomes zero.
        long long magnitude = exponent + (integerDigits > 0 ? integerDigits : -leadingFractionZeros);
        if (magnitude > 0) return false;
        value = normal.front() == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc() || end != normal.data() + normal.size()) {
        return false;
    }
    float f = static_cast<float>(value);
    // A value such as 1e39 fits a double but turns into infinity as a float.
    if (std::isinf(f)) return false;
    out = f;
    return true;
}

TableCell Z_CSVReader::ParseCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == TRIM_CHARS) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == TRIM_CHARS) cell.remove_suffix(1);
    TableCell result;
    result.text.reserve(cell.size());
    for (char c : cell) {
        // Backslashes go before the typing below, so a number with one inside it is still read as
        // a number.
        if (c != '\\') result.text.push_back(c);
    }
    // The int test comes first because the float parser also accepts whole numbers: "5" becomes an
    // Int, while "5.0" and "1,000" become Floats.
    if (TryParseInt(result.text, result.intValue)) {
        result.kind = TableCell::Kind::Int;
    } else if (TryParseFloat(result.text, result.floatValue)) {
        result.kind = TableCell::Kind::Float;
    } else {
        result.kind = TableCell::Kind::Text;
    }
    return result;
}

Table Z_CSVReader::ReadText(std::string_view text) {
    // The resource loader of the engine the tables were written for dropped a byte-order mark.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    Table table;
    std::vector<std::string_view> lines = SplitLines(text);
    // A header without a line after it gives an empty table, not a failure.
    if (lines.size() < 2) return table;

    auto header = std::make_shared<TableHeader>();
    for (std::string_view name : SplitCells(lines[0])) {
        int column = static_cast<int>(header->names.size());
        // Names are kept as written, with any quotes still on, since only data cells go through
        // ParseCell.
        header->names.emplace_back(name);
        // A repeated name collects all its column numbers, from left to right.
        header->columns[std::string(name)].push_back(column);
    }
    std::shared_ptr<const TableHeader> shared = header;
    const std::size_t headerCount = header->names.size();

    table.reserve(lines.size() - 1);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        std::vector<std::string_view> cells = SplitCells(lines[l]);
        // Skipped lines take no row number, so a row's index counts kept lines only. The test sees
        // the raw cell: a first cell written as "" still has its quotes and keeps the line.
        if (cells.empty() || cells[0].empty()) continue;
        // Cells beyond the header are dropped, and a short line gives a row with fewer cells.
        std::size_t count = std::min(headerCount, cells.size());
        std::vector<TableCell> parsed;
        parsed.reserve(count);
        for (std::size_t j = 0; j < count; ++j) parsed.push_back(ParseCell(cells[j]));
        table.emplace_back(shared, std::move(parsed));
    }
    return table;
}
