#include "services/sync/KXSettings.h"

namespace town {

// Read from worker threads too (their log lines consult ConsoleLoggingEnabled).
std::atomic<bool> KXSettings::AssertDataValidity{false};
std::atomic<bool> KXSettings::DumpLogOnAssert{true};
std::atomic<bool> KXSettings::ConsoleLoggingEnabled{false};

}  // namespace town
