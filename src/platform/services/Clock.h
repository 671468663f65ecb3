// Wall-clock and start-up time of the process, behind a replaceable source so tests run on fake
// time.
#pragma once

#include <cstdint>
#include <memory>

namespace town::platform {

class Clock {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 00:00:00 to 1970-01-01 00:00:00 (UTC).
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // Where the time comes from; the default reads the system clocks.
    class Source {
      public:
        virtual ~Source() = default;
        // UTC now, in 100-ns ticks since 0001-01-01 00:00:00.
        virtual int64_t UtcNowTicks() const = 0;
        // Real (unscaled) seconds since the process started.
        virtual double RealtimeSinceStartup() const = 0;
    };

    static int64_t UtcNowTicks();
    static double RealtimeSinceStartup();
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static int64_t UnixSeconds();

    // Installs a source; null restores the system clocks.
    static void SetSource(std::shared_ptr<Source> source);
    static std::shared_ptr<Source> GetSource();
};

}  // namespace town::platform
