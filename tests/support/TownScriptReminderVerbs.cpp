// The town-script "expect" of the local notifications the device holds: what was scheduled and
// is not cancelled, counted by message.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/services/LocalNotifications.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

using platform::LocalNotifications;

// {"notifications": {message: count, ...}}: exactly these messages are scheduled and not
// cancelled, each that many times.
bool ExpectNotifications(TownScript&, const DictPtr& step) {
    const DictPtr expected = MVUtils::LoadDict(step, "notifications");
    const std::vector<int32_t> cancelled = LocalNotifications::Cancelled();
    std::map<std::string, int64_t> live;
    for (const LocalNotifications::Scheduled& scheduled : LocalNotifications::Requests())
        if (std::find(cancelled.begin(), cancelled.end(), scheduled.id) == cancelled.end())
            ++live[scheduled.subtitle];
    std::map<std::string, int64_t> wanted;
    for (const std::string& message : expected->Keys())
        wanted[message] = MVUtils::LoadInt(expected, message);
    if (live != wanted) {
        std::string held;
        for (const auto& [message, count] : live)
            held += "\n  " + std::to_string(count) + " x " + message;
        throw std::runtime_error("the scheduled notifications are:" + held);
    }
    return true;
}

}  // namespace

void RegisterReminderVerbs() { TownScript::AddExpectation("notifications", &ExpectNotifications); }

}  // namespace town::test
