#include "services/store/NotificationManager.h"

namespace town {

void NotificationManager::ProcessTrigger(const TriggerPtr& /*trigger*/, Game& /*game*/) {}

void NotificationManager::CancelNotification(const std::string& /*label*/) {}

}  // namespace town
