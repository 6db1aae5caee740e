#pragma once

// Shared by the table validators: the shipped tables read from the source tree, and a list of
// faults that names table, row and column.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/Table.h"

inline std::optional<std::string> LoadSourceTable(const std::string& name) {
    std::ifstream in(std::string(EF_SOURCE_DIR) + "/assets/tables/" + name + ".csv", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A table as the checks see it: its resource name and its rows.
struct NamedTable {
    std::string name;
    Table rows;
};

class Faults {
public:
    void Add(const std::string& table, int row, const std::string& column, const std::string& what) {
        std::ostringstream line;
        line << table << " row " << row << " column \"" << column << "\": " << what;
        list_.push_back(line.str());
    }
    void AddTable(const std::string& table, const std::string& what) { list_.push_back(table + ": " + what); }

    bool Empty() const { return list_.empty(); }
    const std::vector<std::string>& List() const { return list_; }
    std::string Joined() const {
        std::string all;
        for (const std::string& f : list_) all += f + "\n";
        return all;
    }

private:
    std::vector<std::string> list_;
};
