// Stand-in for the device's local notifications: keeps what is scheduled and what is cancelled.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace town::platform {

class LocalNotifications {
  public:
    struct Scheduled {
        int32_t id;
        int64_t delaySeconds;
        std::string title;
        std::string subtitle;
        std::string ticker;
        std::map<std::string, std::string> extra;
    };

    // Schedules a notification delaySeconds from now; the ids count up from 1.
    static int32_t Schedule(int64_t delaySeconds, const std::string& title,
                            const std::string& subtitle, const std::string& ticker,
                            const std::map<std::string, std::string>& extra);
    static void Cancel(int32_t id);

    // Every scheduled notification in order, cancelled ones included.
    static std::vector<Scheduled> Requests();
    static std::vector<int32_t> Cancelled();
    static void Reset();
};

}  // namespace town::platform
