// The game's global settings; the settings loader fills them from the global settings file.
#pragma once

#include <atomic>

namespace town {

class KXSettings {
  public:
    // "assert_valid_data": dictionary readers assert that keys exist and have their types.
    static std::atomic<bool> AssertDataValidity;
    // "assert_log_dump": a failed assertion makes a log dump first.
    static std::atomic<bool> DumpLogOnAssert;
    // "console_logging": debug lines reach the platform log.
    static std::atomic<bool> ConsoleLoggingEnabled;
};

}  // namespace town
