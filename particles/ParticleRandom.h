#pragma once
// The particles' own random numbers: one generator, seeded once from the clock, so that
// loading an effect neither repeats the offsets of another loaded in the same millisecond
// nor disturbs the sequence that the computer drivers draw from. Tests put in their own.
#include <random>

class ParticleRandom {
public:
    virtual ~ParticleRandom() = default;
    // A number from 0 to 32767, like the C library's rand().
    virtual int Next() = 0;
    // Moves on as `count` calls of Next would, when the numbers are not wanted: a generator
    // that can jump ahead does, the others draw them.
    virtual void Skip(int count);
};

ParticleRandom& GetParticleRandom();
// Null puts back the game's generator (a MinimalStandardRandom).
void SetParticleRandom(ParticleRandom* random);
