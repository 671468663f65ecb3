#include "session/modes/Shopping.h"

#include "platform/services/AnalyticsService.h"

namespace town {

void Session::Shopping::FireFinishShoppingEvent(Session& /*session*/) {
    platform::AnalyticsService::Send("backend", "LeaveStore", "{}");
}

}  // namespace town
