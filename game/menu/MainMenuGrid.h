#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"

#include <array>

// The main screen's buttons on one grid, in both languages: four equal columns between equal side
// margins, one gutter between columns and between rows, the rows stacked up from the bottom
// margin. A button covers one or more whole columns of its row, so the rows line up.
namespace main_menu_grid {

constexpr float kMargin = 40.0f;
constexpr float kGutter = 16.0f;
constexpr int kColumns = 4;
constexpr float kColumnWidth = (engine::kCanvasWidth - 2.0f * kMargin - static_cast<float>(kColumns - 1) * kGutter) / kColumns;
// Top row first: the battle button, then the two rows of smaller buttons.
constexpr std::array<float, 3> kRowHeight{120.0f, 80.0f, 80.0f};

struct Cell {
    int row;     // 0 is the top row
    int column;  // 0 is the left column
    int span;    // whole columns covered
};

// The cells of the main screen's buttons.
constexpr Cell kBattle{0, 0, 4};
constexpr Cell kResearch{1, 0, 2};
constexpr Cell kExperiment{1, 2, 2};
constexpr Cell kOption{2, 0, 1};
constexpr Cell kBook{2, 1, 1};
constexpr Cell kJournal{2, 2, 1};
constexpr Cell kRank{2, 3, 1};

constexpr engine::Vec2 Size(Cell c) {
    return {kColumnWidth * static_cast<float>(c.span) + kGutter * static_cast<float>(c.span - 1),
            kRowHeight[static_cast<std::size_t>(c.row)]};
}

// The cell's centre in the canvas's local units (origin at the centre, y up).
constexpr engine::Vec2 Centre(Cell c) {
    const float left = -engine::kCanvasWidth * 0.5f + kMargin + (kColumnWidth + kGutter) * static_cast<float>(c.column);
    float bottom = -engine::kCanvasHeight * 0.5f + kMargin;
    for (int r = static_cast<int>(kRowHeight.size()) - 1; r > c.row; --r)
        bottom += kRowHeight[static_cast<std::size_t>(r)] + kGutter;
    const engine::Vec2 size = Size(c);
    return {left + size.x * 0.5f, bottom + size.y * 0.5f};
}

}  // namespace main_menu_grid
