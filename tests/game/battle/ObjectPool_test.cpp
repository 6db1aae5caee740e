/*
 * Checks ObjectPool as an ordered double-ended queue by applying the same operations to a
 * std::deque and comparing size, back and full contents after each round. A second test follows a
 * known order through swap and clear. Both work on made-up pointers that the tests only compare,
 * so no engine objects are created.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "game/state/ObjectPool.h"

namespace {

// Must not be dereferenced: the address is just i * 16, distinct per i and non-null from 1 up.
engine::GameObject* Obj(std::uintptr_t i) { return reinterpret_cast<engine::GameObject*>(i * 16); }

std::vector<engine::GameObject*> Items(const ObjectPool& pool) { return {pool.begin(), pool.end()}; }

// Takes and gives back in a pattern that wraps the ring many times, with pushes at the front and
// pops at the back mixed in and growth in the middle, against a deque doing the same.
TEST(ObjectPoolTest, KeepsTheOrderOfADequeThroughWrapsAndGrowth) {
    ObjectPool pool;
    std::deque<engine::GameObject*> same;
    std::uintptr_t next = 1;
    for (int i = 0; i < 40; ++i) {
        pool.push_back(Obj(next));
        same.push_back(Obj(next++));
    }
    // Seven rounds add two items net (three turns, one push_front, one pop_back, two push_back),
    // so 40 grows to 182 by the end.
    for (int round = 0; round < 500; ++round) {
        switch (round % 7) {
            case 0:
            case 1:
            case 2: {
                engine::GameObject* o = pool.front();
                ASSERT_EQ(o, same.front());
                pool.pop_front();
                same.pop_front();
                pool.push_back(o);
                same.push_back(o);
                break;
            }
            case 3:
                // Only the second call advances next, so both containers receive the same pointer.
                pool.push_front(Obj(next));
                same.push_front(Obj(next++));
                break;
            case 4:
                pool.pop_back();
                same.pop_back();
                break;
            default:
                pool.push_back(Obj(next));
                same.push_back(Obj(next++));
                break;
        }
        ASSERT_EQ(pool.size(), same.size());
        ASSERT_EQ(pool.back(), same.back());
        ASSERT_EQ(Items(pool), std::vector<engine::GameObject*>(same.begin(), same.end())) << "round " << round;
    }
    for (std::size_t i = 0; i < same.size(); ++i) EXPECT_EQ(pool[i], same[i]);
    EXPECT_EQ(pool.end() - pool.begin(), static_cast<std::ptrdiff_t>(same.size()));
}

TEST(ObjectPoolTest, ClearAndSwapKeepWhatEachSideHeld) {
    ObjectPool a, b;
    for (std::uintptr_t i = 1; i <= 20; ++i) a.push_back(Obj(i));
    // Fifteen turns put 1 to 15 behind 20, leaving 16..20, 1..15 for the swap to carry over.
    for (int i = 0; i < 15; ++i) {
        a.push_back(a.front());
        a.pop_front();
    }
    b.push_back(Obj(99));
    a.swap(b);
    EXPECT_EQ(Items(a), (std::vector<engine::GameObject*>{Obj(99)}));
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(b.front(), Obj(16));
    EXPECT_EQ(b.back(), Obj(15));
    b.clear();
    EXPECT_TRUE(b.empty());
    b.push_back(Obj(7));
    EXPECT_EQ(Items(b), (std::vector<engine::GameObject*>{Obj(7)}));
}

}  // namespace
