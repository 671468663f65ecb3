#include "services/analytics/MVAnalytics.h"

#include "foundation/MVUtils.h"

namespace town {

void MVAnalytics::LogEvent(const std::string& /*eventName*/, const DictPtr& /*eventData*/) {}

void MVAnalytics::LogRevenueTracking(int32_t /*valueCents*/) {}

std::string MVAnalytics::ValidateEventName(const std::string& eventName) {
    if (eventName.size() <= static_cast<size_t>(MAX_NAME_CHARACTERS)) return eventName;
    MVUtils::WarningLog(
        Value("Requesting analytics event that exceeds maximum character limit of 32!\neventName=" +
              eventName));
    return eventName.substr(0, MAX_NAME_CHARACTERS);
}

}  // namespace town
