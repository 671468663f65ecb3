// The backend library's statistics identity: the device id, its sequence numbers and stat times.
#pragma once

#include <cstdint>
#include <string>

namespace town {

// So far the members the game's analytics objects read; the stat buffers and the identity file
// come with the statistics upload.
class CirrantAnalytics {
  public:
    // The server-adjusted time in Unix seconds.
    static uint64_t AnalyticTime();
    // The decimal AnalyticTime, then the low 16 bits of Fast_Rand and of the millisecond tick
    // count, each in decimal without separators.
    static std::string GenerateGUID();
    // The device's statistics id: made with GenerateGUID on first read (sequence restarting
    // at 0), the same text afterwards.
    static const std::string& DeviceGUID();
    // The next sequence number of the device id: 0, 1, 2, ...
    static uint64_t DeviceSequenceID();
    // The library's cheap random draw: the step mRandSeed added once when it is even, twice when
    // it is odd (32-bit wrap-around).
    static uint32_t Fast_Rand();

    // The step = the low 32 bits of AnalyticTime; the device id is forgotten. Done on first use.
    static void Reset();

  private:
    static inline std::string mDeviceGUID;
    static inline uint64_t mDeviceSequenceNumber = 0;
    static inline uint32_t mRandSeed = 0;
    static inline uint32_t mRandVal = 0;
    static inline bool seeded = false;
};

}  // namespace town
