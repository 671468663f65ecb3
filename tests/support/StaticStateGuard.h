// Saves the game's process-wide settings and logging state and puts them back afterwards.
#pragma once

#include <string>

#include "foundation/MVUtils.h"

namespace town::test {

// Covers KXSettings, the MVUtils log level, filter, in-memory logs and cached device facts,
// and whether the backend library counts as started. Tests may change any of them freely.
class StaticStateGuard {
  public:
    StaticStateGuard();
    ~StaticStateGuard();
    StaticStateGuard(const StaticStateGuard&) = delete;
    StaticStateGuard& operator=(const StaticStateGuard&) = delete;

  private:
    bool assertDataValidity_;
    bool dumpLogOnAssert_;
    bool consoleLoggingEnabled_;
    bool cirrantInitialized_;
    MVUtils::LogState logState_;
    std::string applicationDataPath_;
    std::string applicationPersistentDataPath_;
    std::string deviceId_;
    std::string deviceName_;
};

}  // namespace town::test
