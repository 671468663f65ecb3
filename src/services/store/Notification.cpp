/*
 * Builds a reminder from its dictionary and schedules it through NotificationManager. The manager
 * recalculates the condition, calls Send once it has passed and then Reset, which rearms it.
 */
#include "services/store/Notification.h"

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Clock.h"
#include "services/store/NotificationManager.h"

namespace town {

Notification Notification::FromDict(const DictPtr& dict) {
    Notification notification;
    notification.loadableCondition = MVUtils::LoadDict(dict, "conditions");
    // Without the service conditions stays null, so Passed() is false and ProcessTrigger skips
    // this reminder.
    if (const auto* factory = ServiceRegistry<NotificationConditionService>::Installed())
        notification.conditions = factory->FromDict(notification.loadableCondition);
    notification.message = Language::Get(MVUtils::LoadString(dict, "message").value_or(""));
    notification.sound = MVUtils::LoadString(dict, "notification_sound");
    return notification;
}

int32_t Notification::Send(const DateTime& fireDate, const std::string& label) const {
    // fireDate must be UTC. The added second covers the truncation: 90.5 seconds ahead gives 90 +
    // 1 = 91, not an early 90.
    const int64_t delay =
        (fireDate.Ticks() - platform::Clock::UtcNowTicks()) / DateTime::TicksPerSecond + 1;
    return NotificationManager::SendNotification(message, delay, label, sound.value_or(""));
}

void Notification::Reset() {
    if (conditions) conditions->Reset();
}

}  // namespace town
