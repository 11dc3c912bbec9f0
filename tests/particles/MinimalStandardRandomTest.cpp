// The game's particle generator gives std::minstd_rand's numbers, and a skip lands where as
// many draws would.
#include "particles/MinimalStandardRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

class MinimalStandardSeeds : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(MinimalStandardSeeds, DrawsTheStandardGeneratorsNumbers) {
    MinimalStandardRandom random(GetParam());
    std::minstd_rand standard(GetParam());
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(random.Next(), static_cast<int>(standard() % 32768u)) << i;
}

TEST_P(MinimalStandardSeeds, SkipsToWhereAsManyDrawsWouldLeadIt) {
    for (int count : {0, 1, 2, 3, 100, 4097, 1000000}) {
        MinimalStandardRandom skipped(GetParam());
        MinimalStandardRandom drawn(GetParam());
        skipped.Skip(count);
        for (int i = 0; i < count; ++i) drawn.Next();
        ASSERT_EQ(skipped.Next(), drawn.Next()) << count;
    }
}

// 0 and the modulus itself seed as 1, as the standard generator's seed does.
INSTANTIATE_TEST_SUITE_P(Seeds, MinimalStandardSeeds,
                         ::testing::Values(0u, 1u, 7u, 2147483647u, 2147483648u, 4294967295u));

}  // namespace
