// The game's local notifications, scheduled and cancelled from triggers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/store/Notification.h"
#include "world/simulation/ITriggerObserver.h"

namespace town {

class DatabaseManager;

// The second observer of the game's triggers. A trigger whose data carry "notification_time"
// and "notification_label" sends each notification whose condition has passed.
class NotificationManager : public ITriggerObserver {
  public:
    static constexpr const char* NOTIFICATION_TIME = "notification_time";
    static constexpr const char* NOTIFICATION_LABEL = "notification_label";
    static constexpr const char* NOTIFICATIONS_PATH = "Notifications";
    // More scheduled labels than this are beyond what the device keeps.
    static constexpr size_t MAX_LABELS = 63;

    // Whether a notification's condition passes on the trigger. The condition engine installs
    // it at start-up; until then no condition passes.
    using ConditionCheck =
        std::function<bool(const DictPtr& condition, const TriggerPtr& trigger, Game& game)>;

    // Reads the sheet of the game's database.
    NotificationManager();
    // Reads the sheet "Notifications" of the database when it holds data; a missing or empty
    // sheet is logged and gives no notifications.
    explicit NotificationManager(const DatabaseManager& database);

    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Cancels the notification scheduled under the label and forgets it; an unknown label is
    // ignored.
    void CancelNotification(const std::string& label);

    // Schedules the body delaySeconds from now; label and sound are not used. The platform's id.
    static int32_t SendNotification(const std::string& body, int64_t delaySeconds,
                                    const std::string& label, const std::string& sound);

    // Would cancel the come-back reminders scheduled before; the platform's ids of those are
    // not kept, so it does nothing and earlier reminders stay scheduled.
    static void CancelAllNotifications() {}
    // Schedules the come-back reminders: the daily message 2.5 hours from now and on the three
    // days after, the missing-you message after 1, 3 and 7 days and, above level 2, the
    // feeding reminder after 3 days. They carry no label.
    static void AddAnnoyingNotifications(int32_t playerLevel);

    void SetConditionCheck(ConditionCheck check) { conditionCheck = std::move(check); }
    const std::vector<Notification>& Notifications() const { return notificationList; }
    const std::map<std::string, int32_t>& SentNotifications() const { return sentNotifications; }

  private:
    std::vector<Notification> notificationList;
    // Label -> the platform's id of its scheduled notification.
    std::map<std::string, int32_t> sentNotifications;
    ConditionCheck conditionCheck;
};

}  // namespace town
