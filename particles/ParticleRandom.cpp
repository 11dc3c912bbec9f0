/*
 * Routes every particle draw to one generator: the game's own, or one a test puts in, which is
 * held by pointer only.
 */
#include "particles/ParticleRandom.h"

#include "particles/MinimalStandardRandom.h"

namespace {

MinimalStandardRandom gameRandom;
ParticleRandom* current = &gameRandom;

}  // namespace

// A zero or negative count draws nothing.
void ParticleRandom::Skip(int count) {
    for (int i = 0; i < count; ++i) Next();
}

ParticleRandom& GetParticleRandom() {
    return *current;
}

void SetParticleRandom(ParticleRandom* random) {
    current = random ? random : &gameRandom;
}
