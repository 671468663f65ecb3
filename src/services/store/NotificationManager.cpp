/*
 * Loads the reminders from the content sheet, then lets game triggers drive them: each trigger
 * updates every condition, and a passed one is sent when the trigger also says when and under
 * which label. Platform ids are kept in two separate places, by label for triggered reminders and
 * in a plain list for the come-back ones, so each kind can be cancelled without touching the
 * other.
 */
#include "services/store/NotificationManager.h"

#include "backend/core/CirrantDebug.h"
#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/LocalNotifications.h"
#include "services/store/Config.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/ITrigger.h"

namespace town {

namespace {

// The fire time of a trigger: a date-time text, or epoch seconds.
DateTime FireTime(const Value& value) {
    // The value's type decides, not its content: the text "1700000000" goes to the date parser,
    // while the number 1700000000 is read as seconds.
    if (value.IsString()) return DateTime::Parse(value.AsString());
    return MVUtils::EpochToDateTime(value.AsUInt64());
}

// The notification dictionary of one sheet row.
DictPtr RowDict(const DatabaseManager& database, int32_t sheet, int32_t row) {
    // A missing cell becomes a null value, and its key is set all the same.
    auto cell = [&](const char* column) -> Value {
        std::optional<std::string> text = database.GetStringCell(sheet, row, column);
        return text ? Value(*text) : Value();
    };
    DictPtr conditions = Dictionary::Create();
    // A row describes a single condition, so the id is the same for every row.
    conditions->Set("id", 1);
    conditions->Set("type", cell("condition type"));
    conditions->Set("simulated_type", cell("condition simulated type"));
    DictPtr dict = Dictionary::Create();
    dict->Set("message", cell("message"));
    dict->Set("notification_sound", cell("notification sound"));
    dict->Set("conditions", conditions);
    return dict;
}

}  // namespace

NotificationManager::NotificationManager() : NotificationManager(DatabaseManager::Instance()) {}

NotificationManager::NotificationManager(const DatabaseManager& database) {
    // Leaves the list empty, and ProcessTrigger then has nothing to do.
    if (!database.HasData()) return;
    NumberedRowWalk walk(database, NOTIFICATIONS_PATH);
    walk.BoundGaps(walk.RowCount(), "Notifications: rows not numbered from 0");
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // The guard is inside the loop, so a row whose condition cannot be built is logged and the
        // following rows still load. FromDict finishes before push_back, so a failed row leaves no
        // half-built entry.
        try {
            notificationList.push_back(
                Notification::FromDict(RowDict(database, walk.SheetIndex(), step.walkedRow)));
        } catch (const Exception& error) {
            MVUtils::ErrorLog("Notifications: row " + std::to_string(step.key) +
                              " skipped: " + error.Message());
        }
    }
}

void NotificationManager::ProcessTrigger(const TriggerPtr& trigger, Game& game) {
    // A null trigger counts as one without data: conditions are still recalculated, but nothing is
    // sent.
    const DictPtr data = trigger ? trigger->Data() : nullptr;
    for (Notification& notification : notificationList) {
        if (!notification.conditions) continue;
        // Runs before the data are looked at, so a trigger without time and label can still
        // complete a condition. If trigger A passes it and carries neither, a later trigger B that
        // carries both sends it.
        notification.conditions->Recalculate(&game, trigger);
        if (!notification.conditions->Passed()) continue;
        const Value* time = data ? data->Find(NOTIFICATION_TIME) : nullptr;
        const Value* label = data ? data->Find(NOTIFICATION_LABEL) : nullptr;
        if (!time || !label) continue;  // stays passed for a trigger that carries both

        const DateTime fireTime = FireTime(*time);
        const std::string labelText = label->AsString();
        if (!KXSettings::CirrantProduction())
            CirrantDebug::Log(labelText + ": " + fireTime.ToString());
        sentNotifications[labelText] = notification.Send(fireTime, labelText);
        // A passed state stays passed, so without this each later trigger carrying a time and a
        // label would send the reminder again.
        notification.Reset();
        if (sentNotifications.size() > MAX_LABELS && !KXSettings::CirrantProduction())
            MVUtils::WarningLog("Warning: Local Notification Overflow. Can Not exceed 64");
    }
}

std::vector<std::string> NotificationManager::GetFilesToLoad() const {
    return Config::NOTIFICATIONS_PATH.value_or(std::vector<std::string>{});
}

Notification NotificationManager::LoadNotificationFromFile(const std::string& path) const {
    MVUtils::DebugLog("Loading Notification from file " + path);
    const Value parsed = Json::Parse(MVUtils::ReadAllText(path));
    // FromDict needs a dictionary, so an array or a plain value is refused here, before
    // AsDictionary.
    if (!parsed.IsDictionary())
        throw InvalidCastException("Notification file " + path + " does not hold a JSON object");
    return Notification::FromDict(parsed.AsDictionary());
}

void NotificationManager::CancelNotification(const std::string& label) {
    // A reminder that has already fired keeps its entry until it is cancelled here or its label is
    // sent again.
    auto sent = sentNotifications.find(label);
    if (sent == sentNotifications.end()) return;
    platform::LocalNotifications::Cancel(sent->second);
    sentNotifications.erase(sent);
}

int32_t NotificationManager::SendNotification(const std::string& body, int64_t delaySeconds,
                                              const std::string& /*label*/,
                                              const std::string& /*sound*/) {
    return platform::LocalNotifications::Schedule(delaySeconds, "marrowby", body, body, {});
}

void NotificationManager::CancelAllNotifications() {
    for (int32_t id : comeBackNotifications) platform::LocalNotifications::Cancel(id);
    comeBackNotifications.clear();
}

// Adds to the ids already held and cancels nothing, so CancelAllNotifications has to come first if
// earlier reminders are not to be doubled. One call adds seven ids, or eight from level 3 on.
void NotificationManager::AddAnnoyingNotifications(int32_t playerLevel) {
    constexpr int64_t kHour = 3600;
    constexpr int64_t kDay = 24 * kHour;
    const std::string daily = Language::Get("!!NOTIFY_DAILY_MESSAGE");
    // 5 * 3600 / 2 is 9000 seconds; the last of the four comes at 9000 + 3 * 86400 = 268200.
    for (int64_t day = 0; day < 4; ++day)
        comeBackNotifications.push_back(
            SendNotification(daily, 5 * kHour / 2 + day * kDay, "", ""));
    const std::string missing = Language::Get("!!NOTIFY_KX_MISSES_YOU");
    for (int64_t days : {1, 3, 7})
        comeBackNotifications.push_back(SendNotification(missing, days * kDay, "", ""));
    if (playerLevel > 2)
        comeBackNotifications.push_back(
            SendNotification(Language::Get("!!NOTIFY_FEED_RESIDENTS"), 3 * kDay, "", ""));
}

}  // namespace town
