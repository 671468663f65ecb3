// The analytics event-name rule: names longer than the service takes are cut, with a warning.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class MVAnalytics {
  public:
    static constexpr int32_t MAX_NAME_CHARACTERS = 32;

    // Record nothing: no service behind them.
    static void LogEvent(const std::string& eventName, const DictPtr& eventData);
    static void LogRevenueTracking(int32_t valueCents);

    // The name unchanged up to 32 characters; else its first 32, after a warning.
    static std::string ValidateEventName(const std::string& eventName);
};

}  // namespace town
