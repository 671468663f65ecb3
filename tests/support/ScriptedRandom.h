// The shared random source placed on a chosen draw, for tests that script random outcomes.
#pragma once

#include <cstdint>

#include "platform/services/Random.h"

namespace town::test {

class ScriptedRandom {
  public:
    // The first seed from 0 up whose first NextFloat() lies in [low, high).
    static uint64_t SeedWithFirstFloatIn(float low, float high);
    // Seeds the shared source so that its next NextFloat() lies in [low, high); returns the seed.
    static uint64_t NextFloatIn(float low, float high);
    // A fingerprint of a source's position: the next 64 bits a copy of it would give.
    static uint64_t Fingerprint(const platform::Random& source);
    // The fingerprint of a source seeded with seed after `draws` NextFloat() calls.
    static uint64_t FingerprintAfterFloats(uint64_t seed, int draws);
};

}  // namespace town::test
