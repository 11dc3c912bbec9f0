// Storage handed from emitters that went to the emitters made next: whatever storage a fill
// gets, the vector holds exactly the copies asked for, and spare storage is used before the
// heap is.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "particles/SpareVectors.h"

namespace {

struct FillCase {
    const char* name;
    // The capacities of the spare vectors given back before the fill, each full of 7s.
    std::vector<std::size_t> spare;
    // The capacity of the vector filled, full of 7s.
    std::size_t own;
    std::size_t count;
    // The capacity the filled vector ends with.
    std::size_t capacity;
};

class SpareVectorsFill : public ::testing::TestWithParam<FillCase> {};

std::vector<int> Sevens(std::size_t capacity) {
    std::vector<int> v;
    v.reserve(capacity);
    v.assign(capacity, 7);
    return v;
}

TEST_P(SpareVectorsFill, HoldsExactlyTheCopiesAskedFor) {
    const FillCase& c = GetParam();
    SpareVectors<int> spare(8);
    for (std::size_t capacity : c.spare) {
        std::vector<int> given = Sevens(capacity);
        spare.GiveBack(given);
        EXPECT_TRUE(given.empty());
    }
    std::vector<int> filled = Sevens(c.own);
    spare.Fill(filled, c.count, 3);
    EXPECT_EQ(filled, std::vector<int>(c.count, 3));
    EXPECT_EQ(filled.capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Storage, SpareVectorsFill,
    ::testing::Values(FillCase{"NoSpare", {}, 0, 5, 5},
                      FillCase{"OwnStorageLargeEnough", {40}, 10, 5, 10},
                      FillCase{"SpareTooSmall", {2, 4}, 0, 5, 5},
                      FillCase{"SmallestSpareThatFits", {64, 6, 32, 3}, 0, 5, 6},
                      FillCase{"SpareBeyondOwnStorage", {16}, 2, 5, 16}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(SpareVectors, KeepsNoMoreThanItsMostAndNothingEmpty) {
    SpareVectors<int> spare(1);
    std::vector<int> empty;
    spare.GiveBack(empty);
    std::vector<int> first = Sevens(4);
    spare.GiveBack(first);
    // Beyond the most: left to its owner, which frees it.
    std::vector<int> second = Sevens(8);
    spare.GiveBack(second);
    EXPECT_EQ(second.size(), 8u);

    std::vector<int> a;
    spare.Fill(a, 2, 1);
    EXPECT_EQ(a.capacity(), 4u);
    // The one spare vector went to `a`: the next fill goes to the heap.
    std::vector<int> b;
    spare.Fill(b, 2, 1);
    EXPECT_EQ(b.capacity(), 2u);
}

}  // namespace
