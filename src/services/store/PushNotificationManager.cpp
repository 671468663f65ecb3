/*
 * Binds one native push action to a static handler that can send the player to the app's store
 * page.
 */
#include "services/store/PushNotificationManager.h"

#include "foundation/MVUtils.h"

namespace town {

PushNotificationManager::PushNotificationManager(const Registrar& registerCallback) {
    registerCallback(PUSH_NOTIFICATION_ACTION_VALUE, &HandlePushNotificationAction);
}

void PushNotificationManager::HandlePushNotificationAction(const DictPtr& data,
                                                           const Value& /*userData*/) {
    MVUtils::DebugLog("Received push notification action");
    // A null message or a missing id is ignored, and a numeric 1 does not match the text.
    const Value* id = data ? data->Find("id") : nullptr;
    if (id && id->IsString() && id->AsString() == "1") MVUtils::GotoAppstore();
}

}  // namespace town
