// The game's particle generator gives std::minstd_rand's numbers, and a skip lands where as
// many draws would.
#include "particles/MinimalStandardRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/Services.h"
#include "platform/fake/FakePlatform.h"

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

// Unseeded, the generator takes its seed from the clock when the first number is drawn or
// skipped; a skip of nothing draws nothing and leaves the seed to the first real draw, as
// drawing none would.
TEST(MinimalStandardRandom, TakesItsSeedWhenTheFirstNumberIsDrawn) {
    platform::FakeClock clock;
    platform::Services services;
    services.clock = &clock;
    platform::Install(services);
    clock.milliseconds = 100;
    MinimalStandardRandom emptySkipFirst;
    emptySkipFirst.Skip(0);
    MinimalStandardRandom skipFirst;
    skipFirst.Skip(3);
    clock.milliseconds = 5000;
    std::minstd_rand atFirstDraw(5000 + 1);
    EXPECT_EQ(emptySkipFirst.Next(), static_cast<int>(atFirstDraw() % 32768u));
    std::minstd_rand atSkip(100 + 1);
    atSkip.discard(3);
    EXPECT_EQ(skipFirst.Next(), static_cast<int>(atSkip() % 32768u));
    platform::Uninstall();
}

// 0 and the modulus itself seed as 1, as the standard generator's seed does.
INSTANTIATE_TEST_SUITE_P(Seeds, MinimalStandardSeeds,
                         ::testing::Values(0u, 1u, 7u, 2147483647u, 2147483648u, 4294967295u));

}  // namespace
