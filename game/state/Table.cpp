/*
 * Reads game table cells by header text. Find turns the header into a cell and the getters convert
 * it; a miss at any stage ends in a default, so TableRowAt and a getter can be chained without
 * checks.
 */
#include "game/state/Table.h"

#include <climits>

namespace {

const std::string kEmptyText;

}  // namespace

const TableCell* TableRow::Find(std::string_view header) const {
    if (!header_) return nullptr;
    auto it = header_->columns.find(header);
    if (it == header_->columns.end()) return nullptr;
    // The later column wins, but only among the columns this row's line reached.
    for (auto col = it->second.rbegin(); col != it->second.rend(); ++col) {
        // With columns 2 and 5 under one header, a line of four cells gives column 2.
        if (*col < static_cast<int>(cells_.size())) return &cells_[static_cast<std::size_t>(*col)];
    }
    return nullptr;
}

int TableRow::Int(std::string_view header) const {
    const TableCell* cell = Find(header);
    if (!cell) return 0;
    switch (cell->kind) {
        case TableCell::Kind::Int:
            return cell->intValue;
        case TableCell::Kind::Float: {
            float f = cell->floatValue;
            // The negated test also catches NaN, for which every comparison is false; casting NaN
            // or an out-of-range float to int is undefined.
            if (!(f > static_cast<float>(INT_MIN))) return f < 0.0f ? INT_MIN : 0;  // NaN gives 0
            // INT_MAX has no exact float, so the bound is 2^31, the first float too large.
            if (f >= 2147483648.0f) return INT_MAX;
            return static_cast<int>(f);
        }
        case TableCell::Kind::Text:
            break;
    }
    return 0;
}

float TableRow::Float(std::string_view header) const {
    const TableCell* cell = Find(header);
    if (!cell) return 0.0f;
    switch (cell->kind) {
        case TableCell::Kind::Int:
            return static_cast<float>(cell->intValue);
        case TableCell::Kind::Float:
            return cell->floatValue;
        case TableCell::Kind::Text:
            break;
    }
    return 0.0f;
}

const std::string& TableRow::Text(std::string_view header) const {
    const TableCell* cell = Find(header);
    return cell ? cell->text : kEmptyText;
}

const TableRow& TableRowAt(const Table& table, int row) {
    // Static, so the returned reference outlives the call.
    static const TableRow kEmptyRow;
    if (row < 0 || row >= static_cast<int>(table.size())) return kEmptyRow;
    return table[static_cast<std::size_t>(row)];
}
