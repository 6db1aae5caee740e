#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One cell of a game table: the reader types it once as an int, a float or a text.
struct TableCell {
    enum class Kind : std::uint8_t { Int, Float, Text };

    Kind kind = Kind::Text;
    int intValue = 0;
    float floatValue = 0.0f;
    // The cell after quote trimming and backslash removal; for numbers, the digits as written.
    std::string text;
};

// The header line of a table, shared by all its rows.
struct TableHeader {
    std::vector<std::string> names;
    // Columns of each header text in rising order; a header written twice has two.
    std::map<std::string, std::vector<int>, std::less<>> columns;
};

// A row maps header text -> cell. The getters never throw: a missing header, or a cell the
// row's line did not reach, gives 0, 0.0f or "". Numbers convert between int and float (a float
// read as an int is truncated); a text read as a number gives 0.
class TableRow {
public:
    TableRow() = default;
    TableRow(std::shared_ptr<const TableHeader> header, std::vector<TableCell> cells)
        : header_(std::move(header)), cells_(std::move(cells)) {}

    // The cell under that header, or nullptr. With a repeated header the later column wins.
    const TableCell* Find(std::string_view header) const;
    bool Has(std::string_view header) const { return Find(header) != nullptr; }

    int Int(std::string_view header) const;
    float Float(std::string_view header) const;
    const std::string& Text(std::string_view header) const;

    // Cells in column order; shorter than the header when the line had fewer cells.
    const std::vector<TableCell>& Cells() const { return cells_; }

private:
    std::shared_ptr<const TableHeader> header_;
    std::vector<TableCell> cells_;
};

// Rows by row number, counted over the kept lines of the text.
using Table = std::vector<TableRow>;

// Row `row` of the table, or an empty row (every getter gives its default) when out of range.
const TableRow& TableRowAt(const Table& table, int row);
