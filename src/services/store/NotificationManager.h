// The game's local notifications, scheduled and cancelled from triggers.
#pragma once

#include <cstdint>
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

    // Reads the sheet of the game's database.
    NotificationManager();
    // Reads the sheet "Notifications" of the database when it holds data; a missing or empty
    // sheet is logged and gives no notifications. Rows are looked up by the keys 0, 1, 2, ...;
    // the scan stops after as many missing keys as the sheet has rows.
    explicit NotificationManager(const DatabaseManager& database);

    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Cancels the notification scheduled under the label and forgets it; an unknown label is
    // ignored.
    void CancelNotification(const std::string& label);

    // Schedules the body delaySeconds from now; label and sound are not used. The platform's id.
    static int32_t SendNotification(const std::string& body, int64_t delaySeconds,
                                    const std::string& label, const std::string& sound);

    // Cancels the come-back reminders this manager scheduled and forgets their ids; labelled
    // reminders stay.
    void CancelAllNotifications();
    // Schedules the come-back reminders and keeps their ids: the daily message 2.5 hours from
    // now and on the three days after, the missing-you message after 1, 3 and 7 days and,
    // above level 2, the feeding reminder after 3 days. They carry no label.
    void AddAnnoyingNotifications(int32_t playerLevel);

    // The notification files of the content manifest (Config::NOTIFICATIONS_PATH); none until
    // something fills that list.
    std::vector<std::string> GetFilesToLoad() const;
    // Logs "Loading Notification from file " + path and reads a notification dictionary from
    // that JSON file; a file that holds no JSON object is an InvalidCastException.
    Notification LoadNotificationFromFile(const std::string& path) const;

    const std::vector<Notification>& Notifications() const { return notificationList; }
    const std::map<std::string, int32_t>& SentNotifications() const { return sentNotifications; }
    const std::vector<int32_t>& ComeBackNotifications() const { return comeBackNotifications; }

  private:
    std::vector<Notification> notificationList;
    // Label -> the platform's id of its scheduled notification.
    std::map<std::string, int32_t> sentNotifications;
    // The platform's ids of the come-back reminders scheduled last, kept apart from the labels.
    std::vector<int32_t> comeBackNotifications;
};

}  // namespace town
