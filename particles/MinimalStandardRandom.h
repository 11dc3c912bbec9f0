#pragma once
// The game's particle generator: the minimal standard generator, giving the numbers of
// std::minstd_rand (modulo 32768), seeded once from the clock on first use unless it is given
// a seed. It keeps its state itself so that Skip jumps ahead at once: every emitter's load
// draws a whole set of block offsets that are never seen.
#include <cstdint>

#include "particles/ParticleRandom.h"

class MinimalStandardRandom final : public ParticleRandom {
public:
    MinimalStandardRandom() = default;
    // Seeded now, as std::minstd_rand(seed) is.
    explicit MinimalStandardRandom(std::uint32_t seed);

    int Next() override;
    void Skip(int count) override;

private:
    void Seed(std::uint32_t seed);
    void SeedOnFirstUse();

    bool seeded = false;
    std::uint64_t state = 1;
};
