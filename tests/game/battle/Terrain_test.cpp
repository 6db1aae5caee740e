#include "tests/game/battle/BattleFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_LandChange.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using BM = C_Battle_Manager;

class TerrainTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle();
        Frames(2);
        grid = BM::List_LandDecoGroup_Location;
        ASSERT_EQ(grid.size(), 9u);
    }

    static engine::Vec3 At(engine::GameObject* g) { return g->transform().localPosition(); }
    static C_LandChange* Land(engine::GameObject* g) { return g->GetComponent<C_LandChange>(); }
    static bool ColliderOn(engine::GameObject* g) { return Land(g)->BoxCollider_LandDecoGroup->enabled(); }

    // Each item's roll and place, to tell which groups were rolled afresh.
    struct Slot {
        int ran;
        engine::Vec3 at;
        bool operator==(const Slot&) const = default;
    };
    static std::vector<Slot> Items(engine::GameObject* g) {
        std::vector<Slot> out;
        engine::Transform* items = g->transform().GetChild(0);
        for (int k = 0; k < items->childCount(); ++k) {
            auto* it = items->GetChild(k)->gameObject()->GetComponent<C_Battle_Item>();
            out.push_back({it->ApplyItemRan, it->transform()->localPosition()});
        }
        return out;
    }

    // The nine groups tile a 60 x 60 square around the centre, in row-major order, and only the
    // centre's collider is off.
    void ExpectTiled() {
        const auto& now = BM::List_LandDecoGroup_Location;
        const engine::Vec3 c = At(now[4]);
        for (int k = 0; k < 9; ++k) {
            const float col = static_cast<float>(k % 3), row = static_cast<float>(k / 3);
            EXPECT_EQ(At(now[k]), engine::Vec3(c.x + 20.0f * (col - 1.0f), c.y - 20.0f * (row - 1.0f), 92.0f)) << k;
            EXPECT_EQ(ColliderOn(now[k]), k != 4) << k;
        }
    }

    std::vector<engine::GameObject*> grid;
};

}  // namespace

// Into the middle-right group: groups 0, 3 and 6 move 60 across with fresh items; the other six
// stay as they were with their items.
TEST_F(TerrainTest, EdgeGroupMovesTheOppositeColumn) {
    std::array<std::vector<Slot>, 9> before;
    for (int k = 0; k < 9; ++k) before[k] = Items(grid[k]);
    std::array<engine::Vec3, 9> at;
    for (int k = 0; k < 9; ++k) at[k] = At(grid[k]);

    Land(grid[5])->LandChange();

    const auto& now = BM::List_LandDecoGroup_Location;
    const int order[9] = {1, 2, 0, 4, 5, 3, 7, 8, 6};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(now[k], grid[order[k]]) << k;
    for (int k = 0; k < 9; ++k) {
        const bool moved = k == 0 || k == 3 || k == 6;
        EXPECT_EQ(At(grid[k]), moved ? at[k] + engine::Vec3(60.0f, 0.0f, 0.0f) : at[k]) << k;
        const std::vector<Slot> after = Items(grid[k]);
        if (!moved) {
            EXPECT_EQ(after, before[k]) << k;
            continue;
        }
        EXPECT_NE(std::vector<Slot>(after.begin(), after.begin() + 24), std::vector<Slot>(before[k].begin(), before[k].begin() + 24));
        EXPECT_EQ(after[24], before[k][24]) << "the 25th item is never rolled";
    }
    EXPECT_EQ(Land(grid[5])->LandDecoGroup_Location, 5);
    ExpectTiled();
}

// Diagonally into the top-left group: five groups move; the old bottom-right becomes the new
// top-left.
TEST_F(TerrainTest, CornerGroupMovesFiveGroups) {
    Land(grid[0])->LandChange();
    const auto& now = BM::List_LandDecoGroup_Location;
    EXPECT_EQ(now[0], grid[8]);
    EXPECT_EQ(now[4], grid[0]);
    EXPECT_EQ(At(grid[8]), engine::Vec3(-40.0f, 40.0f, 92.0f));
    EXPECT_EQ(At(grid[2]), engine::Vec3(0.0f, 40.0f, 92.0f));
    EXPECT_EQ(At(grid[4]), engine::Vec3(0.0f, 0.0f, 92.0f)) << "the old centre stays";
    ExpectTiled();
}

TEST_F(TerrainTest, CentreChangesOnlyItsCollider) {
    Land(grid[4])->BoxCollider_LandDecoGroup->setEnabled(true);
    std::array<engine::Vec3, 9> at;
    for (int k = 0; k < 9; ++k) at[k] = At(grid[k]);
    Land(grid[4])->LandChange();
    EXPECT_EQ(BM::List_LandDecoGroup_Location, grid);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(At(grid[k]), at[k]);
    EXPECT_FALSE(ColliderOn(grid[4]));
}

// Any walk through the grid keeps it a 3 x 3 tiling around the group last entered.
TEST_F(TerrainTest, AnyWalkKeepsTheTiling) {
    engine::Random::Seed(99);
    for (int step = 0; step < 200; ++step) {
        int k = engine::Random::Range(0, 7);
        if (k >= 4) ++k;
        engine::GameObject* g = BM::List_LandDecoGroup_Location[static_cast<std::size_t>(k)];
        Land(g)->LandChange();
        ASSERT_EQ(BM::List_LandDecoGroup_Location[4], g) << step;
        const engine::Vec3 c = At(g);
        ASSERT_EQ(std::fmod(c.x, 20.0f), 0.0f);
        ASSERT_EQ(std::fmod(c.y, 20.0f), 0.0f);
    }
    ExpectTiled();
}

// Through the unit: the first touch turns the centre's collider off; walking into the right
// group re-centres once and stays put, and a unit standing in the gap between two groups
// touches neither.
TEST_F(TerrainTest, TheUnitWalkingAcrossRecentres) {
    EXPECT_FALSE(ColliderOn(grid[4]));
    EXPECT_EQ(BM::List_LandDecoGroup_Location, grid);

    bm->Transform_UnitAlly->setLocalPosition({10.0f, 0.0f, 10.0f});
    Frames(5);
    EXPECT_EQ(BM::List_LandDecoGroup_Location, grid) << "in the gap between the groups";

    bm->Transform_UnitAlly->setLocalPosition({11.0f, 0.0f, 10.0f});
    Frames(2);
    EXPECT_EQ(BM::List_LandDecoGroup_Location[4], grid[5]);
    const std::vector<engine::GameObject*> once = BM::List_LandDecoGroup_Location;
    Frames(30);
    EXPECT_EQ(BM::List_LandDecoGroup_Location, once);
    EXPECT_EQ(At(grid[0]), engine::Vec3(40.0f, 20.0f, 92.0f));
    ExpectTiled();
}
