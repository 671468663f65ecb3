// A notification file: it gives one notification or is refused with one of the game's failures.
// A notification has a condition state only when its definition names a known condition, and
// that state is not passed before any trigger. The small JSON reader gives texts for every leaf
// of what it accepts.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/DatabaseManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/ServiceRegistry.h"
#include "quests/NotificationConditions.h"
#include "services/store/JSON.h"
#include "services/store/NotificationManager.h"
#include "support/FuzzSupport.h"

namespace {

bool AllTexts(const town::Value& value) {
    if (value.IsDictionary()) {
        for (const auto& entry : *value.AsDictionary())
            if (!AllTexts(entry.second)) return false;
        return true;
    }
    if (value.IsList()) {
        for (const town::Value& item : *value.AsList())
            if (!AllTexts(item)) return false;
        return true;
    }
    return value.IsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    static const std::string file = town::fuzz::Setup() + "/data/notification.json";
    static const town::DatabaseManager empty;
    static const bool installed = [] {
        town::ServiceRegistry<town::NotificationConditionService>::Install(
            std::make_unique<town::NotificationConditions>());
        return true;
    }();
    (void)installed;
    town::fuzz::WriteScratch("data/notification.json", std::span(data, size));
    const town::NotificationManager manager(empty);
    try {
        const town::Notification notification = manager.LoadNotificationFromFile(file);
        Check(!notification.Passed(), "a notification passed before any trigger");
    } catch (const town::Exception&) {
    }
    try {
        const town::Value parsed =
            town::JSON::ParseJSON(std::string_view(reinterpret_cast<const char*>(data), size));
        Check(AllTexts(parsed), "the JSON reader gave a leaf that is not a text");
    } catch (const town::Exception&) {
    }
    return 0;
}
