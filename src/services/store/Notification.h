// One local reminder of the sheet "Notifications": its message and the condition that sends it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "services/store/NotificationConditionService.h"

namespace town {

class Notification {
  public:
    // Message = the localised text of "message"; sound = "notification_sound" when present;
    // the condition from "conditions", with a new state.
    static Notification FromDict(const DictPtr& dict);

    // Schedules the message: delay = whole seconds until fireDate (toward zero) + 1. Returns
    // the platform's id.
    int32_t Send(const DateTime& fireDate, const std::string& label) const;
    // A new state of the condition, so the next matching trigger can send it again.
    void Reset();
    // Whether the condition state has passed; never without a condition.
    bool Passed() const { return conditions && conditions->Passed(); }

    std::string message;
    std::optional<std::string> sound;
    // The run-time state of the condition; null when the definition names no known condition.
    std::unique_ptr<NotificationConditionService::State> conditions;
    DictPtr loadableCondition;
};

}  // namespace town
