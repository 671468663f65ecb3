#include "support/ScriptedRandom.h"

#include <stdexcept>

namespace town::test {

uint64_t ScriptedRandom::SeedWithFirstFloatIn(float low, float high) {
    // Every interval a test asks for is wide enough to be met within a few thousand seeds;
    // the bound keeps a mistaken one from running forever.
    for (uint64_t seed = 0; seed < 10'000'000; ++seed) {
        const float f = platform::Random(seed).NextFloat();
        if (f >= low && f < high) return seed;
    }
    throw std::logic_error("no seed gives a first float in the interval");
}

uint64_t ScriptedRandom::NextFloatIn(float low, float high) {
    const uint64_t seed = SeedWithFirstFloatIn(low, high);
    platform::Random::Shared().Seed(seed);
    return seed;
}

uint64_t ScriptedRandom::Fingerprint(const platform::Random& source) {
    platform::Random copy = source;
    return copy.NextUInt64();
}

uint64_t ScriptedRandom::FingerprintAfterFloats(uint64_t seed, int draws) {
    platform::Random source(seed);
    for (int i = 0; i < draws; ++i) source.NextFloat();
    return Fingerprint(source);
}

}  // namespace town::test
