// The action of a tapped push notification, as the native side reports it.
#pragma once

#include <functional>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Value.h"
#include "services/sync/MVServer.h"

namespace town {

// One per session, made with it. It has no state of its own.
class PushNotificationManager {
  public:
    static constexpr const char* PUSH_NOTIFICATION_ACTION_VALUE = "push_notification_action";
    // Registers a native-message handler under a request id (the session's).
    using Registrar =
        std::function<void(const std::string& requestId, MVServer::JsonResponseHandler handler)>;

    // Registers HandlePushNotificationAction under PUSH_NOTIFICATION_ACTION_VALUE.
    explicit PushNotificationManager(const Registrar& registerCallback);

    // An "id" of "1" opens the app's store page; any other action is only logged.
    static void HandlePushNotificationAction(const DictPtr& data, const Value& userData);
};

}  // namespace town
