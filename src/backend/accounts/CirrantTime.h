// The server-corrected clock of the backend library: the last server time plus the device's time
// since boot, carried across restarts in "Cirrant/CirrantTime.dat".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "foundation/DateTime.h"

namespace town {

// The file holds, little-endian: int32 format version 3, int64 last server time, int64 time
// since boot at that moment, int64 boot time then, int32 UTC offset, int64 adjusted time at the
// moment of writing. Sums saturate at the int64 limits, so a damaged file or reply cannot wrap
// the clock. Main thread only.
class CirrantTime {
  public:
    static constexpr int32_t kFormatVersion = 3;
    // A boot-time difference below this at load is logged as a mismatch.
    static constexpr int64_t cTimeVariance = 240;
    static constexpr const char* kFileName = "CirrantTime.dat";
    static constexpr const char* kFolder = "Cirrant";
    static constexpr const char* kBackupExtension = "bak";

    // Writes the whole file; the default writes a temporary file and renames it over the old.
    using FileWriter = std::function<bool(const std::string& path, std::span<const uint8_t>)>;

    // The current server time in Unix seconds; the device's UTC time while none is known.
    static int64_t AdjustedServerTime();
    static int64_t LastServerTime() { return sCirrant_LastServerTime; }
    // Whole seconds since 1970-01-01 00:00:00 UTC of the device clock.
    static int64_t UserCurrentUTCUnixTime();
    static int64_t CurrentDeviceTimeSinceBoot();
    // The boot time as measured at load.
    static int64_t DeviceBootTime();
    static DateTime Epoch();
    // Epoch plus AdjustedServerTime seconds, UTC.
    static DateTime ServerAdjustedDateTime();

    // Takes a new server time in Unix seconds (0 means none) and writes the file.
    static void UpdateServerTime(int64_t l);
    // Reads the file once at start-up; a missing or bad file falls back to SetDefaults. True when
    // the file was read.
    static bool Load();
    // Writes the file: the current one is first copied to its backup, and a failed write keeps
    // the old file. Failures are silent.
    static void Save();
    // The device's time stands in for the server's until the server speaks.
    static void SetDefaults();
    // Registers "retrieveServerTime" with the library core.
    static void Register();

    // The full path of the file; none without a persistent data folder.
    static std::optional<std::string> FilePath();

    // The whole clock state, for tests that must leave the process as they found it.
    struct State {
        int64_t lastServerTime = 0;
        int64_t relativeLastServerUpdateTime = 0;
        int64_t deviceSystemBootTime = 0;
        int64_t deviceSystemTimeDiff = 0;
        int32_t utcOffset = 0;
    };
    static State SaveState();
    static void RestoreState(const State& state);
    // Tests: replaces the file writer (null restores the default).
    static void SetFileWriter(FileWriter writer);

  private:
    static inline int64_t sCirrant_LastServerTime = 0;
    static inline int64_t sRelative_LastServerUpdateTime = 0;
    static inline int64_t sDevice_SystemBootTime = 0;
    static inline int64_t sDevice_SystemTimeDiff = 0;
    static inline int32_t mUTCOffset = 0;
};

}  // namespace town
