#include <gtest/gtest.h>

#include "game/ui/MenuUi.h"
#include "game/state/Z_CSVReader.h"
#include "game/state/Z_Database.h"

namespace {

// A button's word comes from the name table; where the table has nothing (a short table, an
// empty or "-" cell, an unknown column) the button keeps its sign instead of going blank.
class LabelCellOr : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Z_Database::Dictionary_Name;
        Z_Database::Dictionary_Name = Z_CSVReader::ReadText("ID,게임종료\n0,-\n1,Quit @ now\n2,-\n3,\n");
    }
    void TearDown() override { Z_Database::Dictionary_Name = saved_; }
    Table saved_;
};

TEST_F(LabelCellOr, TakesTheCellOrKeepsTheSign) {
    struct Case {
        int row;
        const char* column;
        const char* want;
    };
    const Case cases[] = {
        {1, "게임종료", "Quit\nnow"},  // the table's text, line marks turned into breaks
        {2, "게임종료", "O"},          // a placeholder cell
        {3, "게임종료", "O"},          // an empty cell
        {9, "게임종료", "O"},          // past the table's end
        {-1, "게임종료", "O"},
        {1, "전투 정보", "O"},         // a column the table lacks
    };
    for (const Case& c : cases) EXPECT_EQ(menu_ui::LabelCellOr(c.row, c.column, "O"), c.want) << c.row << " " << c.column;
}

}  // namespace
