#include "particles/MinimalStandardRandom.h"

#include "app/Clock.h"

namespace {

constexpr std::uint64_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::uint64_t kMultiplier = 48271;

// a x b modulo 2^31 - 1, for a and b below it: as 2^31 is 1 modulo 2^31 - 1, the product's
// high bits add to its low ones, which a division would take several times as long to tell.
std::uint64_t MultiplyModulo(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t product = a * b;
    std::uint64_t folded = (product & kModulus) + (product >> 31);
    if (folded >= kModulus) folded -= kModulus;
    return folded;
}

}  // namespace

MinimalStandardRandom::MinimalStandardRandom(std::uint32_t seed) {
    Seed(seed);
}

// As std::minstd_rand's seed: the seed modulo the modulus, and 1 for a seed of 0.
void MinimalStandardRandom::Seed(std::uint32_t seed) {
    state = seed % kModulus;
    if (state == 0) state = 1;
    seeded = true;
}

// Once, on first use: after start-up, so the clock has moved.
void MinimalStandardRandom::SeedOnFirstUse() {
    if (!seeded) Seed(timeGetTime() + 1u);
}

int MinimalStandardRandom::Next() {
    SeedOnFirstUse();
    state = MultiplyModulo(state, kMultiplier);
    return static_cast<int>(state % 32768u);
}

// `count` steps are one multiplication by the multiplier to the power `count`.
void MinimalStandardRandom::Skip(int count) {
    // No number drawn: the seed is still taken when the first one is, as drawing would.
    if (count <= 0) return;
    SeedOnFirstUse();
    std::uint64_t factor = 1;
    std::uint64_t square = kMultiplier;
    for (auto left = static_cast<std::uint64_t>(count); left != 0; left >>= 1) {
        if (left & 1u) factor = MultiplyModulo(factor, square);
        square = MultiplyModulo(square, square);
    }
    state = MultiplyModulo(state, factor);
}
