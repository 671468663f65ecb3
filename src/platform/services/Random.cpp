#include "platform/services/Random.h"

#include <random>

namespace town::platform {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& word : state_) word = SplitMix64(x);
}

uint64_t Random::NextUInt64() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    // Rejection sampling over the largest multiple of bound that fits in 64 bits.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x;
    do {
        x = NextUInt64();
    } while (x >= limit);
    return x % bound;
}

int32_t Random::Next() { return static_cast<int32_t>(Below(INT32_MAX)); }

int32_t Random::Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Below(span)));
}

double Random::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

float Random::NextFloat() { return static_cast<float>(NextUInt64() >> 40) * 0x1.0p-24f; }

float Random::Value() {
    // 2^24 + 1 equally likely steps from 0 to 1.
    return static_cast<float>(Below((1ULL << 24) + 1)) * 0x1.0p-24f;
}

float Random::Range(float min, float max) {
    float r = min + (max - min) * Value();
    // Rounding may step just outside the ends; keep the result inside them.
    if (min <= max) return r < min ? min : (r > max ? max : r);
    return r > min ? min : (r < max ? max : r);
}

Random& Random::Shared() {
    // Seeded differently on each run; tests seed it themselves.
    static Random shared((static_cast<uint64_t>(std::random_device{}()) << 32) ^
                         std::random_device{}());
    return shared;
}

}  // namespace town::platform
