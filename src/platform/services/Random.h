// The game's seedable uniform random source (xoshiro256** seeded through splitmix64).
#pragma once

#include <array>
#include <cstdint>

namespace town::platform {

// The algorithm is fixed so that one seed gives the same draws on every build and machine.
// Not locked: the shared instance is drawn from on the main thread only.
class Random {
  public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);

    uint64_t NextUInt64();
    // A non-negative integer below 2147483647.
    int32_t Next();
    // An integer in [min, max); min when max <= min.
    int32_t Next(int32_t min, int32_t max);
    // A double in [0, 1).
    double NextDouble();
    // A float in [0, 1).
    float NextFloat();
    // A float in [0, 1], both ends included.
    float Value();
    // A float in [min, max], both ends included.
    float Range(float min, float max);

    // The process-wide source the game shares. Tests reseed it (`Shared().Seed(1)`) or replace
    // its state (`Shared() = Random(7)`).
    static Random& Shared();

  private:
    // A uniform integer in [0, bound), bound > 0, without modulo bias.
    uint64_t Below(uint64_t bound);

    std::array<uint64_t, 4> state_{};
};

}  // namespace town::platform
