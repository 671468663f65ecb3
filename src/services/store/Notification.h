// One local reminder of the sheet "Notifications": its message and the condition that sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"

namespace town {

class Notification {
  public:
    // Message = the localised text of "message"; sound = "notification_sound" when present;
    // the condition definition from "conditions".
    static Notification FromDict(const DictPtr& dict);

    // Schedules the message: delay = whole seconds until fireDate (toward zero) + 1. Returns
    // the platform's id.
    int32_t Send(const DateTime& fireDate, const std::string& label) const;
    // A new condition state: not passed.
    void Reset() { passed = false; }

    std::string message;
    std::optional<std::string> sound;
    DictPtr loadableCondition;
    // The condition state: once passed it stays so until the notification is sent.
    bool passed = false;
};

}  // namespace town
